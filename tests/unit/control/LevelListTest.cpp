/*
 * Checks the functions that turn the text lines of a level list into values, from the header and
 * single records up to whole level blocks, and those that pick a model number for a brick or boss.
 * Most tests are tables of input and expected result, and no game state is needed. The block test
 * joins the smaller rules: its boss lists and object lines follow the same rules as the integer
 * lists and records tested alone.
 */
#include "game/control/LevelList.h"

#include <gtest/gtest.h>

namespace {

// Copies the literals into strings, so that a table can write its lines in place.
std::vector<std::string> Lines(std::initializer_list<const char*> text) {
    return std::vector<std::string>(text.begin(), text.end());
}

// Without a usable value the result is 1 level and 10 levels per group. Zero and negative numbers
// fall back to these, while numbers too large, even for an int, are cut to 100000.
TEST(LevelList, HeaderValues) {
    struct Case {
        std::vector<std::string> lines;
        int levels, group;
    } cases[] = {
        {Lines({"; list", "[levels]", "30", "[delta_level]", "6", "[end]"}), 30, 6},
        {Lines({"[levels]", "0", "[delta_level]", "0", "[end]"}), 1, 10},
        {Lines({"[levels]", "-4", "[delta_level]", "-2", "[end]"}), 1, 10}, // refused
        {Lines({"[levels]", "4", "", "5", "[end]", "[levels]", "9"}), 5,
         10},                                       // later value wins, [end] stops
        {Lines({"[Levels]", "7", "[end]"}), 1, 10}, // headers match exactly
        {Lines({"L=0", "[levels]", "3"}), 3, 10},   // blocks are not header values
        // Hostile sizes are bounded by what a list can hold.
        {Lines({"[levels]", "2000000000", "[delta_level]", "2147483647"}), 100000, 100000},
        {Lines({"[levels]", "99999999999999999999", "[delta_level]", "-99999999999"}), 100000, 10},
    };
    for (const Case& c : cases) {
        const LevelListHeader header = ParseLevelListHeader(c.lines);
        EXPECT_EQ(c.levels, header.levelCount);
        EXPECT_EQ(c.group, header.levelsPerGroup);
    }
}

// Two differences from the header: the first value counts, so 38 then 40 gives 38 where the header
// would take 40, and zero or less gives 0 instead of 1.
TEST(LevelList, ThumbnailRunReadsTheCountAsBoundedAsTheHeader) {
    // The first value line after "[levels]"; 0 lets the run fall back to the
    // count the header gave.
    struct Case {
        std::vector<std::string> lines;
        int levels;
    } cases[] = {
        {Lines({"; list", "[levels]", "", "38", "40", "[delta_level]", "2"}), 38},
        {Lines({"[levels]", "2000000000", "[delta_level]", "1"}), 100000},
        {Lines({"[levels]", "99999999999999999999"}), 100000},
        {Lines({"[levels]", "-99999999999"}), 0},
        {Lines({"[levels]", "0"}), 0},
        {Lines({"[delta_level]", "3"}), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.levels, ListedLevelCount(c.lines)) << c.lines.back();
}

// A line holds shape, kind, x, y, angle, prize, lock and texture, in that order. Eight fields are
// needed, more are ignored, and empty ones before the last read as 0. The angle changes its sign:
// 30.00 is stored as -30.
TEST(LevelList, ObjectRecordFields) {
    struct Case {
        const char* line;
        bool ok;
        LevelObjectRecord expected;
    } cases[] = {
        {"1,1,50,50,0,0,0,3", true, {1, 1, 50, 50, -0.0f, 0, 0, 3}},
        {"2,3,12.50,80.25,30.00,300,1,-1", true, {2, 3, 12.5f, 80.25f, -30, 300, 1, -1}},
        {"2,3,12.50,80.25,30.00,300,1,-1,", true, {2, 3, 12.5f, 80.25f, -30, 300, 1, -1}},
        {"2,51,40,60,0,0,0,-1,extra,9", true, {2, 51, 40, 60, 0, 0, 0, -1}},
        {",,,,,,,", false, {}}, // seven empty fields: the last one is not a field
        {",,,,,,,0", true, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"1,1,50,50,0,0,0", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        LevelObjectRecord record;
        // A marker: a refused line must leave the record as it was, so 77 has to survive.
        record.kind = 77;
        ASSERT_EQ(c.ok, ParseSaveRecord(c.line, record)) << c.line;
        if (!c.ok) {
            EXPECT_EQ(77, record.kind);
            continue;
        }
        EXPECT_EQ(c.expected.shape, record.shape) << c.line;
        EXPECT_EQ(c.expected.kind, record.kind) << c.line;
        EXPECT_FLOAT_EQ(c.expected.x, record.x) << c.line;
        EXPECT_FLOAT_EQ(c.expected.y, record.y) << c.line;
        EXPECT_FLOAT_EQ(c.expected.angle, record.angle) << c.line;
        EXPECT_EQ(c.expected.prize, record.prize) << c.line;
        EXPECT_EQ(c.expected.lock, record.lock) << c.line;
        EXPECT_EQ(c.expected.texture, record.texture) << c.line;
    }
}

// Percent of the field become units from its centre, with y shifted down by 1: 25 gives (0.25 -
// 0.5) * 62 = -15.5 and 75 gives (0.75 - 0.5) * 52 - 1 = 12.
TEST(LevelList, CoordinateMapping) {
    struct Case {
        float px, py, x, y;
    } cases[] = {
        {50, 50, 0, -1},
        {0, 0, -31, -27},
        {100, 100, 31, 25},
        {25, 75, -15.5f, 12},
    };
    for (const Case& c : cases) {
        float x = 0, y = 0;
        RecordToWorld(62.0f, 52.0f, c.px, c.py, x, y);
        EXPECT_FLOAT_EQ(c.x, x);
        EXPECT_FLOAT_EQ(c.y, y);
    }
}

// Each single space ends a number, so a leading space or the second of two gives a 0, while a
// trailing one adds nothing.
TEST(LevelList, IntegerLists) {
    struct Case {
        const char* value;
        std::vector<int> expected;
    } cases[] = {
        {"1  2", {1, 0, 2}}, {"1 2 ", {1, 2}}, {"3", {3}}, {"", {}}, {" 4", {0, 4}},
    };
    for (const Case& c : cases) {
        std::vector<int> out;
        ParseIntList(c.value, out);
        EXPECT_EQ(c.expected, out) << '"' << c.value << '"';
    }
}

// One list with two blocks and stray lines around them. Block 7 runs from "L=7" to the second
// "Lamp=1", so the "Th=5" after that must not replace its theme 2.
TEST(LevelList, BlockGrammar) {
    const auto lines = Lines({
        "[levels]",
        "2",
        "[end]",
        "Lamp=1", // a stray 'L' line opens no block
        "L=4",
        "Th=9",
        "L=7",
        "; comment",
        "Th=2",
        "Mus=music004",
        "Boss=1  2",
        "Boss=5",
        "BLife=10 20 ",
        "BInitLife=300",
        "Diff=7",
        "MainLevels=1 ",
        "Back=nebula",
        "Back1=ignored",
        "Regime=0",
        "br{",
        "1,1,50,50,0,0,0,3",
        "1,1,50,50,0,0,0", // seven fields: skipped
        "Name=not a player line here",
        "2,51,20,60,0,0,0,-1",
        "}br",
        "1,1,10,10,0,0,0,3", // no mode: ignored
        "user1{",
        "Name=Anna",
        "M=1200",
        "E=2",
        "Mon=-1",
        "}user1",
        "Lamp=1", // ends the block
        "Th=5",
    });
    LevelBlock block;
    ASSERT_TRUE(ParseLevelBlock(lines, 7, block));
    EXPECT_EQ(7, block.number);
    EXPECT_TRUE(block.hasTheme);
    EXPECT_EQ(2, block.theme);
    EXPECT_EQ("music004", block.music);
    // The lists of both "Boss=" lines are joined: "1  2" gives 1, 0, 2 and the second line appends
    // 5.
    EXPECT_EQ((std::vector<int>{1, 0, 2, 5}), block.bossIds);
    EXPECT_EQ((std::vector<int>{10, 20}), block.bossLives);
    EXPECT_EQ(300, block.bossInitLife);
    // 7 is out of range, which gives the default 1 and not the nearest allowed value.
    EXPECT_EQ(1, block.difficulty);
    EXPECT_TRUE(block.hasMainLevels);
    EXPECT_FALSE(block.mainLevels); // "1 " is not exactly "1"
    EXPECT_EQ("nebula", block.background);
    EXPECT_TRUE(block.resetCamera);
    // "Name=" in object mode is not a record either.
    ASSERT_EQ(2u, block.objects.size());
    EXPECT_EQ(51, block.objects[1].kind);
    EXPECT_TRUE(block.players[0].present);
    EXPECT_EQ("Anna", block.players[0].name);
    EXPECT_EQ(1200, block.players[0].score);
    EXPECT_EQ(2, block.players[0].lives);
    // A negative number is kept as written.
    EXPECT_EQ(-1, block.players[0].monsterKills);
    EXPECT_FALSE(block.players[1].present);

    LevelBlock first;
    // -1 asks for the first block, whatever its number. It ends at "L=7", so its theme stays 9.
    ASSERT_TRUE(ParseLevelBlock(lines, -1, first));
    EXPECT_EQ(4, first.number);
    EXPECT_EQ(9, first.theme);

    LevelBlock missing;
    EXPECT_FALSE(ParseLevelBlock(lines, 0, missing)); // "Lamp=1" is not level 0
    EXPECT_FALSE(ParseLevelBlock(lines, 3, missing));
}

// Difficulty takes 0 to 2, and anything else gives 1. The level set flag is true when its line is
// absent and otherwise compares text, so "01" does not count as "1".
TEST(LevelList, DifficultyAndLevelSetValues) {
    struct Case {
        const char* line;
        int difficulty;
        bool mainLevels;
    } cases[] = {
        {"Diff=2", 2, true},        {"Diff=-1", 1, true},      {"Diff=0", 0, true},
        {"Diff=3", 1, true},        {"MainLevels=1", 1, true}, {"MainLevels=01", 1, false},
        {"MainLevels=0", 1, false},
    };
    for (const Case& c : cases) {
        LevelBlock block;
        ASSERT_TRUE(ParseLevelBlock({"L=0", c.line}, 0, block));
        EXPECT_EQ(c.difficulty, block.difficulty) << c.line;
        EXPECT_EQ(c.mainLevels, block.mainLevels) << c.line;
    }
}

// A prize of 300 goes before the kind: kind 6 gives 19 alone but 20 with it. Special kinds go
// before the shape: kind 5 with shape 1 gives 20, where kind 1 gives the shape's own 13.
TEST(LevelList, ModelTables) {
    struct Case {
        int prize, shape, kind, model;
    } cases[] = {
        {300, 1, 6, 20}, {-1, 1, 5, 20},  {-1, 2, 8, 20},  {-1, 2, 9, 20}, {-1, 2, 11, 20},
        {-1, 2, 6, 19},  {-1, 2, 7, 18},  {-1, 2, 12, 52}, {-1, 1, 1, 13}, {-1, 4, 2, 14},
        {-1, 5, 3, 15},  {-1, 20, 1, 50}, {-1, 21, 1, 51}, {-1, 2, 1, 1},  {4, 0, 10, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.model, BrickModelIndex(c.prize, c.shape, c.kind))
            << c.prize << "," << c.shape << "," << c.kind;
    // Pairs of boss id and model. The known ids give 25 plus the id, so 4 gives 29; ids 5, 9 and
    // -1 fall back to 25.
    const int bosses[][2] = {{0, 25}, {1, 26}, {4, 29}, {5, 25},
                             {6, 31}, {8, 33}, {9, 25}, {-1, 25}};
    for (const auto& b : bosses)
        EXPECT_EQ(b[1], BossModelIndex(b[0])) << b[0];
}

} // namespace
