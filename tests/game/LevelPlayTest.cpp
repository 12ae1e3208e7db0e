// Levels played the way a player plays them: started through the menus, the
// bat steered with the mouse, the ball served with a click, a level cleared
// into the next one, and a game lost back to the start menu.
#include "game/harness/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Played in each display mode the settings file can choose; points, lengths
// and areas are given in the virtual 1024 x 768 space of the GUI.
class LevelPlayTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { view = GameView::ForResolution(GetParam()); }
    // Mean x of the warm pixels of the bat's row (inside the field), or -1
    // when there are none.
    double BatX(const Picture& p) const {
        double sum = 0.0;
        int n = 0;
        for (int y = view.ScreenY(56); y <= view.ScreenY(24); ++y) {
            for (int x = view.ScreenX(113); x <= view.ScreenX(919); ++x) {
                if (IsWarm(p.At(x, y))) {
                    sum += x;
                    ++n;
                }
            }
        }
        return n > view.ScreenArea(33) ? sum / n : -1.0;
    }
    // How long the bat holds a ball before it lets it go on its own.
    bool SetStickTime(cGameRun& run, const std::string& seconds) {
        std::string settings = run.ReadFile("glimbar.set");
        const std::string line = "\ntime_stick=3\n";
        const std::size_t at = settings.find(line);
        if (at == std::string::npos)
            return false;
        settings.replace(at, line.size(), "\ntime_stick=" + seconds + "\n");
        run.WriteFile("glimbar.set", settings);
        return true;
    }

    GameView view;
};

TEST_P(LevelPlayTest, FirstLevelOfTheMainSetSteeredAndServed) {
    cGameRun run;
    run.SetResolution(GetParam());
    // The bat would let the ball go on its own after three seconds: here only
    // the click may serve.
    ASSERT_TRUE(SetStickTime(run, "60"));
    pid_t game = -1;
    ASSERT_TRUE(run.StartFirstLevel(game));
    Wait(0.3);
    const Picture start = run.Shot("start");
    const double startX = BatX(start);
    EXPECT_NEAR(startX, 512.0, 6.0) << "the bat waits in the middle";

    // The mouse steers the bat to the left; the held ball goes with it.
    run.MoveMouseBy(-150);
    Wait(0.8);
    const Picture moved = run.Shot("moved");
    const double movedX = BatX(moved);
    EXPECT_LT(movedX, startX - view.ScreenLength(51)) << "the bat did not follow the mouse";
    const int bx = static_cast<int>(movedX);
    EXPECT_GT(BrightPixels(moved, bx - view.ScreenLength(15), view.ScreenY(88),
                           bx + view.ScreenLength(15), view.ScreenY(60), kLitWhite),
              view.ScreenArea(16))
        << "no ball on the bat";

    // A click serves: the ball leaves the bat (a lost ball would come back
    // only later) while the wall of bricks still stands at the top.
    run.Command("xdotool click 1");
    Wait(0.5);
    const Picture served = run.Shot("served");
    EXPECT_LT(BrightPixels(served, bx - view.ScreenLength(15), view.ScreenY(88),
                           bx + view.ScreenLength(15), view.ScreenY(60), kLitWhite),
              3)
        << "the ball is still held";
    EXPECT_GT(WarmPixels(served, view.ScreenX(241), view.ScreenY(613), view.ScreenX(791),
                         view.ScreenY(492)),
              view.ScreenArea(32768))
        << "the bricks are not drawn";
    run.Stop(game);
}

TEST_P(LevelPlayTest, ClearedLevelLeadsToTheNextOne) {
    cGameRun run;
    run.SetResolution(GetParam());
    // One brick on the line a serve from the middle of the bat flies along,
    // then a second level.
    run.WriteFile("data/vantor.lvs", "[levels]\n2\n[delta_level]\n10\n[end]\n" +
                                         Level(0, {{74, 60}}) + Level(1, {{20, 80}, {80, 80}}));
    pid_t game = -1;
    ASSERT_TRUE(run.StartFirstLevel(game));
    Wait(0.3);
    run.Command("xdotool click 1");
    ASSERT_TRUE(run.WaitForLogLine("GAME: Load level 1 started  - ok", std::chrono::seconds(20)))
        << "the level was not won";
    // The first level's own line is there already: wait for the second.
    ASSERT_TRUE(run.WaitForLogLine("GAME: Load level finished - ok", std::chrono::seconds(20), 2));
    const auto lines = run.LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GAME: Load level finished - ok"), 2);
    Wait(1.0);
    // The second level's two bricks stand in the field, and the game goes on.
    const Picture next = run.Shot("next-level");
    EXPECT_GT(WarmPixels(next, view.ScreenX(215), view.ScreenY(620), view.ScreenX(394),
                         view.ScreenY(543)),
              view.ScreenArea(492))
        << "left brick of level 2";
    EXPECT_GT(WarmPixels(next, view.ScreenX(625), view.ScreenY(620), view.ScreenX(804),
                         view.ScreenY(543)),
              view.ScreenArea(492))
        << "right brick of level 2";
    EXPECT_NEAR(BatX(next), 512.0, 6.0);
    EXPECT_TRUE(run.IsRunning(game));
    run.Stop(game);
}

TEST_P(LevelPlayTest, LostBallsEndTheGameInTheStartMenu) {
    cGameRun run;
    run.SetResolution(GetParam());
    run.WriteFile("data/vantor.lvs", "[levels]\n2\n[delta_level]\n10\n[end]\n" +
                                         Level(0, {{10, 90}}) + Level(1, {{50, 90}}));
    // Each ball given back after a loss leaves the bat soon on its own.
    ASSERT_TRUE(SetStickTime(run, "0.5"));
    pid_t game = -1;
    ASSERT_TRUE(run.StartFirstLevel(game));
    Wait(0.3);
    // Serve, then take the bat to the far left, out of the ball's way; each
    // lost ball comes back on the bat and goes again.
    const Picture before = run.Shot("before");
    run.Command("xdotool click 1");
    // On a machine busy with other games a hand's sweep may be taken as a
    // shorter one; the hand then sweeps on, as a player would.
    Picture away;
    for (int sweep = 0; sweep < 3; ++sweep) {
        run.MoveMouseBy(-300);
        Wait(0.8);
        away = run.Shot("away");
        if (BatX(away) >= 0.0 && BatX(away) < BatX(before) - view.ScreenLength(128))
            break;
    }
    EXPECT_LT(BatX(away), BatX(before) - view.ScreenLength(128))
        << "the bat did not follow the mouse";
    bool menu = false;
    for (int i = 0; i < 25 && !menu; ++i) {
        run.Command("xdotool click 1");
        Wait(1.0);
        const Picture now = run.Shot("over");
        // The start menu is back: its New game button lit, no bat row.
        menu = BatX(now) < 0.0 &&
               BrightPixels(now, view.ScreenX(180), view.ScreenY(560), view.ScreenX(340),
                            view.ScreenY(525), kLitWhite) > view.ScreenArea(49);
    }
    EXPECT_TRUE(menu) << "no game over";
    EXPECT_TRUE(run.IsRunning(game));
    run.Stop(game);
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelPlayTest, ::testing::Values(1, 2, 3));

} // namespace
