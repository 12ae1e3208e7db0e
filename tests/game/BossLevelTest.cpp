// A boss level played the way a player starts it: through the menus into a
// level whose boss roams the upper field under its full HUD bar and soon
// fires at the bat; and a boss level left with save and leave comes back
// through Continue after a restart with its boss under the bar it had.
#include "game/harness/GameRun.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

namespace {

// Pixels of a rectangle for which the test holds.
template <class Test> int Count(const Picture& p, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            n += test(p.At(x, y)) ? 1 : 0;
    return n;
}

bool Red(const unsigned char* c) {
    return c[0] > 150 && c[1] < 90 && c[2] < 90;
}

// The sentry's violet hull: red as strong as blue, which the blue night and
// its nebula never are.
bool Violet(const unsigned char* c) {
    return c[0] > 90 && c[0] + 30 >= c[2];
}

// Root mean square of the raw 16-bit stereo 44100 Hz samples from the byte
// offset `from` for `seconds`.
double Rms(const std::string& raw, std::size_t from, double seconds) {
    const std::size_t end =
        std::min(raw.size(), from + static_cast<std::size_t>(seconds * 44100) * 4);
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = from; i + 1 < end; i += 2, ++n) {
        int16_t v;
        std::memcpy(&v, raw.data() + i, 2);
        sum += static_cast<double>(v) * v;
    }
    return n ? std::sqrt(sum / n) : 0.0;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(BossLevelTest, TheBossShowsUnderItsBarAndFiresAtTheBat) {
    // The game's mixer writes what it plays into the recording; the level
    // has no music, so what is heard comes from the play field.
    TempDirectory recordings;
    const std::string recording = recordings.File("audio.raw");
    cGameRun::Options options;
    options.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording};
    cGameRun run(options);
    // The sentry of the main set, alone in its level: it roams and fires
    // rockets.  Two bricks at the sides, out of its way.
    run.WriteFile("data/vantor.lvs",
                  "[levels]\n2\n[delta_level]\n10\n[end]\n"
                  "L=0\nTh=0\nBack=back0\nBoss=0\nbr{\n"
                  "2,1,8.00,30.00,0.00,-1,-1,1\n2,1,92.00,30.00,0.00,-1,-1,1\n}br\n"
                  "L=1\nTh=0\nBack=back0\nbr{\n2,1,50.00,80.00,0.00,-1,-1,1\n}br\n");
    run.WriteFile("data/sys.dat", "[info]\naccelerate_warning=1\nneed_shots=1\n");
    const pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine("MAIN: Starting Main Loop"));
    Wait(1.0);
    auto click = [&](int x, int y) {
        run.Command("xdotool mousemove " + std::to_string(GameView().ScreenX(x)) + " " +
                    std::to_string(GameView().ScreenY(y)) + " click 1");
        Wait(0.8);
    };
    // New game, a name, the main set, its first cell.
    click(258, 543);
    run.TypeName("Tester");
    Wait(0.3);
    click(713, 328);
    click(544, 357);
    if (!run.WaitForLogLine("GAME: Load level finished - ok", std::chrono::seconds(10))) {
        for (const std::string& line : run.LogLines())
            std::printf("%s\n", line.c_str());
        FAIL() << "the level did not load";
    }
    const std::size_t loaded = ReadAll(recording).size();
    Wait(2.0);

    const Picture shot = run.Shot("boss-level");
    ASSERT_FALSE(shot.rgb.empty());
    // The HUD bar of the boss at the top of the screen, full: red from end
    // to end.
    const int barTop = GameView().ScreenY(663), barBottom = GameView().ScreenY(633);
    EXPECT_GT(Count(shot, GameView().ScreenX(300), barTop + 4, GameView().ScreenX(720),
                    barBottom - 4, Red),
              4000)
        << "no full boss bar";
    // The boss: a large violet body in the upper field, inside the walls,
    // between the bar and the bricks.
    EXPECT_GT(Count(shot, 320, 200, 705, 380, Violet), 400) << "no boss in the upper field";

    // The first rocket comes some seconds after the level-start wait: the
    // field is quiet before it and loud after it.
    Wait(7.0);
    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
    const std::string raw = ReadAll(recording);
    ASSERT_GT(raw.size(), loaded + 8u * 44100 * 4);
    const double quiet = Rms(raw, loaded, 2.5);
    const double later = Rms(raw, loaded + 3u * 44100 * 4, 6.0);
    EXPECT_LT(quiet, 100.0) << "sound before the boss fired";
    EXPECT_GT(later, 300.0) << "the boss did not fire";
}

TEST(BossLevelTest, ASavedBossComesBackUnderItsBarAfterARestart) {
    cGameRun run;
    // The sentry with half its life left, as a saved game would have it.
    run.WriteFile("data/vantor.lvs",
                  "[levels]\n2\n[delta_level]\n10\n[end]\n"
                  "L=0\nTh=0\nBack=back0\nBoss=0\nBLife=8\nBInitLife=16\nbr{\n"
                  "2,1,8.00,30.00,0.00,-1,-1,1\n2,1,92.00,30.00,0.00,-1,-1,1\n}br\n"
                  "L=1\nTh=0\nBack=back0\nbr{\n2,1,50.00,80.00,0.00,-1,-1,1\n}br\n");
    run.WriteFile("data/sys.dat", "[info]\naccelerate_warning=1\nneed_shots=1\n");
    auto click = [&](int x, int y) {
        run.Command("xdotool mousemove " + std::to_string(GameView().ScreenX(x)) + " " +
                    std::to_string(GameView().ScreenY(y)) + " click 1");
        Wait(0.8);
    };
    auto start = [&] {
        // The log of an earlier run would answer the waits of this one.
        std::remove(run.PathOf("glimbar.log").c_str());
        const pid_t pid = run.Start();
        EXPECT_TRUE(run.WaitForLogLine("MAIN: Starting Main Loop"));
        Wait(1.0);
        return pid;
    };
    auto stop = [&](pid_t pid) {
        run.Signal(pid, SIGTERM);
        EXPECT_NE(run.WaitForExit(pid), -1);
    };
    // Red pixels of the left and the right half of the boss bar.
    auto bar = [&](const std::string& name) {
        const Picture shot = run.Shot("boss-" + name);
        const int top = GameView().ScreenY(663) + 4, bottom = GameView().ScreenY(633) - 4;
        return std::make_pair(
            Count(shot, GameView().ScreenX(300), top, GameView().ScreenX(500), bottom, Red),
            Count(shot, GameView().ScreenX(525), top, GameView().ScreenX(720), bottom, Red));
    };

    pid_t game = start();
    click(258, 543);
    run.TypeName("Tester");
    Wait(0.3);
    click(713, 328);
    click(544, 357);
    ASSERT_TRUE(run.WaitForLogLine("GAME: Load level finished - ok", std::chrono::seconds(10)));
    Wait(1.0);
    const auto played = bar("played");
    EXPECT_GT(played.first, 2000) << "no half bar";
    EXPECT_LT(played.second, 200) << "the bar is not half full";
    // Save and leave, before the ball leaves the bat or the boss fires.
    run.PressKey(run.FindWindow("Glimbar"), "Escape");
    Wait(0.8);
    click(258, 543 - 64 * 4);
    stop(game);
    const std::string save = run.ReadFile("data/save/autosave.dat");
    EXPECT_NE(save.find("\nBoss=0\nBLife=8\nBInitLife=16\n"), std::string::npos) << save;

    // A new run: Continue brings the boss back under the same bar.
    game = start();
    click(258, 543 - 64);
    ASSERT_TRUE(run.WaitForLogLine("GAME: Load level finished - ok", std::chrono::seconds(10)))
        << "Continue loaded nothing";
    Wait(1.0);
    const Picture shot = run.Shot("boss-continued");
    ASSERT_FALSE(shot.rgb.empty());
    EXPECT_GT(Count(shot, 320, 200, 705, 380, Violet), 400) << "no boss in the upper field";
    const auto continued = bar("continued-bar");
    EXPECT_NEAR(continued.first, played.first, played.first / 10) << "the bar's life differs";
    EXPECT_LT(continued.second, 200) << "the bar is fuller than saved";
    EXPECT_TRUE(run.IsRunning(game));
    stop(game);
}

} // namespace
