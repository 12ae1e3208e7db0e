// A player's way through the menus: the main menu with its music, a button
// under the pointer and pressed, the new-game dialog with a typed name, the
// level set and a grid page, a level started with its head-up display, the
// in-game menu opened and closed with Esc and the right button, and the score
// of a broken brick in the head-up display.
#include "game/harness/GameRun.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

// Run in each display mode the settings file can choose; points are given
// in the virtual 1024 x 768 space of the GUI.
class MenuFlowTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { view = GameView::ForResolution(GetParam()); }
    void Click(cGameRun& run, int virtualX, int virtualY, const char* button = "1") {
        run.Command("xdotool mousemove " + std::to_string(view.ScreenX(virtualX)) + " " +
                    std::to_string(view.ScreenY(virtualY)) + " click " + button);
        Wait(0.8);
    }

    GameView view;
};

TEST_P(MenuFlowTest, FromTheMainMenuIntoALevelAndThroughTheInGameMenu) {
    TempDirectory recordings;
    const std::string recording = recordings.File("audio.raw");
    cGameRun::Options options;
    options.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording};
    cGameRun run(options);
    run.SetResolution(GetParam());
    // The level thumbnails are "rebuilt" on this first start.
    run.WriteFile("data/sys.dat", "[info]\naccelerate_warning=1\nneed_shots=1\n");
    // A main set of twelve one-level groups (two grid pages), each level a
    // wall of bricks right above the bat, so that the first serve breaks one.
    std::string wall;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 10; ++column)
            wall += "2,1," + std::to_string(5 + 10 * column) + ".00," +
                    std::to_string(40 + 6 * row) + ".00,0.00,-1,-1,1\n";
    }
    std::string list = "[levels]\n12\n[delta_level]\n1\n[end]\n";
    for (int level = 0; level < 12; ++level)
        list += "L=" + std::to_string(level) + "\nTh=0\nMus=music001\nBack=back0\nbr{\n" + wall +
                "}br\n";
    run.WriteFile("data/vantor.lvs", list);
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine("MAIN: Starting Main Loop"));
    Wait(1.5);

    // The start menu, then New game under the pointer and pressed: each look
    // has its own image.  Points: New game's centre (258, 543) and a spot of
    // the picture beside the menu (713, 400).
    const Picture menu = run.Shot("menu");
    run.Command("xdotool mousemove " + std::to_string(view.ScreenX(258)) + " " +
                std::to_string(view.ScreenY(543)));
    Wait(1.0);
    const Picture hover = run.Shot("hover");
    run.Command("xdotool mousedown 1");
    Wait(1.0);
    const Picture pressed = run.Shot("pressed");
    const int bx = view.ScreenX(200), by = view.ScreenY(543);
    EXPECT_GT(Difference(menu, hover, bx, by, 4), 10.0);
    EXPECT_GT(Difference(hover, pressed, bx, by, 4), 10.0);
    EXPECT_GT(Difference(menu, pressed, bx, by, 4), 10.0);

    // The release opens the new-game dialog where the picture was; the
    // pressed look stays on New game while its page is open.
    run.Command("xdotool mouseup 1");
    Wait(0.8);
    const Picture dialog = run.Shot("dialog");
    EXPECT_GT(Difference(menu, dialog, view.ScreenX(713), view.ScreenY(400), 10), 10.0);
    EXPECT_LT(Difference(pressed, dialog, bx, by, 4), 10.0);

    // The name field has the keys: the settings' "Player1" is erased and a
    // typed name appears in it.
    const int nameX0 = view.ScreenX(690), nameX1 = view.ScreenX(855);
    const int nameY0 = view.ScreenY(550), nameY1 = view.ScreenY(525);
    EXPECT_GT(BrightPixels(dialog, nameX0, nameY0, nameX1, nameY1), view.ScreenArea(49));
    run.Command("xdotool key --delay 60 BackSpace BackSpace BackSpace BackSpace BackSpace "
                "BackSpace BackSpace BackSpace");
    Wait(0.5);
    const Picture cleared = run.Shot("cleared");
    const int before = BrightPixels(cleared, nameX0, nameY0, nameX1, nameY1);
    EXPECT_LT(before, view.ScreenArea(49));
    run.Command("xdotool type --delay 60 Tester");
    Wait(0.5);
    const Picture typed = run.Shot("typed");
    EXPECT_GT(BrightPixels(typed, nameX0, nameY0, nameX1, nameY1), before + view.ScreenArea(49));

    // The main set's button (713, 328) gives its grid; the next page shows
    // other cells, the previous page the first ones again.
    Click(run, 713, 328);
    const Picture grid = run.Shot("grid");
    // The first cell spans (491, 307)-(597, 407), the second starts 111
    // further right; each has its level range printed at its bottom right
    // (the first cell pulses: it holds the level last played).
    EXPECT_GT(Difference(typed, grid, view.ScreenX(544), view.ScreenY(357), 12), 10.0);
    const int rangeX = view.ScreenX(680), rangeY = view.ScreenY(328);
    Click(run, 945, 305); // next page
    const Picture page2 = run.Shot("page2");
    EXPECT_GT(Difference(grid, page2, rangeX, rangeY, 6), 5.0);
    Click(run, 476, 305); // previous page
    const Picture page1 = run.Shot("page1");
    EXPECT_LT(Difference(grid, page1, rangeX, rangeY, 6), 5.0);

    // The first cell starts the game at level 1 with the typed name.
    Click(run, 544, 357);
    ASSERT_TRUE(run.WaitForLogLine("GAME: Load level finished - ok"));
    Wait(2.0);
    const Picture play = run.Shot("play");
    // The head-up display: the name and score in the player's frame (78,
    // 703 and 693) and "LEVEL 1" at the top (512, 693).
    EXPECT_GT(BrightPixels(play, view.ScreenX(33), view.ScreenY(734), view.ScreenX(123),
                           view.ScreenY(714)),
              view.ScreenArea(49));
    EXPECT_GT(BrightPixels(play, view.ScreenX(60), view.ScreenY(703), view.ScreenX(96),
                           view.ScreenY(684)),
              view.ScreenArea(16));
    EXPECT_GT(BrightPixels(play, view.ScreenX(440), view.ScreenY(710), view.ScreenX(584),
                           view.ScreenY(676)),
              view.ScreenArea(164));
    // The menu is gone.
    EXPECT_GT(Difference(menu, play, view.ScreenX(258), view.ScreenY(479), 8), 10.0);

    // Esc opens the in-game menu (its own button rows) over the paused
    // level; Esc again resumes play.
    run.Command("xdotool key Escape");
    Wait(0.8);
    const Picture inGame = run.Shot("in-game-menu");
    EXPECT_LT(Difference(menu, inGame, view.ScreenX(150), view.ScreenY(700), 8),
              10.0); // background
    EXPECT_GT(Difference(menu, inGame, view.ScreenX(258), view.ScreenY(543), 6),
              10.0); // Resume row
    run.Command("xdotool key Escape");
    Wait(0.8);
    const Picture resumed = run.Shot("resumed");
    EXPECT_GT(Difference(inGame, resumed, view.ScreenX(150), view.ScreenY(700), 8), 10.0);
    EXPECT_GT(BrightPixels(resumed, view.ScreenX(440), view.ScreenY(710), view.ScreenX(584),
                           view.ScreenY(676)),
              view.ScreenArea(164));

    // The right button does the same.
    Click(run, 700, 300, "3");
    const Picture rightMenu = run.Shot("right-menu");
    EXPECT_LT(Difference(inGame, rightMenu, view.ScreenX(258), view.ScreenY(543), 6), 10.0);
    Click(run, 700, 300, "3");
    const Picture rightResumed = run.Shot("right-resumed");
    EXPECT_GT(Difference(inGame, rightResumed, view.ScreenX(150), view.ScreenY(700), 8), 10.0);

    // A click serves the ball; the score in the HUD goes up once it breaks a
    // brick of the wall.
    // The score digits sit around (78, 693) in the player's frame.
    const int scoreX = view.ScreenX(78), scoreY = view.ScreenY(693);
    Click(run, 512, 300);
    bool scored = false;
    for (int i = 0; i < 20 && !scored; ++i) {
        Wait(0.5);
        const Picture now = run.Shot("score");
        scored = Difference(rightResumed, now, scoreX, scoreY, 8) > 10.0;
    }
    EXPECT_TRUE(scored);

    // A few seconds into play the level title has gone, and the robots'
    // hatch under it is seen.
    Wait(3.0);
    const Picture later = run.Shot("title-gone");
    EXPECT_LT(BrightPixels(later, view.ScreenX(440), view.ScreenY(710), view.ScreenX(584),
                           view.ScreenY(676)),
              view.ScreenArea(66));

    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);

    // The menu music played from the start.
    std::ifstream in(recording, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(raw.size(), 3u * 44100 * 4);
    EXPECT_GT(RecordingRms(raw, 1.0, 3.0), 300.0);
}

INSTANTIATE_TEST_SUITE_P(Modes, MenuFlowTest, ::testing::Values(1, 2, 3));

} // namespace
