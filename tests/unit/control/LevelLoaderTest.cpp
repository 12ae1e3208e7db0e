/*
 * Writes small level lists into a temporary directory, loads them through the global g_Game and
 * checks the objects, counters and timers that result. A load reads the block, builds bricks,
 * teleports and gravitators in record order, and adds the bat, ball, walls and hatch. The clock
 * has to be set before a load whose wave times are compared, because they are computed from it.
 * g_Game and its resources outlive a single test, so tests that change a model name, the progress
 * or the theme put them back.
 */
#include "unit/control/RulesFixture.h"

#include "game/control/GameConstants.h"
#include "game/control/Theme.h"
#include "game/objects/Gravitator.h"
#include "game/objects/Teleport.h"
#include "render/Model.h"

namespace {

using rules_test::RulesFixture;

// Holds blocks 0 and 2 but no block 1, although the header promises three levels, so that a gap in
// the numbering can be tested. Block 0 has eight brick records, three teleports (kind 50) and one
// gravitator (kind 51). Block 2 has a single brick and a background name that no theme lists.
const char* kLevels = "[levels]\n3\n[delta_level]\n2\n[end]\n"
                      "L=0\n"
                      "Th=0\n"
                      "Mus=music002\n"
                      "Back=back1\n"
                      "br{\n"
                      "2,1,50,50,0,-1,-1,3\n"  // world (0, -1)
                      "1,2,20,80,0,-1,-1,1\n"  // round dual brick
                      "4,3,80,80,15,-1,-1,2\n" // turned triangle, triple
                      "2,4,50,90,0,-1,-1,9\n"  // untouchable: not counted
                      "2,1,10,70,0,300,-1,0\n" // the key
                      "2,1,90,70,0,-1,1,0\n"   // locked
                      "2,12,50,35,0,-1,-1,0\n" // rotor: not counted
                      "20,1,30,60,0,-1,2,4\n"  // spinning small box
                      "2,50,10,20,0,0,0,-1\n"
                      "2,50,90,20,0,0,0,-1\n"
                      "2,50,50,98,0,0,0,-1\n"
                      "2,51,30,30,0,0,0,-1\n"
                      "1,1,50,50,0,0,0\n" // seven fields: skipped
                      "}br\n"
                      "L=2\n"
                      "Back=nothing-by-that-name\n"
                      "br{\n"
                      "2,1,50,50,0,-1,-1,0\n"
                      "}br\n";

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class LevelLoaderTest : public RulesFixture {};

TEST_F(LevelLoaderTest, BuildsTheLevelOfTheBlock) {
    WriteLevels(kLevels);
    // The wave times checked at the end of this test are offsets from this moment.
    At(5.0);
    ASSERT_TRUE(g_Game.LoadLevel(0, "", false));
    EXPECT_EQ(0, g_Game.level);
    EXPECT_EQ(GP_LEVEL_START_WAIT, g_Game.phase);
    EXPECT_EQ("music002", g_Game.levelMusic);
    EXPECT_EQ("back1", g_Game.background);
    EXPECT_EQ(dir.Path(), std::filesystem::current_path());

    // Counting bricks: all but the untouchable one and the rotor.
    EXPECT_EQ(6, BricksLeft);
    const auto bricks = ObjectsOfKind<cBrick>(OK_BRICK);
    // The list of objects includes the two bricks that BricksLeft leaves out, so it has 8 entries
    // against a count of 6. The indexes below follow the order of the records.
    ASSERT_EQ(8u, bricks.size());
    // The record's 50,50 is the middle of the field, which lies at (0, -1) in the world.
    EXPECT_FLOAT_EQ(0.0f, bricks[0]->body->position[0]);
    EXPECT_FLOAT_EQ(-1.0f, bricks[0]->body->position[1]);
    EXPECT_EQ(SHAPE_CIRCLE, bricks[1]->body->shape.type);
    EXPECT_EQ(SHAPE_TRIANGLE, bricks[2]->body->shape.type);
    EXPECT_FLOAT_EQ(3.0f, bricks[2]->body->shape.size[0]);
    // The record says 15; the sign is turned when the line is parsed.
    EXPECT_FLOAT_EQ(-15.0f, bricks[2]->model->angleZ);
    EXPECT_EQ(3, bricks[2]->type);
    EXPECT_EQ(300, bricks[4]->prize);
    EXPECT_NE(nullptr, bricks[5]->lockModel);
    // This is the record with 2 in its lock field, where the locked brick above has 1.
    EXPECT_TRUE(bricks[7]->spinning);
    EXPECT_TRUE(bricks[7]->active);

    // The bat with its held ball, the walls, the hatch.
    ASSERT_NE(nullptr, g_Game.bats[0]);
    EXPECT_EQ(nullptr, g_Game.bats[1]);
    EXPECT_FLOAT_EQ(0.0f, g_Game.bats[0]->body->position[0]);
    EXPECT_FLOAT_EQ(-39.5f, g_Game.bats[0]->body->position[1]);
    ASSERT_EQ(1u, g_Game.bats[0]->heldBalls.size());
    EXPECT_EQ(1u, BallList.size());
    // The slots of g_Game.walls have a fixed order, and the ids and offsets here follow it. The
    // side walls stand at -31 and 31, where list x values 0 and 100 fall. The bottom one, at
    // -42.5, lies below the bat at -39.5.
    const int ids[4] = {WALL_LEFT, WALL_RIGHT, WALL_TOP, WALL_BOTTOM};
    const float offsets[4] = {-31.0f, 31.0f, 26.0f, -42.5f};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(nullptr, g_Game.walls[i]);
        EXPECT_EQ(ids[i], g_Game.walls[i]->id);
        EXPECT_FLOAT_EQ(offsets[i], g_Game.walls[i]->shape.size[3]);
    }
    EXPECT_NE(nullptr, g_Game.hatch);
    EXPECT_FLOAT_EQ(33.0f, g_Game.spawnPoint[1]);

    // Three teleports in a ring, in record order; the gravitator's effect is hidden.
    const auto teleports = ObjectsOfKind<cTeleport>(OK_TELEPORT);
    ASSERT_EQ(3u, teleports.size());
    // The last teleport leads back to the first, which closes the ring.
    EXPECT_EQ(teleports[1], teleports[0]->partner);
    EXPECT_EQ(teleports[2], teleports[1]->partner);
    EXPECT_EQ(teleports[0], teleports[2]->partner);
    EXPECT_FLOAT_EQ(3.0f, teleports[0]->body->shape.size[0]);
    const auto gravitators = ObjectsOfKind<cGravitator>(OK_GRAVITATOR);
    ASSERT_EQ(1u, gravitators.size());
    ASSERT_NE(nullptr, gravitators[0]->effectModel);
    EXPECT_TRUE(gravitators[0]->effectModel->hidden);
    EXPECT_FLOAT_EQ(0.1f, gravitators[0]->body->shape.size[0]);

    // Robot waves start after their periods.
    EXPECT_FLOAT_EQ(5.0f + monster_delta_time[0], g_Game.nextWave[0]);
    EXPECT_FLOAT_EQ(7.0f + monster_delta_time[1], g_Game.nextWave[1]);
    EXPECT_FLOAT_EQ(9.0f + monster_delta_time[2], g_Game.nextWave[2]);
}

// A failed load must leave level at -1 and the current directory where it was, whether the file or
// only the block is missing.
TEST_F(LevelLoaderTest, RefusalsLeaveNoLevel) {
    // No list file at all.
    EXPECT_FALSE(g_Game.LoadLevel(0, "", false));
    EXPECT_EQ(-1, g_Game.level);
    EXPECT_EQ(nullptr, g_Game.bats[0]);
    EXPECT_EQ(dir.Path(), std::filesystem::current_path());

    WriteLevels(kLevels);
    // Number 1 is within the three levels of the header, so the refusal comes from the absent
    // block and not from the range.
    EXPECT_FALSE(g_Game.LoadLevel(1, "", false)); // no such block
    EXPECT_EQ(-1, g_Game.level);
    EXPECT_TRUE(g_Game.objects.empty());
    EXPECT_EQ(dir.Path(), std::filesystem::current_path());
}

TEST_F(LevelLoaderTest, UnknownBackgroundKeepsTheOldOneAndPreviewStopsEarly) {
    WriteLevels(kLevels);
    // A normal load sets GP_LEVEL_START_WAIT. Starting from another phase shows that a preview
    // leaves it alone.
    g_Game.phase = GP_PLAY;
    ASSERT_TRUE(g_Game.LoadLevel(2, "", true));
    EXPECT_EQ(2, g_Game.level);
    EXPECT_EQ("", g_Game.background);
    EXPECT_EQ(GP_PLAY, g_Game.phase); // a preview is not played
    EXPECT_EQ(1, BricksLeft);
    EXPECT_NE(nullptr, g_Game.bats[0]);
}

// The first record needs the model for shape 20 and the second an ordinary one. Only the second
// may become an object and be counted, since a counted brick that does not exist could never be
// destroyed.
TEST_F(LevelLoaderTest, BrickWithoutModelIsSkippedAndNotCounted) {
    WriteLevels("L=0\nbr{\n20,1,30,60,0,-1,-1,4\n2,1,50,50,0,-1,-1,0\n}br\n");
    int index = -1;
    cModel* rect = g_Game.resources.FindModel("rect.3ds", &index);
    ASSERT_NE(nullptr, rect);
    // Models are looked up by name, so renaming this one makes the loader miss it without removing
    // it from the shared resources.
    rect->name = "hidden-for-the-test";
    const bool loaded = g_Game.LoadLevel(0, "", false);
    // Put back before the result is asserted, because a failing ASSERT leaves the function and
    // later tests would miss the model.
    rect->name = "rect.3ds";
    ASSERT_TRUE(loaded);
    EXPECT_EQ(1, BricksLeft);
    EXPECT_EQ(1u, ObjectsOfKind<cBrick>(OK_BRICK).size());
}

TEST_F(LevelLoaderTest, LevelListHeaderAndProgress) {
    dir.Write("list.lvs", "[levels]\n9\n[delta_level]\n4\n[end]\nL=0\n");
    const std::int32_t progress[2] = {7, 3};
    dir.Write("mul.dat", std::string(reinterpret_cast<const char*>(progress), 8));
    // Four bytes hold only the first number, so the second set gets a reached level but no saved
    // one.
    dir.Write("mul1.dat", std::string(reinterpret_cast<const char*>(progress), 4));
    g_Game.reachedLevel[1] = g_Game.savedLevel[1] = 1;
    // The progress files are read only while this flag is false.
    g_Game.progressLoaded = false;
    g_Game.ReadLevelList("list.lvs");
    EXPECT_EQ(9, g_Game.levelCount);
    EXPECT_EQ(4, g_Game.levelsPerGroup);
    EXPECT_EQ(7, g_Game.reachedLevel[0]);
    EXPECT_EQ(3, g_Game.savedLevel[0]);
    EXPECT_EQ(7, g_Game.reachedLevel[1]);
    EXPECT_EQ(1, g_Game.savedLevel[1]); // short file: left as it was

    // A count other than the 9 just read shows that a missing list leaves the old value in place.
    g_Game.levelCount = 5;
    EXPECT_FALSE(g_Game.ReadLevelList("missing.lvs"));
    EXPECT_EQ(5, g_Game.levelCount);
    // The fixture's game object is shared, so the progress read here is cleared for the tests that
    // follow.
    g_Game.progressLoaded = false;
    g_Game.setLevelCount[0] = g_Game.setLevelCount[1] = 0;
    g_Game.reachedLevel[0] = g_Game.reachedLevel[1] = 1;
    g_Game.savedLevel[0] = g_Game.savedLevel[1] = 1;
}

} // namespace

namespace {

TEST_F(LevelLoaderTest, ThemeChangeLoadsTheNewThemesBackgroundsAndHatch) {
    WriteLevels("L=0\nTh=1\nBack=back2\nbr{\n2,1,50,50,0,-1,-1,0\n}br\n"
                "L=1\nTh=1\nBack=back9\nbr{\n2,1,50,50,0,-1,-1,0\n}br\n");
    // Makes Th=1 a real change of theme, so that the backgrounds and hatch of theme 1 have to be
    // loaded.
    g_Game.theme = 0;
    ASSERT_TRUE(g_Game.LoadLevel(0, "", false));
    EXPECT_EQ(1, g_Game.theme);
    EXPECT_EQ("back2", g_Game.background);
    EXPECT_EQ("back2.ini", g_ThemeBackgrounds["back2"]);
    EXPECT_NE(nullptr, g_Game.hatch);
    EXPECT_EQ(dir.Path(), std::filesystem::current_path());
    // Same theme, a name it does not list: the background is not changed.
    ASSERT_TRUE(g_Game.LoadLevel(1, "", false));
    EXPECT_EQ("", g_Game.background);
    // Back to theme 0 for the other tests.
    g_Game.theme = 1;
    // Replaces the list, so level 0 is now a block of theme 0 with no objects. It loads all the
    // same, and the theme returns to 0.
    WriteLevels("L=0\nTh=0\nbr{\n}br\n");
    ASSERT_TRUE(g_Game.LoadLevel(0, "", false));
    EXPECT_EQ(0, g_Game.theme);
}

} // namespace
