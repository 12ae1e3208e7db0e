// The hiscore table: its order and limit, the complemented file "hs.dat"
// byte for byte, damaged files, names holding the separator, one entry per
// game, and the lines of the hiscore dialog's two lists.
#include "support/TempDirectory.h"

#include "app/Log.h"
#include "game/control/Game.h"
#include "ui/widgets/ListBox.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Table = std::vector<std::pair<std::string, int>>; // name, score

// Leaves out the difficulty but keeps the table's order, so a comparison checks the ranking as
// well as the contents.
Table NamesAndScores() {
    Table table;
    for (const cHiscoreEntry& entry : g_Game.hiscores)
        table.emplace_back(entry.name, entry.score);
    return table;
}

// Complementing twice gives the original bytes back, so this one helper both encodes test files
// and decodes saved ones.
std::string Inverted(std::string text) {
    InvertBytes(text);
    return text;
}

class HiscoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousBase = g_Game.baseDir;
        g_Game.baseDir = dir.Path().string();
        std::filesystem::create_directories(dir.Path() / "data");
        g_Game.hiscores.clear();
        g_Game.gameHiscores.clear();
        g_Game.newestHiscore = -1;
    }
    void TearDown() override {
        g_Game.baseDir = previousBase;
        g_Game.hiscores.clear();
        g_Game.gameHiscores.clear();
        g_Game.newestHiscore = -1;
        g_Game.hiscoresLoaded = false;
        g_Game.hiscoresUnreadable = false;
    }
    void Fill(const Table& table) {
        for (const auto& entry : table)
            g_Game.hiscores.emplace_back(entry.first, 1, entry.second);
    }
    // Ten entries from 1000 down to 500.
    void FillTen() {
        for (int i = 0; i < 10; ++i)
            g_Game.hiscores.emplace_back("P" + std::to_string(i), 1, i < 9 ? 1000 - 50 * i : 500);
    }
    void WriteFile(const std::string& plain) { dir.Write("data/hs.dat", Inverted(plain)); }

    TempDirectory dir;
    std::string previousBase;
};

TEST_F(HiscoresTest, NewEntriesTakeTheirPlaceByScore) {
    const struct {
        Table before;
        std::pair<std::string, int> added;
        Table after;
        int newest;
    } cases[] = {
        {{}, {"Bob", 0}, {}, -1}, // a score of 0 is not entered
        {{{"Ann", 300}}, {"Bob", 500}, {{"Bob", 500}, {"Ann", 300}}, 0},
        // Equal scores: the newer entry goes below the older one.
        {{{"Ann", 300}, {"Cid", 100}}, {"Bob", 300}, {{"Ann", 300}, {"Bob", 300}, {"Cid", 100}}, 1},
        // The newest index is the first entry with the same name and score.
        {{{"Bob", 300}}, {"Bob", 300}, {{"Bob", 300}, {"Bob", 300}}, 0},
    };
    for (const auto& c : cases) {
        // All cases share one global table, so both the entries and the newest index must be reset
        // before each.
        g_Game.hiscores.clear();
        g_Game.newestHiscore = -1;
        Fill(c.before);
        g_Game.AddHiscore(cHiscoreEntry(c.added.first, 1, c.added.second));
        EXPECT_EQ(NamesAndScores(), c.after) << c.added.first << " " << c.added.second;
        EXPECT_EQ(g_Game.newestHiscore, c.newest) << c.added.first << " " << c.added.second;
    }
}

TEST_F(HiscoresTest, AFullTableKeepsItsTenBest) {
    FillTen();
    const Table ten = NamesAndScores();
    // 400 is below the lowest score of 500, so the entry is dropped and the newest index stays -1,
    // meaning that no row is new.
    g_Game.AddHiscore(cHiscoreEntry("Low", 1, 400));
    EXPECT_EQ(NamesAndScores(), ten);
    EXPECT_EQ(g_Game.newestHiscore, -1);
    // Last among the 500s, and so cut again.
    g_Game.AddHiscore(cHiscoreEntry("Tie", 1, 500));
    EXPECT_EQ(NamesAndScores(), ten);
    EXPECT_EQ(g_Game.newestHiscore, -1);
    g_Game.AddHiscore(cHiscoreEntry("Top", 1, 2000));
    ASSERT_EQ(g_Game.hiscores.size(), 10u);
    EXPECT_EQ(g_Game.hiscores.front().name, "Top");
    // 2000 goes in at the top and pushes out P9 with 500, which leaves P8 with 600 as the last of
    // ten.
    EXPECT_EQ(g_Game.hiscores.back().name, "P8");
    EXPECT_EQ(g_Game.newestHiscore, 0);
}

TEST_F(HiscoresTest, FileIsThePlainTextWithEveryByteComplemented) {
    g_Game.hiscores.emplace_back("Ann", 1, 1200);
    ASSERT_TRUE(g_Game.SaveHiscores("hs.dat"));
    const std::string file = dir.Read("data/hs.dat");
    // A record is name, difficulty and score, each followed by the separator "@#$", the last field
    // included. There is no line end between records.
    const std::string plain = "Ann@#$1@#$1200@#$";
    ASSERT_EQ(file.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>(file[i]), 255 - static_cast<unsigned char>(plain[i]))
            << i;

    // An empty table still counts as a successful save and leaves an empty file, replacing the
    // earlier record.
    g_Game.hiscores.clear();
    ASSERT_TRUE(g_Game.SaveHiscores("hs.dat"));
    EXPECT_EQ(dir.Read("data/hs.dat"), "");
}

TEST_F(HiscoresTest, FailedWriteKeepsTheOldFile) {
    WriteFile("Old@#$1@#$10@#$");
    // Puts a non-empty directory where the save wants its temporary file, whose name is
    // "hs.dat.tmp" plus the process id. The temporary file cannot be created, so the save must
    // report failure before it touches the real file. A change to the temporary name must be made
    // here too.
    const auto blocker =
        dir.Path() / "data" / ("hs.dat.tmp" + std::to_string(getpid())) / "in-the-way";
    std::filesystem::create_directories(blocker);
    g_Game.hiscores.emplace_back("New", 1, 20);
    EXPECT_FALSE(g_Game.SaveHiscores("hs.dat"));
    EXPECT_EQ(Inverted(dir.Read("data/hs.dat")), "Old@#$1@#$10@#$");
    // With the obstacle gone the same table saves, which shows that the failed attempt did not
    // lose the entry in memory.
    std::filesystem::remove_all(blocker.parent_path());
    EXPECT_TRUE(g_Game.SaveHiscores("hs.dat"));
    EXPECT_EQ(Inverted(dir.Read("data/hs.dat")), "New@#$1@#$20@#$");
}

TEST_F(HiscoresTest, LoadingReadsWholeRecordsOnly) {
    using Loaded = std::vector<std::pair<std::string, std::pair<int, int>>>;
    const struct {
        std::string plain;
        Loaded loaded;
    } cases[] = {
        {"Ann@#$1@#$1200@#$", {{"Ann", {1, 1200}}}},
        // Equal scores keep their file order; a score of 0 stays.
        {"B@#$0@#$5@#$A@#$2@#$5@#$Z@#$1@#$0@#$", {{"B", {0, 5}}, {"A", {2, 5}}, {"Z", {1, 0}}}},
        {"no separator at all", {}},
        {"", {}},
        // Text after the last separator, a record without its score.
        {"Ann@#$1@#$1200@#$Bob@#$2", {{"Ann", {1, 1200}}}},
        // A difficulty or score that is no number drops its record only.
        {"Bad@#$x@#$100@#$Ann@#$1@#$1200@#$Odd@#$1@#$12a@#$", {{"Ann", {1, 1200}}}},
        {"Big@#$1@#$99999999999@#$Neg@#$1@#$-5@#$", {{"Neg", {1, -5}}}},
        // A complemented 0xFF is a NUL: it belongs to the name.
        {std::string("N\0l@#$1@#$7@#$", 14), {{std::string("N\0l", 3), {1, 7}}}},
        // A name longer than the name field takes is cut to its eight.
        {std::string(1u << 20, 'L') + "@#$1@#$9@#$", {{"LLLLLLLL", {1, 9}}}},
    };
    for (const auto& c : cases) {
        WriteFile(c.plain);
        g_Game.LoadHiscores("hs.dat");
        EXPECT_TRUE(g_Game.hiscoresLoaded);
        Loaded loaded;
        for (const cHiscoreEntry& e : g_Game.hiscores)
            loaded.push_back({e.name, {e.difficulty, e.score}});
        EXPECT_EQ(loaded, c.loaded) << c.plain.substr(0, 60);
    }
}

TEST_F(HiscoresTest, MoreThanTenRecordsLoadTheTenBest) {
    std::string plain;
    // Scores rise from 100 to 111 in file order, so keeping the first ten records would fail: the
    // best ten are P11 down to P2, and P0 and P1 drop out.
    for (int i = 0; i < 12; ++i)
        plain += "P" + std::to_string(i) + "@#$1@#$" + std::to_string(100 + i) + "@#$";
    WriteFile(plain);
    g_Game.LoadHiscores("hs.dat");
    ASSERT_EQ(g_Game.hiscores.size(), 10u);
    EXPECT_EQ(g_Game.hiscores.front().name, "P11");
    EXPECT_EQ(g_Game.hiscores.back().name, "P2");
}

// A first start has no file yet: nothing failed, and the log says so in
// plain words (the console keeps its own line).
TEST_F(HiscoresTest, MissingFileGivesAnEmptyTableThatIsWrittenAtExit) {
    g_Game.hiscores.emplace_back("Old", 1, 1);
    std::vector<std::string> log;
    cLog::CaptureThisThread(&log);
    g_Game.LoadHiscores("hs.dat");
    cLog::CaptureThisThread(nullptr);
    EXPECT_TRUE(g_Game.hiscores.empty());
    EXPECT_TRUE(g_Game.hiscoresLoaded);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "GAME: loading hircores failed. Data file open error\n");
    EXPECT_NE(log[1].find("hs.dat"), std::string::npos) << log[1];
    for (const char* word : {"fail", "error", "cannot", "Fail", "Error", "Cannot"})
        EXPECT_EQ(log[1].find(word), std::string::npos) << log[1];
    ASSERT_TRUE(g_Game.SaveHiscores("hs.dat"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data/hs.dat"));
}

// A file that opens but holds no record the game can read (text, random
// bytes, a huge file) is reported and kept: the game's empty table does not
// replace it, until a score enters the table; then the old file is kept
// beside the new one.
TEST_F(HiscoresTest, AFileWithoutAReadableRecordIsKeptUntilAScoreEntersTheTable) {
    std::string random(4096, '\0');
    unsigned seed = 7;
    for (char& c : random)
        c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    const std::string files[] = {"a plain text file", random, std::string(3 << 20, 'x'),
                                 Inverted("Ann@#$x@#$12@#$")};
    for (const std::string& content : files) {
        std::filesystem::remove(dir.Path() / "data/hs.dat.bad");
        dir.Write("data/hs.dat", content);
        std::vector<std::string> log;
        cLog::CaptureThisThread(&log);
        g_Game.LoadHiscores("hs.dat");
        cLog::CaptureThisThread(nullptr);
        EXPECT_TRUE(g_Game.hiscores.empty());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("hs.dat holds no readable hiscore"), std::string::npos) << log[0];

        // Shut-down with nothing new leaves the file as it was.
        EXPECT_TRUE(g_Game.SaveHiscores("hs.dat"));
        EXPECT_EQ(dir.Read("data/hs.dat"), content);
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data/hs.dat.bad"));

        // A score reaches the table: written at once, the old file aside.
        log.clear();
        cLog::CaptureThisThread(&log);
        g_Game.EnterHiscore(cHiscoreEntry("Kim", 1, 900));
        cLog::CaptureThisThread(nullptr);
        EXPECT_EQ(Inverted(dir.Read("data/hs.dat")), "Kim@#$1@#$900@#$");
        EXPECT_EQ(dir.Read("data/hs.dat.bad"), content);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], "GAME:    the unreadable hs.dat is kept as hs.dat.bad\n");
        // Later saves replace the new file only.
        g_Game.EnterHiscore(cHiscoreEntry("Lou", 1, 800));
        ASSERT_TRUE(g_Game.SaveHiscores("hs.dat"));
        EXPECT_EQ(Inverted(dir.Read("data/hs.dat")), "Kim@#$1@#$900@#$Lou@#$1@#$800@#$");
        EXPECT_EQ(dir.Read("data/hs.dat.bad"), content);
        g_Game.gameHiscores.clear();
    }
}

// An entry is on disk as soon as it is in the table; one that does not make
// the table writes nothing.
TEST_F(HiscoresTest, AnEntryThatReachesTheTableIsWrittenAtOnce) {
    WriteFile("Old@#$1@#$500@#$");
    g_Game.LoadHiscores("hs.dat");
    g_Game.EnterHiscore(cHiscoreEntry("Kim", 2, 700));
    EXPECT_EQ(Inverted(dir.Read("data/hs.dat")), "Kim@#$2@#$700@#$Old@#$1@#$500@#$");
    g_Game.gameHiscores.clear();
    for (int i = 0; i < 8; ++i)
        g_Game.AddHiscore(cHiscoreEntry("P" + std::to_string(i), 1, 1000));
    ASSERT_TRUE(g_Game.SaveHiscores("hs.dat"));
    const std::string full = dir.Read("data/hs.dat");
    g_Game.EnterHiscore(cHiscoreEntry("Low", 1, 5));
    EXPECT_EQ(g_Game.newestHiscore, -1);
    EXPECT_EQ(dir.Read("data/hs.dat"), full);
}

TEST_F(HiscoresTest, ANameWithTheSeparatorCannotSplitItsRecord) {
    g_Game.AddHiscore(cHiscoreEntry("Ev@#$il", 2, 900));
    EXPECT_EQ(NamesAndScores(), (Table{{"Evil", 900}}));
    EXPECT_EQ(g_Game.newestHiscore, 0);
    // Removing the inner "@#$" from this name joins the rest into a new "@#$", so one pass is not
    // enough. The removal has to repeat until none is left, which here gives an empty name.
    g_Game.EnterHiscore(cHiscoreEntry("@@#$#$", 1, 800));
    ASSERT_TRUE(g_Game.SaveHiscores("hs.dat"));
    EXPECT_EQ(Inverted(dir.Read("data/hs.dat")), "Evil@#$2@#$900@#$@#$1@#$800@#$");
    g_Game.LoadHiscores("hs.dat");
    EXPECT_EQ(NamesAndScores(), (Table{{"Evil", 900}, {"", 800}}));
}

TEST_F(HiscoresTest, AGameHoldsOneEntryWithItsLatestScore) {
    Fill({{"Ann", 700}});
    // Save and leave at 300, continue, leave again at 450.
    g_Game.EnterHiscore(cHiscoreEntry("Kim", 1, 300));
    // The second entry replaces the 300 of the same game instead of adding a row, so Kim appears
    // once, with 450.
    g_Game.EnterHiscore(cHiscoreEntry("Kim", 1, 450));
    EXPECT_EQ(NamesAndScores(), (Table{{"Ann", 700}, {"Kim", 450}}));
    EXPECT_EQ(g_Game.newestHiscore, 1);

    // After a restart the continued game knows its entry by the saved score.
    g_Game.gameHiscores = {cHiscoreEntry("Kim", 1, 450)};
    // The remembered entry with 450 is taken out and 800 goes in by rank, now above Ann's 700.
    g_Game.EnterHiscore(cHiscoreEntry("Kim", 1, 800));
    EXPECT_EQ(NamesAndScores(), (Table{{"Kim", 800}, {"Ann", 700}}));

    // Another game of the same player is a new entry.
    g_Game.gameHiscores.clear();
    // With no remembered entry, the 800 of the earlier game stays, although the name and
    // difficulty are the same.
    g_Game.EnterHiscore(cHiscoreEntry("Kim", 1, 200));
    EXPECT_EQ(NamesAndScores(), (Table{{"Kim", 800}, {"Ann", 700}, {"Kim", 200}}));
}

TEST(HiscoreLists, RanksNamesDifficultiesAndEmptyPlaces) {
    cListBox names(1001, "", 0, 0, 0, 100, 100, nullptr, nullptr, 0, -1);
    cListBox scores(1002, "", 0, 0, 0, 100, 100, nullptr, nullptr, 0, -1);
    // This row must be gone afterwards, because filling starts from empty lists.
    names.AppendText("left over");
    // This test does not use the fixture, so it saves and restores the global table itself.
    const std::vector<cHiscoreEntry> saved = g_Game.hiscores;
    g_Game.hiscores = {cHiscoreEntry("Tenletters", 0, 5000), cHiscoreEntry("Al", 1, 300),
                       cHiscoreEntry("Max", 7, 20)};
    g_Game.FillHiscoreLists(names, scores);
    g_Game.hiscores = saved;
    // Three entries still give ten rows, the free places shown as "---". Max's difficulty of 7 is
    // out of range and reads "Hard", as does -1 below.
    EXPECT_EQ(names.items, (std::vector<std::string>{
                               "1.  Tenletters      Easy",
                               "2.  Al            Normal",
                               "3.  Max           Hard",
                               "4.  ---",
                               "5.  ---",
                               "6.  ---",
                               "7.  ---",
                               "8.  ---",
                               "9.  ---",
                               "10. ---",
                           }));
    ASSERT_EQ(scores.items.size(), 10u);
    EXPECT_EQ(scores.items[0], "   5000");
    EXPECT_EQ(scores.items[2], "   20");
    EXPECT_EQ(scores.items[9], "   ---");
    EXPECT_EQ(GetDifficultyName(-1), "Hard");
}

} // namespace
