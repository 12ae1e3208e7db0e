#include "game/harness/GameRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <string>

namespace {

// Mean colour of a square of the picture.
struct Colour {
    double r = 0, g = 0, b = 0;
    double Brightness() const { return (r + g + b) / 3.0; }
};

Colour MeanOf(const Picture& picture, int cx, int cy, int half) {
    Colour c;
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y) {
        for (int x = cx - half; x <= cx + half; ++x) {
            const unsigned char* p = picture.At(x, y);
            c.r += p[0];
            c.g += p[1];
            c.b += p[2];
            ++n;
        }
    }
    c.r /= n;
    c.g /= n;
    c.b /= n;
    return c;
}

class MainMenuTest : public ::testing::TestWithParam<int> {};

// In each display mode the settings file can choose.
TEST_P(MainMenuTest, AppearsAtStartWithItsButtonsAndPicture) {
    const GameView view = GameView::ForResolution(GetParam());
    cGameRun run;
    run.SetResolution(GetParam());
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine("MAIN: Starting Main Loop"));
    // A few frames, so the menu is certainly drawn.
    run.Command("sleep 1");
    const std::string shot = cGameRun::ShotPath("main-menu-" + std::to_string(GetParam()));
    ASSERT_TRUE(run.Screenshot(shot));
    Picture picture;
    ASSERT_TRUE(picture.Load(shot));
    ASSERT_EQ(picture.width, 1024);

    // The menu background fills the window: nowhere the black of a cleared
    // frame at the corners of the window.
    const int left = view.x + 8, right = view.x + view.width - 9;
    const int top = view.y + 8, bottom = view.y + view.height - 9;
    for (const auto& corner : {std::make_pair(left, top), std::make_pair(right, top),
                               std::make_pair(left, bottom), std::make_pair(right, bottom)}) {
        const Colour c = MeanOf(picture, corner.first, corner.second, 4);
        EXPECT_GT(c.r + c.g + c.b, 20.0) << corner.first << "," << corner.second;
    }

    // Button column: each of the six buttons (138..378 wide, 34 high, from
    // y 526 down in steps of 64) carries a drawn caption, so its middle row
    // differs from the plain strip between two buttons.
    int contrasted = 0;
    for (int k = 0; k < 6; ++k) {
        const int centreY = 526 - 64 * k + 17;
        const Colour button = MeanOf(picture, view.ScreenX(258), view.ScreenY(centreY), 6);
        const Colour gap = MeanOf(picture, view.ScreenX(258), view.ScreenY(centreY - 32), 2);
        if (std::abs(button.Brightness() - gap.Brightness()) > 8.0)
            ++contrasted;
    }
    EXPECT_EQ(contrasted, 6);

    // Continue has no save to load: drawn in its disabled row, darker than
    // New game above it.
    const Colour newGame = MeanOf(picture, view.ScreenX(258), view.ScreenY(543), 10);
    const Colour resume = MeanOf(picture, view.ScreenX(258), view.ScreenY(479), 10);
    EXPECT_GT(newGame.b, resume.b);

    // No picture of the interface is missing.
    for (const std::string& line : run.LogLines())
        EXPECT_EQ(line.find("GUI: image"), std::string::npos) << line;

    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
}

INSTANTIATE_TEST_SUITE_P(Modes, MainMenuTest, ::testing::Values(1, 2, 3));

} // namespace
