#include "game/harness/GameRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// CPU seconds the process has used so far, all its threads together.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14)
            ticks += std::stol(field); // user and system time
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool Differs(const Colour& a, const Colour& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12.0;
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
    const Picture picture = run.Shot("main-menu-" + std::to_string(GetParam()));
    ASSERT_FALSE(picture.rgb.empty());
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

// An idle menu is not drawn again and again, yet what the player does shows
// at once, and a window that lay over it leaves nothing behind.
TEST(IdleMenuTest, RestsButAnswersTheMouseAndComesBackWhenUncovered) {
    cGameRun run;
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine("MAIN: Starting Main Loop"));
    const GameView& view = run.View();
    run.Command("xdotool mousemove " + std::to_string(view.ScreenX(900)) + " " +
                std::to_string(view.ScreenY(100)));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    const double before = CpuSeconds(game);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Drawn flat out the menu keeps about a core busy; at rest it wakes
    // only to look for input.
    EXPECT_LT((CpuSeconds(game) - before) / seconds, 0.4);

    const Picture rest = run.Shot("idle-menu-resting");
    ASSERT_FALSE(rest.rgb.empty());

    // The pointer onto Settings: the button lights up.
    const int buttonX = view.ScreenX(258), buttonY = view.ScreenY(415);
    run.Command("xdotool mousemove " + std::to_string(buttonX) + " " + std::to_string(buttonY));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const Picture hover = run.Shot("idle-menu-hover");
    ASSERT_FALSE(hover.rgb.empty());
    EXPECT_TRUE(
        Differs(MeanOf(rest, buttonX + 40, buttonY, 6), MeanOf(hover, buttonX + 40, buttonY, 6)));

    // A plain window over the middle of the menu, then gone again: the
    // menu's picture is back where it lay.
    const int coverX = view.ScreenX(400), coverY = view.ScreenY(500);
    run.Command("xdotool mousemove " + std::to_string(view.ScreenX(900)) + " " +
                std::to_string(view.ScreenY(100)));
    run.Command("sh -c 'xmessage -geometry 300x200+" + std::to_string(coverX) + "+" +
                std::to_string(coverY) + " cover >/dev/null 2>&1 & echo $! > " +
                run.PathOf("cover.pid") + "'");
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const Picture covered = run.Shot("idle-menu-covered");
    ASSERT_FALSE(covered.rgb.empty());
    const int probeX = coverX + 150, probeY = coverY + 100;
    // The window was there (else this test shows nothing).
    ASSERT_TRUE(Differs(MeanOf(rest, probeX, probeY, 8), MeanOf(covered, probeX, probeY, 8)));
    run.Command("sh -c 'kill $(cat " + run.PathOf("cover.pid") + ")'");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const Picture uncovered = run.Shot("idle-menu-uncovered");
    ASSERT_FALSE(uncovered.rgb.empty());
    EXPECT_FALSE(Differs(MeanOf(rest, probeX, probeY, 8), MeanOf(uncovered, probeX, probeY, 8)));

    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
}

// Texts of 10 MB where the player's files and the game's texts hold names
// and lines: the start stays quick, and the pages that show them rest like
// any page once they are drawn.
TEST(IdleMenuTest, HugeTextsLeaveTheStartQuickAndThePagesAtRest) {
    cGameRun run;
    std::string huge;
    while (huge.size() < (10u << 20))
        huge += "robots fly in through the hatch ";
    const std::string word(10u << 20, 'N');
    std::string help = run.ReadFile("data/help_text.dat");
    for (const std::string key : {"\ntext1=", "\nbrick_normal=", "\ntext0="}) {
        const std::size_t at = help.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        help.insert(at + key.size(), huge);
    }
    run.WriteFile("data/help_text.dat", help);
    run.WriteFile("glimbar.ini", "[VIDEO]\nRESOLUTION=2\n[OTHER]\nUSERNAME1=" + word + "\n");
    std::string scores = word + "@#$1@#$500@#$";
    for (char& c : scores)
        c = static_cast<char>(~static_cast<unsigned char>(c));
    run.WriteFile("data/hs.dat", scores);

    const auto start = std::chrono::steady_clock::now();
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine("MAIN: Starting Main Loop", std::chrono::seconds(60)));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
              20.0);
    const GameView& view = run.View();
    const auto restingShare = [&]() {
        run.Command("xdotool mousemove " + std::to_string(view.ScreenX(1000)) + " " +
                    std::to_string(view.ScreenY(20)));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const double before = CpuSeconds(game);
        const auto from = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        return (CpuSeconds(game) - before) /
               std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    };
    // New game (its name field), the hiscores and the first help page.
    for (const int button : {0, 3, 4}) {
        run.ClickVirtual(258, 543 - 64 * button);
        EXPECT_LT(restingShare(), 0.4) << "page " << button;
        EXPECT_FALSE(run.Shot("huge-texts-" + std::to_string(button)).rgb.empty());
    }
    int cuts = 0;
    for (const std::string& line : run.LogLines())
        cuts += line.find(": cut to ") != std::string::npos ? 1 : 0;
    EXPECT_GE(cuts, 4) << "the cut texts are not named in the log";
    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
}

// The pointer circling over a part of the menu with no control in it: the
// menu is not drawn again in full for each move, and what it shows under the
// moving cursor is the very picture drawn in full.
TEST(IdleMenuTest, APointerMovingOverTheStillMenuCostsLittleAndLeavesItsPicture) {
    cGameRun run;
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine("MAIN: Starting Main Loop"));
    const GameView& view = run.View();
    const int x = view.ScreenX(850), y = view.ScreenY(300);
    const std::string rest = "mousemove " + std::to_string(x) + " " + std::to_string(y);
    run.Command("xdotool " + rest);
    // Past the refresh of a still menu: this frame is drawn in full.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const Picture drawn = run.Shot("moving-pointer-drawn");
    ASSERT_FALSE(drawn.rgb.empty());

    std::string circle = "xdotool";
    for (int i = 0; i < 150; ++i) {
        const double a = i * 0.2;
        circle += " mousemove " + std::to_string(x + static_cast<int>(40 * std::cos(a))) + " " +
                  std::to_string(y + static_cast<int>(40 * std::sin(a))) + " sleep 0.02";
    }
    circle += " " + rest;
    run.Command("sh -c '" + circle + " >/dev/null 2>&1 & echo $! > " + run.PathOf("circle.pid") +
                "'");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double before = CpuSeconds(game);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double busy = (CpuSeconds(game) - before) / seconds;
    // Back at rest where it started, well within the refresh of a still menu.
    run.Command("sh -c 'while kill -0 $(cat " + run.PathOf("circle.pid") +
                ") 2>/dev/null; do sleep 0.05; done'");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Picture moved = run.Shot("moving-pointer-moved");
    ASSERT_FALSE(moved.rgb.empty());

    // Drawn in full for each move, the menu kept about 40 % of a core busy;
    // its kept picture drawn and shown over the whole window, about 16 %;
    // only where the cursor was and is, about 3 %.
    EXPECT_LT(busy, 0.1) << busy;
    ASSERT_EQ(drawn.rgb.size(), moved.rgb.size());
    std::size_t different = 0;
    for (std::size_t i = 0; i < drawn.rgb.size(); ++i)
        different += drawn.rgb[i] != moved.rgb[i];
    EXPECT_EQ(different, 0u) << cGameRun::ShotPath("moving-pointer-drawn") << " "
                             << cGameRun::ShotPath("moving-pointer-moved");

    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
}

} // namespace
