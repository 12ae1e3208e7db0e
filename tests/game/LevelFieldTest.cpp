// A level started the way a player starts it (new game, level set, first
// cell) shows its play field in the window: the walls, the bricks where the
// level file puts them, the bat and the ball it holds.
#include "game/harness/GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <string>
#include <thread>

namespace {

struct Point {
    int x = 0, y = 0;
};

// Where a world point appears: the camera stands at (0, 6, -95), pitched by
// -30 degrees about X, with a 45 degree perspective over the window.
Point Project(const GameView& view, float x, float y, float z) {
    const double pitch = -30.0 * M_PI / 180.0;
    const double ey = y * std::cos(pitch) - z * std::sin(pitch) + 6.0;
    const double ez = y * std::sin(pitch) + z * std::cos(pitch) - 95.0;
    const double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
    const double aspect = static_cast<double>(view.width) / view.height;
    const double nx = f / aspect * x / -ez;
    const double ny = f * ey / -ez;
    return {view.x + static_cast<int>((nx + 1.0) / 2.0 * view.width),
            view.y + static_cast<int>((1.0 - (ny + 1.0) / 2.0) * view.height)};
}

// World point of a level record's position in percent of the field.
Point ProjectPercent(const GameView& view, float px, float py) {
    return Project(view, 62.0f * px / 100.0f - 31.0f, 52.0f * py / 100.0f - 27.0f, 0.0f);
}

// The level background is deep blue: red clearly above blue is something
// drawn over it (the red bricks, the bat's orange ends).
bool IsWarm(const Colour& c) {
    return c.r > c.b + 60.0;
}
// The metal of the walls, lit grey-blue: brighter than the night of the
// background, and not the deep blue of its glow.  The walls measure about
// 73..90 bright with blue 40..47 above red; the moving glow of the field
// reaches 59 bright but then with blue 70 above red, its darker parts come
// within 53 of red but stay below 45 bright.
bool IsMetal(const Colour& c) {
    return c.Brightness() > 60.0 && c.b - c.r < 55.0;
}

std::string Describe(const Colour& c, Point at) {
    return "(" + std::to_string(static_cast<int>(c.r)) + "," +
           std::to_string(static_cast<int>(c.g)) + "," + std::to_string(static_cast<int>(c.b)) +
           ") at " + std::to_string(at.x) + "," + std::to_string(at.y);
}

// One red brick (texture 1) at each of these places, in percent.
const float kBricks[][2] = {{20.0f, 80.0f}, {50.0f, 80.0f}, {80.0f, 80.0f}, {35.0f, 60.0f}};

class LevelFieldTest : public ::testing::TestWithParam<int> {};

// In each display mode the settings file can choose.
TEST_P(LevelFieldTest, StartedLevelShowsWallsBricksBatAndBall) {
    const GameView view = GameView::ForResolution(GetParam());
    cGameRun run;
    run.SetResolution(GetParam());
    // The grid lists a group only when a level follows it: a second level,
    // never played here, keeps the first cell on the page.
    std::string list = "[levels]\n2\n[delta_level]\n10\n[end]\nL=0\nTh=0\nBack=back0\nbr{\n";
    for (const auto& brick : kBricks)
        list +=
            "2,1," + std::to_string(brick[0]) + "," + std::to_string(brick[1]) + ",0.00,-1,-1,1\n";
    list += "}br\nL=1\nTh=0\nBack=back0\nbr{\n2,1,50.00,50.00,0.00,-1,-1,1\n}br\n";
    run.WriteFile("data/vantor.lvs", list);
    // The grid's thumbnail directory is made on this first start.
    run.WriteFile("data/sys.dat", "[info]\naccelerate_warning=1\nneed_shots=1\n");
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine("MAIN: Starting Main Loop"));
    Wait(1.0);

    // New game, a name, the main set, its first level.
    auto click = [&](int vx, int vy) {
        run.Command("xdotool mousemove " + std::to_string(view.ScreenX(vx)) + " " +
                    std::to_string(view.ScreenY(vy)) + " click 1");
        Wait(0.8);
    };
    click(258, 543);
    run.TypeName("Tester");
    Wait(0.5);
    click(713, 328);
    click(544, 357);
    ASSERT_TRUE(run.WaitForLogLine("GAME: Load level finished - ok"));
    // Into the level-start wait; the ball stays on the bat.
    Wait(1.0);
    const Picture picture = run.Shot("level-field");
    ASSERT_EQ(picture.width, 1024);

    // Every brick where the file puts it, and the blue background between them.
    for (const auto& brick : kBricks) {
        const Point at = ProjectPercent(view, brick[0], brick[1]);
        const Colour c = MeanOf(picture, at.x, at.y, 3);
        EXPECT_TRUE(IsWarm(c)) << "brick " << Describe(c, at);
    }
    for (const auto& gap : {std::make_pair(35.0f, 80.0f), std::make_pair(65.0f, 80.0f),
                            std::make_pair(65.0f, 60.0f)}) {
        const Point at = ProjectPercent(view, gap.first, gap.second);
        const Colour c = MeanOf(picture, at.x, at.y, 3);
        EXPECT_FALSE(IsWarm(c)) << "gap " << Describe(c, at);
    }

    // The bat in the middle of its row (y -39.5) with its two orange ends,
    // the ball held just above it.
    for (float x : {-2.85f, 2.85f}) {
        const Point at = Project(view, x, -39.5f, 0.0f);
        const Colour c = MeanOf(picture, at.x, at.y, 2);
        EXPECT_TRUE(IsWarm(c)) << "bat end " << Describe(c, at);
    }
    const Point ballAt = Project(view, 0.0f, -37.0f, 0.0f);
    const Colour ball = MeanOf(picture, ballAt.x, ballAt.y, 1);
    EXPECT_GT(ball.Brightness(), 120.0) << "ball " << Describe(ball, ballAt);
    for (float x : {-6.0f, 6.0f}) {
        const Point at = Project(view, x, -37.0f, 0.0f);
        const Colour c = MeanOf(picture, at.x, at.y, 1);
        EXPECT_LT(c.Brightness(), 60.0) << "beside the ball " << Describe(c, at);
    }

    // The side walls run the height of the field just outside x = +-31;
    // inside them lies the open field.
    for (float y : {-30.0f, -10.0f, 10.0f}) {
        for (float x : {-32.5f, 32.5f}) {
            const Point at = Project(view, x, y, 1.0f);
            const Colour c = MeanOf(picture, at.x, at.y, 1);
            EXPECT_TRUE(IsMetal(c)) << "wall " << Describe(c, at);
            const Point inside = Project(view, x * 0.8f, y, 0.0f);
            const Colour field = MeanOf(picture, inside.x, inside.y, 1);
            EXPECT_FALSE(IsMetal(field)) << "field " << Describe(field, inside);
        }
    }

    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelFieldTest, ::testing::Values(1, 2, 3));

} // namespace
