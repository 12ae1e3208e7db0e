/*
 * Starts the game with its driver warning left on and answers the box through simulated input,
 * once with Escape and once with its left button. The log shows when the main loop is reached, and
 * sys.dat shows whether the choice was stored.
 */
#include "game/harness/GameRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

const char kMainLoop[] = "MAIN: Starting Main Loop";
// Has no accelerate_warning entry, so a stored choice shows up as a new line.
const char kSysDat[] = "; Vantor ini-file\n; test\n\n[info]\nneed_shots=0\n";

cGameRun::Options WithWarning() {
    cGameRun::Options options;
    options.suppressDriverWarning = false;
    return options;
}

// The software renderer of the test server counts as unaccelerated.
TEST(DriverWarningTest, ShownUntilClosedAndThenTheGameGoesOn) {
    cGameRun run(WithWarning());
    run.WriteFile("data/sys.dat", kSysDat);
    pid_t game = run.Start();
    std::string box = run.WaitForWindow("Warning");
    ASSERT_NE(box, "") << "no warning";
    // The open box must hold the main loop back, so here the wait has to run out.
    EXPECT_FALSE(run.WaitForLogLine(kMainLoop, std::chrono::milliseconds(300)));

    run.PressKey(box, "Escape");
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop));
    // Closed without the tick: the choice is not stored.
    EXPECT_EQ(run.ReadFile("data/sys.dat"), kSysDat);
    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
}

TEST(DriverWarningTest, DontShowAgainIsStoredAndHonoured) {
    cGameRun run(WithWarning());
    run.WriteFile("data/sys.dat", kSysDat);
    pid_t game = run.Start();
    std::string box = run.WaitForWindow("Warning");
    ASSERT_NE(box, "") << "no warning";
    // "Don't show this dialog" is the left one of the box's two buttons.
    run.Command("xdotool mousemove --window " + box + " 191 101");
    run.Command("xdotool mousedown 1");
    usleep(100000);
    run.Command("xdotool mouseup 1");
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop));
    std::string stored = run.ReadFile("data/sys.dat");
    EXPECT_NE(stored.find("accelerate_warning=1\n"), std::string::npos) << stored;
    // Storing the choice must keep the settings already there.
    EXPECT_NE(stored.find("need_shots=0\n"), std::string::npos) << stored;
    run.Signal(game, SIGTERM);
    ASSERT_NE(run.WaitForExit(game), -1);

    // The first run's main loop line would otherwise satisfy the next wait before the second run
    // got that far.
    std::remove(run.PathOf("glimbar.log").c_str());
    pid_t again = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop));
    EXPECT_EQ(run.FindWindow("Warning"), "");
    run.Signal(again, SIGTERM);
    EXPECT_NE(run.WaitForExit(again), -1);
}

} // namespace
