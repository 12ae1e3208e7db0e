// Level progress: the two 8-byte files, their reading into the game with
// damaged values kept within the set, and the rule that a won level never
// lowers what was reached.
#include "game/control/LevelProgress.h"
#include "game/control/Game.h"
#include "game/control/LevelThumbnails.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Builds a file's content with the low byte first, whatever the host's byte order. The casts to
// unsigned make the shifts of negative numbers well defined: -3 becomes 0xfffffffd and gives the
// bytes fd ff ff ff.
std::string Bytes(std::int32_t reached, std::int32_t saved) {
    std::string out(8, '\0');
    const auto a = static_cast<std::uint32_t>(reached), b = static_cast<std::uint32_t>(saved);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<char>(a >> (8 * i));
        out[4 + i] = static_cast<char>(b >> (8 * i));
    }
    return out;
}

// GoogleTest makes a new fixture object for each test, so each has its own temporary directory,
// while g_Game is shared and must be reset by hand.
class LevelProgressTest : public ::testing::Test {
protected:
    void SetUp() override { dir.Enter(); }
    // Clearing progressLoaded matters most: left true, it would stop the next test's files from
    // being read.
    void TearDown() override {
        g_Game.reachedLevel[0] = g_Game.reachedLevel[1] = 1;
        g_Game.savedLevel[0] = g_Game.savedLevel[1] = 1;
        g_Game.setLevelCount[0] = g_Game.setLevelCount[1] = 0;
        g_Game.progressLoaded = false;
        g_Game.levelCount = 1;
        g_Game.level = -1;
        g_Game.mainLevelSet = true;
    }
    TempDirectory dir;
};

TEST_F(LevelProgressTest, FilesAreTwoLittleEndianIntsAndShortOnesKeepWhatTheyLack) {
    ASSERT_TRUE(WriteProgressFile("mul.dat", 0x01020304, -3));
    EXPECT_EQ(dir.Read("mul.dat"), std::string("\x04\x03\x02\x01\xfd\xff\xff\xff", 8));
    int reached = 0, saved = 0;
    ASSERT_TRUE(ReadProgressFile("mul.dat", reached, saved));
    EXPECT_EQ(reached, 0x01020304);
    EXPECT_EQ(saved, -3);

    // The lengths are given because the contents hold zero bytes, at which a plain C string would
    // end. A number is taken only if all four of its bytes are there: three bytes change nothing,
    // six bytes give the first number only, and bytes after the eighth are ignored. A short file
    // still counts as read.
    const struct {
        std::string content;
        int reached, saved;
    } cases[] = {
        {"", 11, 22},
        {std::string("\x05\0\0", 3), 11, 22},
        {std::string("\x05\0\0\0", 4), 5, 22},
        {std::string("\x05\0\0\0\x06\0", 6), 5, 22},
        {Bytes(5, 6) + "tail", 5, 6},
    };
    for (const auto& c : cases) {
        dir.Write("mul1.dat", c.content);
        // Set again for each row, since the values left from the row before would hide a number
        // that was not read.
        reached = 11;
        saved = 22;
        ASSERT_TRUE(ReadProgressFile("mul1.dat", reached, saved));
        EXPECT_EQ(reached, c.reached) << c.content.size();
        EXPECT_EQ(saved, c.saved) << c.content.size();
    }
    reached = 11;
    EXPECT_FALSE(ReadProgressFile("missing.dat", reached, saved));
    EXPECT_EQ(reached, 11);
    // A file that cannot be replaced is left alone and reported.
    EXPECT_FALSE(WriteProgressFile("no/such/dir/mul.dat", 1, 1));
}

// Each number is brought into the range from 1 to the level count of its own set, 30 or 12 here.
// So 1000000 becomes 30, -5 becomes 1, and 99999 in the second set becomes 12. A reached level of
// 31 is no damage but what winning level 30 leaves, and it too is held at 30.
TEST_F(LevelProgressTest, DamagedValuesAreKeptWithinTheLevelsOfTheirSet) {
    dir.Write("data/vantor.lvs", "[levels]\n30\n[delta_level]\n10\n[end]\n");
    dir.Write("data/vantor1.lvs", "[levels]\n12\n[delta_level]\n10\n[end]\n");
    const struct {
        std::string main, second;
        int reached0, saved0, reached1, saved1;
    } cases[] = {
        {Bytes(7, 3), Bytes(12, 12), 7, 3, 12, 12},
        {Bytes(31, 30), Bytes(13, 2), 30, 30, 12, 2}, // the last level won
        {Bytes(1000000, -5), Bytes(0, 99999), 30, 1, 1, 12},
        {Bytes(INT32_MIN, INT32_MAX), Bytes(-1, 0), 1, 30, 1, 1},
    };
    for (const auto& c : cases) {
        g_Game.progressLoaded = false; // a new run
        dir.Write("data/mul.dat", c.main);
        dir.Write("data/mul1.dat", c.second);
        dir.Enter();
        // The lists are named below without a folder, so the current directory must be the one
        // that holds them and the progress files.
        std::filesystem::current_path(dir.Path() / "data");
        // As the level grids read them at start-up: the main list, then the
        // second one, which reads both files again.
        ASSERT_TRUE(g_Game.ReadLevelList("vantor.lvs"));
        // The second list, which gives set 1 its 12 levels, has not been read in this pass, so set
        // 1 is checked only after it.
        EXPECT_LE(g_Game.reachedLevel[0], 30);
        ASSERT_TRUE(g_Game.ReadLevelList("vantor1.lvs"));
        EXPECT_EQ(g_Game.reachedLevel[0], c.reached0);
        EXPECT_EQ(g_Game.savedLevel[0], c.saved0);
        EXPECT_EQ(g_Game.reachedLevel[1], c.reached1);
        EXPECT_EQ(g_Game.savedLevel[1], c.saved1);
        EXPECT_TRUE(g_Game.progressLoaded);
    }
}

TEST_F(LevelProgressTest, ALaterReadOfTheListKeepsTheProgressOfThisRun) {
    dir.Write("data/vantor.lvs", "[levels]\n30\n[delta_level]\n10\n[end]\n");
    dir.Write("data/mul.dat", Bytes(3, 2));
    std::filesystem::current_path(dir.Path() / "data");
    ASSERT_TRUE(g_Game.ReadLevelList("vantor.lvs"));
    EXPECT_EQ(g_Game.reachedLevel[0], 3);
    // Levels won and left in this run, then a game started from the grid,
    // which reads the list again.
    g_Game.reachedLevel[0] = 12;
    // Both values now differ from the 3 and 2 in the file, so reading the file again would lower
    // them and show.
    g_Game.savedLevel[0] = 11;
    std::filesystem::current_path(dir.Path());
    // Read from the parent directory this time. The list is loaded again, but progressLoaded is
    // already true and the numbers in memory stay.
    ASSERT_TRUE(g_Game.ReadLevelList("data//vantor.lvs"));
    EXPECT_EQ(g_Game.reachedLevel[0], 12);
    EXPECT_EQ(g_Game.savedLevel[0], 11);
}

// Levels count from 0 and reached levels from 1, so winning a level opens number level + 2, and
// the larger of that and the old value is kept. With 9 reached, winning level 2 offers 4 and level
// 7 offers 9, which change nothing, while level 8 offers 10.
TEST_F(LevelProgressTest, AWonLevelRaisesWhatWasReachedButNeverLowersIt) {
    const struct {
        bool mainSet;
        int reached, level, expected;
    } cases[] = {{true, 9, 2, 9}, {true, 9, 7, 9}, {true, 9, 8, 10}, {false, 1, 0, 2}};
    for (const auto& c : cases) {
        g_Game.mainLevelSet = c.mainSet;
        const int set = c.mainSet ? 0 : 1;
        g_Game.reachedLevel[set] = c.reached;
        // The other set gets a value of its own, so a win written to the wrong set would be
        // noticed.
        g_Game.reachedLevel[1 - set] = 4;
        g_Game.level = c.level;
        g_Game.EndLevel(true);
        EXPECT_EQ(g_Game.reachedLevel[set], c.expected) << c.level;
        EXPECT_EQ(g_Game.reachedLevel[1 - set], 4);
        // A level that ends without a win must not move the reached level.
        g_Game.EndLevel(false);
        EXPECT_EQ(g_Game.reachedLevel[set], c.expected);
    }
    // TearDown does not reset the phase, so it is set here.
    g_Game.phase = GP_PLAY;
}

// The numbers are 1, 1 + perGroup, 1 + 2 * perGroup and so on, as long as they stay below the
// level count. With 21 levels in tens, 21 is left out, and 12 levels still give 11. One level or
// none gives an empty list.
TEST(LevelThumbnailNumbers, FirstLevelOfEachGroupButNeverTheLastLevel) {
    const struct {
        int levels, perGroup;
        std::vector<int> numbers;
    } cases[] = {
        {30, 10, {1, 11, 21}}, {21, 10, {1, 11}}, {1, 10, {}},       {0, 10, {}},
        {2, 10, {1}},          {11, 10, {1}},     {12, 10, {1, 11}}, {5, 2, {1, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThumbnailLevelNumbers(c.levels, c.perGroup), c.numbers)
            << c.levels << "/" << c.perGroup;
}

} // namespace
