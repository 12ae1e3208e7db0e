// The help pages and the developer console as a player reaches them: the
// main menu's help button, the pages' next and previous buttons, and the
// backquote key with commands typed into the console.
#include "game/harness/GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <string>
#include <thread>

namespace {

class HelpAndConsoleTest : public ::testing::Test {
protected:
    void Click(cGameRun& run, int virtualX, int virtualY) {
        run.Command("xdotool mousemove " + std::to_string(GameView().ScreenX(virtualX)) + " " +
                    std::to_string(GameView().ScreenY(virtualY)) +
                    " mousedown 1 sleep 0.1 mouseup 1");
        Wait(0.6);
    }

    // Points are given in the GUI's virtual space of the default mode.
    const GameView view;
};

// The page's text area, inside its frame (page at 451, 142; frame 18, 60,
// 484 x 371), and the two page buttons' centres.
constexpr int kTextX0 = 451 + 30, kTextY0 = 142 + 70, kTextX1 = 451 + 490, kTextY1 = 142 + 420;
constexpr int kNextX = 451 + 334 + 56, kPrevX = 451 + 73 + 56, kButtonY = 142 + 16 + 15;

TEST_F(HelpAndConsoleTest, HelpButtonOpensThePagesThatLeadToTheCreditsAndBack) {
    cGameRun run;
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine("MAIN: Starting Main Loop"));
    Wait(1.5);
    const Picture menu = run.Shot("menu");

    Click(run, 258, 287); // help, the fifth button
    Picture pages[8];
    pages[0] = run.Shot("page0");
    EXPECT_GT(Difference(menu, pages[0], view.ScreenX(kTextX0), view.ScreenY(kTextY0),
                         view.ScreenX(kTextX1), view.ScreenY(kTextY1)),
              10.0);
    EXPECT_GT(BrightPixels(pages[0], view.ScreenX(kTextX0), view.ScreenY(kTextY0),
                           view.ScreenX(kTextX1), view.ScreenY(kTextY1)),
              300);
    // The first page has no previous page: its button does nothing.
    Click(run, kPrevX, kButtonY);
    EXPECT_LT(Difference(pages[0], run.Shot("page0-again"), view.ScreenX(kTextX0),
                         view.ScreenY(kTextY0), view.ScreenX(kTextX1), view.ScreenY(kTextY1)),
              2.0);

    for (int i = 1; i < 8; ++i) {
        Click(run, kNextX, kButtonY);
        pages[i] = run.Shot("page" + std::to_string(i));
        EXPECT_GT(Difference(pages[i - 1], pages[i], view.ScreenX(kTextX0), view.ScreenY(kTextY0),
                             view.ScreenX(kTextX1), view.ScreenY(kTextY1)),
                  3.0)
            << "page " << i;
    }
    // The credits picture lies in the middle of the last page, with text.
    EXPECT_GT(BrightPixels(pages[7], view.ScreenX(451 + 130), view.ScreenY(142 + 112),
                           view.ScreenX(451 + 391), view.ScreenY(142 + 370)),
              400);

    // Next on the credits does nothing; previous walks back page by page.
    Click(run, kNextX, kButtonY);
    EXPECT_LT(Difference(pages[7], run.Shot("credits-again"), view.ScreenX(kTextX0),
                         view.ScreenY(kTextY0), view.ScreenX(kTextX1), view.ScreenY(kTextY1)),
              2.0);
    for (int i = 6; i >= 5; --i) {
        Click(run, kPrevX, kButtonY);
        EXPECT_LT(Difference(pages[i], run.Shot("back" + std::to_string(i)), view.ScreenX(kTextX0),
                             view.ScreenY(kTextY0), view.ScreenX(kTextX1), view.ScreenY(kTextY1)),
                  2.0)
            << "page " << i;
    }

    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
}

TEST_F(HelpAndConsoleTest, BackquoteOpensTheConsoleThatRunsTypedCommands) {
    cGameRun run;
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine("MAIN: Starting Main Loop"));
    const std::string window = run.WaitForWindow("Glimbar");
    ASSERT_FALSE(window.empty());
    Wait(1.5);
    const Picture menu = run.Shot("console-menu");
    // The console's output area: the top third of the screen.
    const int x0 = 20, y0 = 512 + 30, x1 = 1000, y1 = 760;

    run.PressKey(window, "grave");
    Wait(1.0);
    const Picture open = run.Shot("console-open");
    EXPECT_GT(Difference(menu, open, view.ScreenX(x0), view.ScreenY(y0), view.ScreenX(x1),
                         view.ScreenY(y1)),
              10.0);
    const int empty =
        BrightPixels(open, view.ScreenX(x0), view.ScreenY(y0), view.ScreenX(x1), view.ScreenY(y1));

    // The typed line shows along the console's bottom edge.
    run.Command("xdotool type --delay 60 help");
    Wait(0.3);
    const Picture typed = run.Shot("console-typed");
    EXPECT_GT(BrightPixels(typed, view.ScreenX(20), view.ScreenY(505), view.ScreenX(200),
                           view.ScreenY(530)),
              BrightPixels(open, view.ScreenX(20), view.ScreenY(505), view.ScreenX(200),
                           view.ScreenY(530)) +
                  40);
    run.PressKey(window, "Return");
    Wait(0.8);
    const Picture help = run.Shot("console-help");
    EXPECT_GT(
        BrightPixels(help, view.ScreenX(x0), view.ScreenY(y0), view.ScreenX(x1), view.ScreenY(y1)),
        empty + 500);

    // The display mode in force: the default 800x600 mode is a virtual one
    // here (a window on the server's only mode), so it has no refresh rate.
    run.Command("xdotool type --delay 60 display_settings");
    run.PressKey(window, "Return");
    // The output is saved to the start directory.
    run.Command("xdotool type --delay 60 save_log");
    run.PressKey(window, "Return");
    Wait(0.8);
    // A first start has no hiscore file yet, which the console reported at
    // start-up, before anything was typed.
    EXPECT_EQ(run.ReadFile("work.log"), "GAME: loading hircores failed. Data file open error\n"
                                        "help\n"
                                        "---- Available commands ----\n"
                                        "    save_log\n"
                                        "    summary filename\n"
                                        "    glinfo [driver | ext | textures | res]\n"
                                        "    vsync <on | off>\n"
                                        "---- end ----\n"
                                        "display_settings\n"
                                        "Settings: width = 800; height = 600; freq = 0; "
                                        "depth = 32\n"
                                        "save_log\n");

    run.PressKey(window, "grave");
    Wait(1.0);
    const Picture closed = run.Shot("console-closed");
    EXPECT_LT(Difference(menu, closed, view.ScreenX(x0), view.ScreenY(y0), view.ScreenX(x1),
                         view.ScreenY(y1)),
              3.0);

    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
}

} // namespace
