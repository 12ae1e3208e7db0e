// A weapon prize played the way a player plays it: the served ball breaks
// the brick that holds the machine gun, the bat is steered under the falling
// capsule, the HUD shows the gun with its bullets, and fire breaks a brick.
#include "game/harness/GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

namespace {

// Whether the picture is a whole 1024x768 screen.
bool Whole(const Picture& p) {
    return p.width == 1024 && p.height == 768;
}

// Warm pixels of a rectangle; -1 when the picture is not the whole screen.
int ScreenWarmPixels(const Picture& p, int x0, int y0, int x1, int y1) {
    return Whole(p) ? WarmPixels(p, x0, y0, x1, y1) : -1;
}

// Mean x of the warm pixels of the bat's row (its orange ends), or -1.
double BatX(const Picture& p) {
    if (!Whole(p))
        return -1.0;
    double sum = 0.0;
    int n = 0;
    for (int y = 640; y <= 665; ++y) {
        for (int x = 200; x <= 830; ++x) {
            if (IsWarm(p.At(x, y))) {
                sum += x;
                ++n;
            }
        }
    }
    return n > 20 ? sum / n : -1.0;
}

// Screen rectangles of the 800x600 window centred on the 1024x768 screen.
// The first HUD prize slot, top left.
constexpr int kSlotX0 = 120, kSlotY0 = 192, kSlotX1 = 167, kSlotY1 = 239;
// The brick the bullets are aimed at, a little right of the middle.
constexpr int kTargetX0 = 500, kTargetY0 = 360, kTargetX1 = 570, kTargetY1 = 420;
// Where the bat waits for the capsule (screen x of its middle).
constexpr double kCatchX = 574.0;

TEST(WeaponPlayTest, ACaughtGunShowsItsBulletsAndFireBreaksABrick) {
    cGameRun run;
    // A low brick on the serve line holds the gun and lets a second ball go
    // on up the line, which keeps the level in play while the first ball is
    // lost.  The capsule drifts right as it falls; the target brick stands
    // above where the bat's left muzzle will be, off both balls' ways, and a
    // last brick far to the left keeps the level going.
    run.WriteFile("data/vantor.lvs", "[levels]\n2\n[delta_level]\n10\n[end]\n"
                                     "L=0\nTh=0\nBack=back0\nbr{\n"
                                     "2,8,57.00,2.00,0.00,4,-1,1\n"
                                     "2,1,54.00,40.00,0.00,-1,-1,1\n"
                                     "2,1,10.00,90.00,0.00,-1,-1,1\n"
                                     "}br\nL=1\nTh=0\nBack=back0\nbr{\n"
                                     "2,1,50.00,90.00,0.00,-1,-1,1\n}br\n");
    // Only the click serves, and the balls fly slower than usual, so that
    // the slow screenshots of a busy machine come while a ball is in play.
    std::string settings = run.ReadFile("glimbar.set");
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\ntime_stick=3\n", "\ntime_stick=60\n"},
          {"\nstart_vel=10 20 30\n", "\nstart_vel=10 14 30\n"}}) {
        ASSERT_NE(settings.find(from), std::string::npos) << from;
        settings.replace(settings.find(from), from.size(), to);
    }
    run.WriteFile("glimbar.set", settings);
    run.WriteFile("data/sys.dat", "[info]\naccelerate_warning=1\nneed_shots=1\n");
    const pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine("MAIN: Starting Main Loop"));
    Wait(1.0);
    // New game, a name, the main set, its first level (as a player clicks).
    run.Command("xdotool mousemove 313 260 click 1");
    Wait(0.8);
    run.TypeName("Tester");
    Wait(0.3);
    run.Command("xdotool mousemove 669 428 click 1");
    Wait(0.8);
    run.Command("xdotool mousemove 537 406 click 1");
    Wait(0.8);
    ASSERT_TRUE(run.WaitForLogLine("GAME: Load level finished - ok", std::chrono::seconds(10)));
    Wait(0.5);
    const Picture before = run.Shot("before");
    const int targetBefore = ScreenWarmPixels(before, kTargetX0, kTargetY0, kTargetX1, kTargetY1);
    EXPECT_GT(targetBefore, 200) << "the target brick is not drawn";

    // Serve, then steer the bat to the right, where the capsule comes down.
    // Screenshots are slow: only a few are taken before the second ball is
    // lost too, which would end the prize.
    run.Command("xdotool click 1");
    Wait(0.7);
    run.Command("xdotool mousemove_relative -- 45 0");
    // The gun's icon and its 400 bullets appear once the capsule is caught.
    // A busy machine runs the game slower than the clock on the wall: the
    // pictures are taken until they show what is waited for.
    const auto iconShown = [&](const Picture& p) {
        return ChangedPixels(before, p, kSlotX0, kSlotY0, kSlotX1, kSlotY1, 90) > 300;
    };
    Wait(3.0);
    Picture caught = run.Shot("caught");
    for (int i = 0; i < 8 && !iconShown(caught); ++i) {
        Wait(0.5);
        caught = run.Shot("caught");
    }
    EXPECT_NEAR(BatX(caught), kCatchX, 30.0) << "the bat did not follow the mouse";
    EXPECT_TRUE(iconShown(caught)) << "no prize icon in the HUD";
    EXPECT_GT(ScreenWarmPixels(caught, kTargetX0, kTargetY0, kTargetX1, kTargetY1),
              targetBefore / 2)
        << "the target brick broke before the gun fired";

    // Fire: held for a moment, the gun shoots pairs of bullets upward.
    const auto targetBroken = [&](const Picture& p) {
        const int left = ScreenWarmPixels(p, kTargetX0, kTargetY0, kTargetX1, kTargetY1);
        return left >= 0 && left < targetBefore / 4;
    };
    run.Command("xdotool mousedown 1");
    Wait(1.0);
    run.Command("xdotool mouseup 1");
    Wait(0.4);
    Picture fired = run.Shot("fired");
    for (int i = 0; i < 5 && !targetBroken(fired); ++i) {
        Wait(0.3);
        fired = run.Shot("fired");
    }
    EXPECT_TRUE(targetBroken(fired)) << "the bullets did not break the brick";
    // The gun is still armed with what is left of its bullets.
    EXPECT_TRUE(iconShown(fired)) << "the gun's icon went away";
    EXPECT_TRUE(run.IsRunning(game));
    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
}

} // namespace
