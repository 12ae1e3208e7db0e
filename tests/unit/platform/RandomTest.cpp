/*
 * Checks that the generator stays within its range, comes near both ends in 100000 draws, and
 * repeats its sequence after the same seed.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

TEST(GameRandom, StaysInRangeAndRepeatsForASeed) {
    GameSrand(1234);
    int first[16];
    int lo = GAME_RAND_MAX, hi = 0;
    for (int& v : first)
        v = GameRand();
    for (int i = 0; i < 100000; ++i) {
        int v = GameRand();
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    EXPECT_GE(lo, 0);
    EXPECT_LE(hi, GAME_RAND_MAX);
    EXPECT_GT(hi, GAME_RAND_MAX - 100);
    EXPECT_LT(lo, 100);
    GameSrand(1234);
    for (int v : first)
        EXPECT_EQ(v, GameRand());
}
