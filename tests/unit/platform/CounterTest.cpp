/*
 * Checks that the counter ticks in nanoseconds without running backwards, and that nullptr takes a
 * replacement source out again.
 */
#include "platform/Counter.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

TEST(Counter, MonotonicNanosecondsAndAReplaceableSource) {
    EXPECT_EQ(GetCounterFrequency(), 1000000000);
    std::int64_t first = ReadCounter();
    std::int64_t second = ReadCounter();
    EXPECT_GT(first, 0);
    EXPECT_GE(second, first);

    UseFakeClock(42);
    EXPECT_EQ(ReadCounter(), 42);
    SetCounterSource(nullptr);
    EXPECT_GE(ReadCounter(), second);
}
