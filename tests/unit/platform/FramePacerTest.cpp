#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

constexpr std::int64_t kMs = 1000000;

} // namespace

TEST(FramePacer, PeriodFollowsTheRefreshRateAndDefaultsTo60Hz) {
    EXPECT_EQ(FramePeriodOf(60), 16666666);
    EXPECT_EQ(FramePeriodOf(75), 13333333);
    EXPECT_EQ(FramePeriodOf(0), 16666666);
    EXPECT_EQ(FramePeriodOf(-1), 16666666);
}

TEST(FramePacer, NextFrameKeepsTheRateAndStartsAfreshWhenAPeriodBehind) {
    struct Case {
        std::int64_t due, now, expected;
    } cases[] = {
        {100 * kMs, 100 * kMs, 116 * kMs}, // on time
        {100 * kMs, 103 * kMs, 116 * kMs}, // a little late: the rate holds
        {100 * kMs, 115 * kMs, 116 * kMs},
        {100 * kMs, 116 * kMs, 132 * kMs}, // a whole period late: from now
        {100 * kMs, 250 * kMs, 266 * kMs}, // slow frames are never made up for
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextFrameDue(c.due, c.now, 16 * kMs), c.expected) << c.now / kMs;
}

// Without a GL context nothing paces the swaps, so the pacer does: a loop that
// asks for frames as fast as it can gets them at the 60 Hz default.
TEST(FramePacer, ALoopThatWaitsAsToldRunsAtTheFrameRate) {
    cFramePacer pacer;
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    int waits = 0;
    while (frames < 31) {
        std::int64_t wait = pacer.TimeUntilNextFrame();
        if (wait > 0) {
            EXPECT_LE(wait, FramePeriodOf(0));
            SleepNanoseconds(wait);
            ++waits;
        } else {
            ++frames;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 30 periods after the first frame; a busy machine may add to it.  A
    // sleep that a busy machine stretches past the next frame's time leaves
    // that frame nothing to wait for, so most frames, not all, were waited for.
    EXPECT_GE(seconds, 0.49);
    EXPECT_LT(seconds, 1.5);
    EXPECT_GE(waits, 15);
}
