// The save slot: what "autosave.dat" holds line by line, what a save keeps
// of a played level when it is loaded back, and that a save which cannot be
// written leaves the old one.
#include "unit/control/RulesFixture.h"

#include "app/Log.h"
#include "game/control/LevelList.h"
#include "game/control/SaveGame.h"
#include "game/objects/Boss.h"
#include "game/objects/Monster.h"
#include "render/DataFile.h"
#include "render/Model.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using rules_test::RulesFixture;

// Input for the save tests, with details a save must normalise: 33.333 comes back as 33.33, and
// the last two records, kinds 51 and 50, have 0 in the lock field here but -1 in kSavedLevel. The
// list header before "L=0" belongs to a level set and has no counterpart in a save.
const char* kLevel = "[levels]\n3\n[delta_level]\n10\n[end]\n"
                     "L=0\n"
                     "Th=0\n"
                     "Mus=music002\n"
                     "Back=back1\n"
                     "br{\n"
                     "2,1,33.333,50,15,-1,-1,3\n" // turned, position to two decimals
                     "4,3,80,80,0,7,1,123\n"      // locked triangle, prize, texture 123
                     "2,2,20,60,0,-1,2,1\n"       // second state (spinning)
                     "2,51,30,30,0,0,0,-1\n"
                     "2,50,10,20,0,0,0,-1\n"
                     "}br\n";

// The exact text a save of kLevel must give right after Play(0). Diff, MainLevels, E and Mon
// repeat the values the fixture's SetUp puts into g_Game, and Name comes from SaveGameTest::SetUp,
// so a changed default there changes this text too. Three tests compare against it, and one builds
// its long-name save from it.
const char* kSavedLevel = "L=0\n"
                          "Th=0\n"
                          "Mus=music002\n"
                          "Back=back1\n"
                          "Diff=1\n"
                          "MainLevels=1\n"
                          "Regime=1\n"
                          "br{\n"
                          "2,1,33.33,50.00,15.00,-1,-1,3\n"
                          "4,3,80.00,80.00,0.00,7,1,123\n"
                          "2,2,20.00,60.00,0.00,-1,2,1\n"
                          "2,51,30.00,30.00,0.00,0,-1,-1\n"
                          "2,50,10.00,20.00,0.00,0,-1,-1\n"
                          "}br\n"
                          "user1{\n"
                          "Name=Tester\n"
                          "M=0\n"
                          "E=3\n"
                          "Mon=15\n"
                          "}user1\n";

// Everything a reloaded level must have kept of one object.
struct Kept {
    // The brick-only fields stay 0 or false for gravitators and teleports, so both kinds of object
    // can be compared by the same loop.
    int kind, type, brickKind, prize, texture;
    bool locked, spinning;
    float x, y, angle;
};

// Takes a snapshot of the live bricks, gravitators and teleports in the order of g_Game.objects.
// Callers compare two snapshots index by index, so a save has to keep that order as well as the
// values.
std::vector<Kept> FieldObjects() {
    std::vector<Kept> kept;
    for (cGameObject* object : g_Game.objects) {
        if (object->dead || object->body == nullptr)
            continue;
        if (object->kind != OK_BRICK && object->kind != OK_GRAVITATOR &&
            object->kind != OK_TELEPORT)
            continue;
        Kept k{object->kind,
               0,
               0,
               0,
               0,
               false,
               false,
               object->body->position[0],
               object->body->position[1],
               object->model ? object->model->angleZ : 0.0f};
        // The static_cast checks nothing at run time; the kind is what makes it valid. Gravitators
        // and teleports must not reach this branch.
        if (object->kind == OK_BRICK) {
            const auto* brick = static_cast<const cBrick*>(object);
            k.type = brick->type;
            k.brickKind = brick->brickKind;
            k.prize = brick->prize;
            k.texture = brick->textureNumber;
            k.locked = brick->lockModel != nullptr;
            k.spinning = brick->spinning;
        }
        kept.push_back(k);
    }
    return kept;
}

class SaveGameTest : public RulesFixture {
protected:
    // GTEST_SKIP in the base SetUp returns only from that function, so the skip has to be asked
    // for here again before anything builds on the fixture's setup.
    void SetUp() override {
        RulesFixture::SetUp();
        if (IsSkipped())
            return;
        g_Game.players[0].name = "Tester";
        g_Game.tips.SwitchOn(false);
    }
    // g_Game is one global object that outlives each test, and the base SetUp does not set these
    // fields. Without this a boss life or a saved level would carry over into the next test.
    void TearDown() override {
        g_Game.bossInitLife = 0;
        g_Game.savedLevel[0] = g_Game.savedLevel[1] = 1;
        RulesFixture::TearDown();
    }
    std::string Saved() const { return dir.Read("data/save/autosave.dat"); }
    // SaveGame does not make its directory, so tests that call it directly need this first.
    // AutoSave makes the directory itself.
    void MakeSaveDirectory() { std::filesystem::create_directories(dir.Path() / "data" / "save"); }
    // Puts a boss straight into the object list with only what the boss lines need. The game owns
    // it from then on; the returned pointer is for marking it dead, not for deleting it.
    cBoss* AddBoss(int number, int life) {
        auto* boss = new cBoss;
        boss->kind = OK_BOSS;
        boss->number = number;
        boss->life = life;
        g_Game.objects.push_back(boss);
        return boss;
    }
};

TEST_F(SaveGameTest, WritesTheLevelBlockLineByLine) {
    WriteLevels(kLevel);
    Play(0);
    MakeSaveDirectory();
    ASSERT_TRUE(g_Game.SaveGame("autosave.dat"));
    // A level without bosses has no boss lines; a one-player game no
    // player 2 block; a brick without lock is written with -1.
    EXPECT_EQ(Saved(), kSavedLevel);
    // The save has to leave the working directory as the fixture set it, at the root of the start
    // directory and not in data or data/save.
    EXPECT_EQ(dir.Path(), std::filesystem::current_path());
}

TEST_F(SaveGameTest, BossLinesNameTheBossesWithLifeLeft) {
    // The initial life of 90 is deliberately not the sum of the lives (40 + 25 = 65), so the test
    // shows that BInitLife is the stored value and not a total of what is left. A boss with life 0
    // and one with life left but marked dead must both drop out of the two lists, which stay
    // parallel.
    const struct {
        std::vector<std::pair<int, int>> bosses; // number, life
        bool deadFlag;                           // the last one is marked dead
        const char* lines;
    } cases[] = {
        {{}, false, ""},
        {{{2, 40}, {3, 25}}, false, "Boss=2 3\nBLife=40 25\nBInitLife=90\n"},
        {{{2, 40}, {5, 0}, {3, 25}}, false, "Boss=2 3\nBLife=40 25\nBInitLife=90\n"},
        {{{2, 40}, {3, 25}}, true, "Boss=2\nBLife=40\nBInitLife=90\n"},
    };
    WriteLevels("L=0\nbr{\n}br\n");
    MakeSaveDirectory();
    for (const auto& c : cases) {
        // Each case loads the level anew, so the bosses of the case before are gone and cannot
        // show up in this one's lines. The initial life is set even for the case without bosses:
        // its empty result then follows from the object list, not from a zero.
        Play(0);
        g_Game.bossInitLife = 90;
        cBoss* last = nullptr;
        for (const auto& boss : c.bosses)
            last = AddBoss(boss.first, boss.second);
        if (c.deadFlag)
            last->dead = true;
        ASSERT_TRUE(g_Game.SaveGame("autosave.dat"));
        const std::string text = Saved();
        // Cuts out what stands between the Regime line and the brick block; 9 is the length of
        // "Regime=1" with its line break. With no bosses the two marks touch and the slice is
        // empty.
        const std::size_t from = text.find("Regime=1\n") + 9;
        EXPECT_EQ(text.substr(from, text.find("br{") - from), c.lines) << c.lines;

        // The block reads back as the loader takes it.
        LevelBlock block;
        ASSERT_TRUE(ParseLevelBlock(SplitTextLines(text), -1, block));
        EXPECT_EQ(block.hasBossInitLife, !c.bosses.empty());
        EXPECT_EQ(block.bossIds.size(), block.bossLives.size());
        if (!c.bosses.empty()) {
            EXPECT_EQ(block.bossIds[0], 2);
            EXPECT_EQ(block.bossLives[0], 40);
            EXPECT_EQ(block.bossInitLife, 90);
        }
    }
}

TEST_F(SaveGameTest, RealLevelComesBackWithItsObjectsScoresAndLives) {
    // Level 24 of the main set: teleports, gravitators, dual bricks, theme 2.
    std::ifstream list(std::string(GLIMBAR_GAME_DIR) + "/data/vantor.lvs", std::ios::binary);
    WriteLevels(std::string(std::istreambuf_iterator<char>(list), {}));
    // Levels count from 0 here, so 23 is the 24th block. AutoSave records the number counted from
    // 1, hence the 24 expected in savedLevel below.
    Play(23);
    ASSERT_EQ(g_Game.level, 23);
    // None of these values is a fixture default (score 0, 3 lives, 15 kills, difficulty 1), so a
    // load that merely fell back to defaults would be noticed.
    g_Game.players[0].score = 4321;
    g_Game.players[0].lives = 2;
    g_Game.players[0].monsterKillsLeft = 6;
    g_Game.difficulty = 2;

    const std::vector<Kept> before = FieldObjects();
    int portals = 0;
    for (const Kept& k : before)
        portals += k.kind != OK_BRICK ? 1 : 0;
    // Guards the premise of the test: if the level had no gravitators or teleports, the comparison
    // below would pass without having covered them.
    ASSERT_EQ(portals, 5);
    const int bricksLeft = BricksLeft;
    const std::string music = g_Game.levelMusic;
    const std::string background = g_Game.background;

    ASSERT_TRUE(g_Game.AutoSave());
    EXPECT_EQ(g_Game.savedLevel[0], 24);
    // Another game in between changes every value the save holds.
    g_Game.players[0] = cUser(1);
    g_Game.difficulty = 0;
    g_Game.theme = 0;
    ASSERT_TRUE(g_Game.LoadGame("autosave.dat"));

    EXPECT_EQ(g_Game.level, 23);
    EXPECT_EQ(g_Game.theme, 2);
    EXPECT_EQ(g_Game.levelMusic, music);
    EXPECT_EQ(g_Game.background, background);
    EXPECT_EQ(g_Game.difficulty, 2);
    EXPECT_TRUE(g_Game.mainLevelSet);
    EXPECT_EQ(g_Game.state, GS_PLAYING);
    EXPECT_EQ(g_Game.players[0].name, "Tester");
    EXPECT_EQ(g_Game.players[0].score, 4321);
    EXPECT_EQ(g_Game.players[0].lives, 2);
    EXPECT_EQ(g_Game.players[0].monsterKillsLeft, 6);
    EXPECT_EQ(BricksLeft, bricksLeft);
    const std::vector<Kept> after = FieldObjects();
    // An assertion that ends the test, because the loop indexes both lists by the size of one.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].kind, before[i].kind);
        EXPECT_EQ(after[i].type, before[i].type);
        EXPECT_EQ(after[i].brickKind, before[i].brickKind);
        EXPECT_EQ(after[i].prize, before[i].prize);
        EXPECT_EQ(after[i].texture, before[i].texture);
        EXPECT_EQ(after[i].locked, before[i].locked);
        EXPECT_EQ(after[i].spinning, before[i].spinning);
        // Two decimals of a percent of the field.
        EXPECT_NEAR(after[i].x, before[i].x, 0.0032f);
        // The field spans 62 by 52 world units, so one percent is 0.62 across and 0.52 up.
        // Rounding to two decimals is off by at most 0.005 percent, which makes 0.0031 in x and
        // 0.0026 in y; the angle is written directly, so its error is up to 0.005. Each bound lies
        // just above its figure.
        EXPECT_NEAR(after[i].y, before[i].y, 0.0027f);
        EXPECT_NEAR(after[i].angle, before[i].angle, 0.006f);
    }
}

TEST_F(SaveGameTest, KeepsHitsLeftTexturesAndCarriedBricksAtTheirSpot) {
    WriteLevels("L=0\nbr{\n"
                "2,3,20,70,0,-1,-1,4\n"   // triple brick, to take one hit
                "2,2,40,70,0,-1,-1,5\n"   // dual brick, to take one hit
                "2,3,60,70,0,-1,-1,6\n"   // triple brick, to take two hits
                "2,1,80,70,0,-1,-1,250\n" // a texture of three digits
                "2,10,50,85,0,-1,-1,2\n"  // chameleon, whatever phase it is in
                "}br\n");
    Play(0);
    auto bricks = ObjectsOfKind<cBrick>(OK_BRICK);
    ASSERT_EQ(bricks.size(), 5u);
    bricks[0]->TakeHit(nullptr);
    bricks[1]->TakeHit(nullptr);
    bricks[2]->TakeHit(nullptr);
    bricks[2]->TakeHit(nullptr);
    // The chameleon's current phase sits in type while brickKind stays 10. A save that wrote the
    // phase would give "2,4,..." and bring back a brick of kind 4 for good; the record must say
    // 10, and the reloaded brick starts again at type 1.
    bricks[4]->type = 4;
    // A robot takes a brick to a destroyed brick's spot at world (5, 10).
    auto* robot = new cMonster0;
    // The robot's pointer is the only link set up between it and the brick, and the brick's own
    // body is left in mid-flight. Saved from the body at (-20, 24) the record would read
    // 17.74,98.08; the target (5, 10) gives 58.06,71.15.
    robot->carried = bricks[3];
    robot->target[0] = 5.0f;
    robot->target[1] = 10.0f;
    g_Game.objects.push_back(robot);
    bricks[3]->body->position[0] = -20.0f;
    bricks[3]->body->position[1] = 24.0f;
    const int bricksLeft = BricksLeft;

    MakeSaveDirectory();
    ASSERT_TRUE(g_Game.SaveGame("autosave.dat"));
    const std::vector<std::string> lines = SplitTextLines(Saved());
    const std::vector<std::string> records(lines.begin() + 8, lines.begin() + 13);
    EXPECT_EQ(records, (std::vector<std::string>{
                           "2,2,20.00,70.00,0.00,-1,-1,4",
                           "2,1,40.00,70.00,0.00,-1,-1,5",
                           "2,1,60.00,70.00,0.00,-1,-1,6",
                           "2,1,58.06,71.15,0.00,-1,-1,250", // (31 + 5) / 0.62, (10 + 27) / 0.52
                           "2,10,50.00,85.00,0.00,-1,-1,2",
                       }));

    ASSERT_TRUE(g_Game.LoadGame("autosave.dat"));
    // Loading builds the objects anew, so the pointers collected before it must not be used any
    // more and the list is fetched again.
    bricks = ObjectsOfKind<cBrick>(OK_BRICK);
    ASSERT_EQ(bricks.size(), 5u);
    const int types[] = {2, 1, 1, 1, 1};
    for (std::size_t i = 0; i < bricks.size(); ++i)
        EXPECT_EQ(bricks[i]->type, types[i]) << i;
    EXPECT_EQ(bricks[3]->textureNumber, 250);
    EXPECT_EQ(bricks[4]->brickKind, 10);
    EXPECT_EQ(BricksLeft, bricksLeft);
}

TEST_F(SaveGameTest, SaveThatCannotBeWrittenLeavesTheOldOne) {
    WriteLevels(kLevel);
    Play(0);

    // No save directory: nothing is written, neither there nor anywhere else.
    EXPECT_FALSE(g_Game.SaveGame("autosave.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "autosave.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / "autosave.dat"));
    EXPECT_FALSE(g_Game.HasAutoSave());

    // The write itself fails: the temporary file cannot be made.
    dir.Write("data/save/autosave.dat", "the old save\n");
    // A directory under the very name the save uses for its temporary file, process id included.
    // The entry inside keeps it from being empty, so it cannot be cleared away by a plain remove.
    // If the save names its temporary file differently, this no longer blocks it and the expected
    // failure does not come.
    const auto blocker = dir.Path() / "data" / "save" /
                         ("autosave.dat.tmp" + std::to_string(getpid())) / "in-the-way";
    std::filesystem::create_directories(blocker);
    EXPECT_FALSE(g_Game.SaveGame("autosave.dat"));
    EXPECT_EQ(Saved(), "the old save\n");
    EXPECT_TRUE(g_Game.HasAutoSave());
    // The parent is the directory with the temporary file's name; removing only the inner entry
    // would leave the name taken. The save after it shows that a failed attempt does not spoil the
    // next one.
    std::filesystem::remove_all(blocker.parent_path());
    EXPECT_TRUE(g_Game.SaveGame("autosave.dat"));
    EXPECT_EQ(Saved(), kSavedLevel);

    // A name longer than the name field takes comes back cut to its eight.
    std::string longName = kSavedLevel;
    // The 11 characters replaced are exactly "Name=Tester", so the line break stays and the rest
    // of the block is still read. The new name is 1,048,576 letters long, of which eight may
    // survive.
    longName.replace(longName.find("Name=Tester"), 11, "Name=" + std::string(1u << 20, 'N'));
    dir.Write("data/save/long.dat", longName);
    ASSERT_TRUE(g_Game.LoadGame("long.dat"));
    EXPECT_EQ(g_Game.players[0].name, "NNNNNNNN");

    // A save without a level block loads nothing.
    dir.Write("data/save/broken.dat", "user1{\nName=Nobody\n}user1\n");
    // A failed load does not fall back to the game loaded just before: the level is -1 and the bat
    // is gone.
    EXPECT_FALSE(g_Game.LoadGame("broken.dat"));
    EXPECT_EQ(g_Game.level, -1);
    EXPECT_EQ(g_Game.bats[0], nullptr);
}

TEST_F(SaveGameTest, AutoSaveMakesTheDirectoryAndRecordsTheLevel) {
    WriteLevels(kLevel);
    Play(0);
    EXPECT_FALSE(g_Game.HasAutoSave());
    ASSERT_TRUE(g_Game.AutoSave());
    EXPECT_TRUE(g_Game.HasAutoSave());
    EXPECT_EQ(g_Game.savedLevel[0], 1);
    EXPECT_EQ(Saved(), kSavedLevel);
}

TEST_F(SaveGameTest, ContinuedGameKeepsOneHiscoreEntry) {
    WriteLevels(kLevel);
    Play(0);
    g_Game.players[0].score = 300;
    // Save and leave: the save, then the entry.
    ASSERT_TRUE(g_Game.AutoSave());
    g_Game.hiscores.clear();
    g_Game.gameHiscores.clear();
    g_Game.EnterHiscore(cHiscoreEntry("Tester", 1, 300));
    // As after a restart: the table is read back, the game knows nothing.
    g_Game.gameHiscores.clear();
    // With the score at 0 and gameHiscores empty, the 300 can only come from the save file, and
    // the link to the old entry only from the save and the table. The entry of 450 must then
    // replace the one of 300 instead of standing beside it.
    g_Game.players[0].score = 0;

    g_Game.Continue();
    EXPECT_EQ(g_Game.state, GS_PLAYING);
    EXPECT_EQ(g_Game.players[0].score, 300);
    EXPECT_FALSE(g_Game.tips.enabled) << "a continued game shows no tips";
    g_Game.players[0].score = 450;
    g_Game.EnterHiscore(cHiscoreEntry("Tester", 1, 450));
    ASSERT_EQ(g_Game.hiscores.size(), 1u);
    EXPECT_EQ(g_Game.hiscores[0].score, 450);
    // The score tables live in the global game object and the fixture does not reset them, so the
    // test's entries are removed by hand.
    g_Game.hiscores.clear();
    g_Game.gameHiscores.clear();
    g_Game.newestHiscore = -1;
}

TEST_F(SaveGameTest, ContinueKeepsTheProgressTowardTheNextLife) {
    // The save does not hold it: the player's record keeps what it had.
    WriteLevels(kLevel);
    Play(0);
    g_Game.players[0].score = 43000;
    // An extra life comes at 50000 points, so this player is 7000 short of one. Were the count to
    // restart at 0 on Continue, the same life would cost another 50000.
    g_Game.players[0].pointsSinceLife = 43000;
    ASSERT_TRUE(g_Game.AutoSave());
    g_Game.ResetLevel();
    g_Game.state = GS_MENU;
    g_Game.Continue();
    ASSERT_EQ(g_Game.state, GS_PLAYING);
    EXPECT_EQ(g_Game.players[0].score, 43000);
    EXPECT_EQ(g_Game.players[0].pointsSinceLife, 43000);
    g_Game.hiscores.clear();
    g_Game.gameHiscores.clear();
}

TEST_F(SaveGameTest, HostileSaveKeepsItsFieldAndCanBeWon) {
    // Bricks far beyond the walls (and one that is no number) are refused
    // with their line; the one inside the field is built.
    MakeSaveDirectory();
    dir.Write("data/save/far.dat", "L=0\nTh=0\nbr{\n"
                                   "2,1,50,1000000,0,-1,-1,0\n"
                                   "2,1,50,-1000000,0,-1,-1,0\n"
                                   "2,1,-300,50,0,-1,-1,0\n"
                                   "2,1,nan,50,0,-1,-1,0\n"
                                   "2,1,50,50,0,-1,-1,0\n"
                                   "2,50,50,200,0,0,-1,-1\n"
                                   "}br\n");
    std::vector<std::string> log;
    std::vector<std::string>* previousCapture = cLog::CaptureThisThread(&log);
    const bool loaded = g_Game.LoadGame("far.dat");
    // The capture is undone before the first ASSERT, since a failing one leaves the function at
    // once and the log would go on writing to a local vector that no longer exists.
    cLog::CaptureThisThread(previousCapture);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ObjectsOfKind<cBrick>(OK_BRICK).size(), 1u);
    EXPECT_TRUE(ObjectsOfKind<cGameObject>(OK_TELEPORT).empty());
    // Refused bricks must not be counted either: a brick that was never built cannot be hit, and
    // the level could not be won.
    EXPECT_EQ(BricksLeft, 1);
    std::vector<std::string> refused;
    for (const std::string& line : log)
        if (line.find("outside the field - skipped") != std::string::npos)
            refused.push_back(line);
    ASSERT_EQ(refused.size(), 5u);
    EXPECT_NE(refused[0].find("far.dat line 4:"), std::string::npos) << refused[0];
    EXPECT_NE(refused[4].find("far.dat line 9:"), std::string::npos) << refused[4];

    // A save without a counting brick ends as a won level once play runs.
    dir.Write("data/save/empty.dat", "L=1\nTh=0\nbr{\n2,4,50,50,0,-1,-1,0\n}br\n");
    g_Game.reachedLevel[0] = 1;
    ASSERT_TRUE(g_Game.LoadGame("empty.dat"));
    EXPECT_EQ(BricksLeft, 0);
    g_Game.CheckLevelEnd();
    EXPECT_EQ(g_Game.phase, GP_LEVEL_START_WAIT) << "the start wait runs first";
    g_Game.phase = GP_PLAY;
    g_Game.CheckLevelEnd();
    EXPECT_EQ(g_Game.phase, GP_LEVEL_WON);
    EXPECT_NE(g_Game.endStart[0], -1.0f) << "the end sequence runs";
    // The won level has index 1, so the next one is number 3 when counted from 1.
    EXPECT_EQ(g_Game.reachedLevel[0], 3);
    g_Game.reachedLevel[0] = 1;
}

TEST(SaveRecord, FormatAndParseMeet) {
    LevelObjectRecord record;
    record.shape = 21;
    record.kind = 2;
    record.x = 12.345f;
    // Rounds up across the whole number to 100.00, as 12.345 rounds to 12.35.
    record.y = 99.999f;
    // The file holds the angle with the opposite sign: -30 in the model is written as 30.00, and
    // parsing turns it back.
    record.angle = -30.0f; // the model's angle
    record.prize = 300;
    record.lock = 1;
    record.texture = 1234;
    const std::string line = FormatSaveRecord(record);
    EXPECT_EQ(line, "21,2,12.35,100.00,30.00,300,1,1234");
    LevelObjectRecord back;
    ASSERT_TRUE(ParseSaveRecord(line, back));
    EXPECT_FLOAT_EQ(back.angle, -30.0f);
    EXPECT_EQ(back.texture, 1234);
    // Rounding may happen only once. The parsed x is 12.35 and no longer 12.345, but writing it
    // again must give the same line, so repeated saving and loading does not make an object drift.
    EXPECT_EQ(FormatSaveRecord(back), line);
}

} // namespace
