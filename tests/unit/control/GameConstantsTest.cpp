/*
 * Checks how the game's tuning constants are read from text: the two triple parsers by themselves,
 * then LoadGameConstants filling global variables from glimbar.set, then the shipped copy of that
 * file against the built-in table. The loader takes no path and returns nothing, so its tests
 * enter a temporary directory, write the file if they need one, load, and read the globals. Those
 * globals are shared by the whole process. The last test doesn't call the loader and needs them to
 * hold their built-in values when it starts.
 */
#include "support/TempDirectory.h"

#include "game/control/GameConstants.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

TEST(GameConstants, FloatTripleTokens) {
    struct Case {
        const char* value;
        float expected[3];
    } cases[] = {
        {"15", {15, 20, 30}},       // only the first element changes
        {"1 2 3 4", {1, 2, 3}},     // the fourth value is ignored
        {"1  3", {1, 0, 3}},        // two spaces: an empty token stores 0
        {"", {10, 20, 30}},         // nothing written
        {"abc 2.5", {0, 2.5f, 30}}, // unreadable text stores 0
        {"7 ", {7, 20, 30}},        // a trailing space only ends the token
    };
    for (const Case& c : cases) {
        // Three different non-zero start values tell an untouched element from one set to 0: "1
        // 3" must turn the 20 into 0, while "15" must leave it at 20.
        float target[3] = {10, 20, 30};
        ParseFloatTriple(c.value, target);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(c.expected[i], target[i]) << '"' << c.value << "\" element " << i;
    }
}

// Integers are read as floating-point text and cut toward zero, so "1e3" gives 1000 and not 1, and
// -2.7 gives -2. Converting an out-of-range or NaN value straight to int is undefined in C++, so
// the last row fixes the results: the int limits, and 0 for nan.
TEST(GameConstants, IntTripleTruncatesAndClamps) {
    struct Case {
        const char* value;
        int expected[3];
    } cases[] = {
        {"2.9", {2, 5, 5}},
        {"1e3 -2.7", {1000, -2, 5}},
        {"1e30 -1e30 nan", {INT_MAX, INT_MIN, 0}},
    };
    for (const Case& c : cases) {
        int target[3] = {5, 5, 5};
        ParseIntTriple(c.value, target);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.expected[i], target[i]) << '"' << c.value << "\" element " << i;
    }
}

TEST(GameConstants, MissingFileKeepsEveryDefault) {
    TempDirectory dir;
    dir.Enter();
    LoadGameConstants();
    EXPECT_EQ(50000, score_add_life);
    EXPECT_EQ(15, monstekill);
    EXPECT_FLOAT_EQ(0.25f, k_rot);
    EXPECT_FLOAT_EQ(20.0f, start_vel[1]);
    EXPECT_FLOAT_EQ(3.0f, monster_delta_time[2]);
    EXPECT_FLOAT_EQ(0.05f, camera_delta_time);
    EXPECT_FLOAT_EQ(0.3f, teleport_time);
}

TEST(GameConstants, FileOverridesOnlyKeysWithValues) {
    TempDirectory dir;
    dir.Enter();
    // The same key stands under several sections, so a lookup that ignored the section would mix
    // up vel_drunk 7 and 8. The CRLF ends must not spoil values, and the empty max_speed must keep
    // its default.
    dir.Write("glimbar.set", "[racket]\r\n"
                             "score_add_life=1000\r\n"
                             "monstekill=99999999999\r\n"
                             "vel_drunk=7\r\n"
                             "[ball]\r\n"
                             "start_vel=15\r\n"
                             "max_speed=\r\n"
                             "delta_time=1 2 3\r\n"
                             "vel_drunk=8\r\n"
                             "[monster]\r\n"
                             "max_count=2.9 4\r\n"
                             "delta_time=5\r\n"
                             "[stars]\r\n"
                             "delta_time=6\r\n"
                             "[camera]\r\n"
                             "delta_time=0.5\r\n"
                             "[addins]\r\n"
                             "unknown=3\r\n");
    LoadGameConstants();
    EXPECT_EQ(1000, score_add_life);
    // 99999999999 doesn't fit an int and stops at the upper limit.
    EXPECT_EQ(INT_MAX, monstekill);
    EXPECT_FLOAT_EQ(7.0f, racket_vel_drunk);
    EXPECT_FLOAT_EQ(8.0f, ball_vel_drunk);
    const float startVel[3] = {15, 20, 30};
    const float maxSpeed[3] = {32, 50, 64};
    const float ballDelta[3] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(startVel[i], start_vel[i]);
        EXPECT_FLOAT_EQ(maxSpeed[i], max_speed[i]);
        EXPECT_FLOAT_EQ(ballDelta[i], ball_delta_time[i]);
    }
    EXPECT_EQ(2, max_count[0]);
    EXPECT_EQ(4, max_count[1]);
    EXPECT_FLOAT_EQ(5.0f, monster_delta_time[0]);
    EXPECT_FLOAT_EQ(10.0f, monster_delta_time[1]);
    EXPECT_FLOAT_EQ(6.0f, stars_delta_time[0]);
    EXPECT_FLOAT_EQ(0.5f, camera_delta_time);
    EXPECT_FLOAT_EQ(5.0f, gravitator_radius);
}

// The shipped file must hold every key with exactly the built-in value, so
// that the game plays the same with and without it.
TEST(GameConstants, ShippedFileHoldsTheBuiltInValues) {
    std::ifstream in(std::string(GLIMBAR_SOURCE_DIR) + "/assets/glimbar.set");
    ASSERT_TRUE(in.good());
    std::map<std::string, std::map<std::string, std::string>> keys;
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            // Drops the first and last character: "[ball]" has six, so four are kept from index 1.
            // A carriage return at the end would leave the bracket in the name.
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t eq = line.find('=');
        keys[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    int count = 0;
    const GameConstantEntry* table = GameConstantTable(count);
    ASSERT_EQ(103, count);
    for (int i = 0; i < count; ++i) {
        const GameConstantEntry& entry = table[i];
        // Checked before the value is fetched, because operator[] would insert an empty string for
        // a missing key.
        ASSERT_TRUE(keys[entry.section].count(entry.key)) << entry.section << "." << entry.key;
        const std::string& value = keys[entry.section][entry.key];
        std::istringstream parts(value);
        const int n = entry.type == GCT_FLOAT || entry.type == GCT_INT ? 1 : 3;
        for (int j = 0; j < n; ++j) {
            // Starting from 0 for each element makes a value missing from the file count as 0.
            double number = 0;
            parts >> number;
            // The target is untyped, so the entry's type must pick the cast.
            if (entry.type == GCT_FLOAT || entry.type == GCT_FLOAT_TRIPLE)
                EXPECT_FLOAT_EQ(static_cast<float>(number), static_cast<float*>(entry.target)[j])
                    << entry.key;
            else
                EXPECT_EQ(static_cast<int>(number), static_cast<int*>(entry.target)[j])
                    << entry.key;
        }
    }
}

} // namespace
