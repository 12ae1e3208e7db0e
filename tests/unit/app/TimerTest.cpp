#include "app/Timer.h"
#include "support/FakeClock.h"

#include "app/TimedCall.h"
#include "app/Timing.h"
#include "platform/Counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A counter that moves only when the test says so, in nanoseconds.

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFakeClock(5000000000LL); // the counter's own origin lies well before Start
        timer.Start();
    }

    static void Advance(double seconds) {
        FakeClock() += static_cast<std::int64_t>(std::llround(seconds * 1e9));
    }
    // What the frame tick does at the start of every frame.
    int Frame(double seconds) {
        Advance(seconds);
        timer.Update();
        return timer.GetDeltaMs();
    }

    cTimer timer;
};

} // namespace

TEST_F(TimerTest, OneValuePerFrame) {
    Advance(1.5);
    timer.Update();
    float first = timer.GetTime();
    Advance(0.004);
    EXPECT_EQ(timer.GetTime(), first);
    EXPECT_FLOAT_EQ(first, 1.5f);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetTime(), 1.504f);
}

TEST_F(TimerTest, DeltasAddUpToTheClockAtAnyFrameRate) {
    struct Case {
        double frameSeconds;
        int frames;
    };
    // 2500 frames per second gave 0 ms every frame when the fraction was
    // thrown away; uneven frames lost up to a millisecond each.
    const Case cases[] = {{0.0004, 2500}, {0.0166667, 600}, {0.0013, 1000}, {0.25, 40}};
    for (const Case& c : cases) {
        timer.Start();
        long long total = 0;
        int nonZero = 0;
        for (int i = 0; i < c.frames; ++i) {
            int ms = Frame(c.frameSeconds);
            EXPECT_GE(ms, 0);
            total += ms;
            nonZero += ms != 0;
        }
        double clockMs = static_cast<double>(timer.GetTime()) * 1000.0;
        EXPECT_LE(std::fabs(static_cast<double>(total) - clockMs), 1.0) << c.frameSeconds;
        EXPECT_GT(nonZero, 0) << c.frameSeconds;
    }
}

TEST_F(TimerTest, PauseSetsTheClockBackByThePausedInterval) {
    cTimedCallList calls;
    int fired = 0;
    struct Target {
        int* count;
        void Fire() { ++*count; }
    } target{&fired};

    Frame(20.0);
    timer.Pause();
    float pausedAt = 20.0f;
    calls.AddCall0(pausedAt + 2.0f, &target, &Target::Fire);
    // The clock runs on while the menu is shown.
    Advance(10.0);
    timer.Update();
    float beforeResume = timer.GetTime();
    EXPECT_FLOAT_EQ(beforeResume, 30.0f);
    timer.GetDeltaMs();

    timer.Resume();
    timer.Update();
    EXPECT_NEAR(beforeResume - timer.GetTime(), 10.0f, 1e-3f);
    EXPECT_EQ(timer.GetDeltaMs(), 0);

    // The call due 2 s after the pause began fires 2 s after the resume.
    int ms = Frame(1.95);
    calls.Run(timer.GetTime());
    EXPECT_EQ(fired, 0);
    ms += Frame(0.05);
    EXPECT_NEAR(ms, 2000, 1);
    calls.Run(timer.GetTime());
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, APauseWithoutAFrameInItGivesTheNextFrameOnlyItsOwnTime) {
    Frame(20.0);
    // Paused and resumed between two frames, 3 s apart on the counter.
    timer.Pause();
    Advance(3.0);
    timer.Resume();
    EXPECT_EQ(Frame(0.25), 250);
    EXPECT_NEAR(timer.GetTime(), 20.25f, 1e-3f);
}

TEST_F(TimerTest, SecondPauseKeepsTheFirstStartAndResumeWithoutPauseDoesNothing) {
    Frame(5.0);
    timer.Resume();
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetTime(), 5.0f);

    timer.Pause();
    Advance(3.0);
    timer.Pause();
    Advance(4.0);
    timer.Resume();
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetTime(), 5.0f);
}

TEST(Timing, HandsOutFreeSlotsFirst) {
    cTiming timing;
    EXPECT_EQ(timing.AddTimer(), 0);
    EXPECT_EQ(timing.AddTimer(), 1);
    EXPECT_EQ(timing.AddTimer(), 2);
    timing.Update(0.5f);
    timing.FreeTimer(1);
    timing.Update(2.5f);
    // [3.0, free, 3.0]: the free slot is taken again and starts at 0.
    EXPECT_EQ(timing.AddTimer(), 1);
    EXPECT_EQ(timing.GetTimer(0), 3.0f);
    EXPECT_EQ(timing.GetTimer(1), 0.0f);
    EXPECT_EQ(timing.GetTimer(2), 3.0f);
    EXPECT_EQ(timing.AddTimer(), 3);
}

TEST(Timing, FreeSlotsStandStillAndBadIndexesAreIgnored) {
    cTiming timing;
    timing.AddTimer();
    timing.AddTimer();
    timing.FreeTimer(0);
    timing.Update(1.25f);
    EXPECT_EQ(timing.GetTimer(0), -1.0f);
    EXPECT_EQ(timing.GetTimer(1), 1.25f);
    for (int bad : {-1, 2, 100}) {
        EXPECT_EQ(timing.GetTimer(bad), -1.0f) << bad;
        timing.ResetTimer(bad);
        timing.FreeTimer(bad);
    }
    EXPECT_EQ(timing.GetTimer(0), -1.0f);
    EXPECT_EQ(timing.GetTimer(1), 1.25f);
    timing.ResetTimer(1);
    EXPECT_EQ(timing.GetTimer(1), 0.0f);
}
