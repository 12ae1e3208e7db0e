// The player's choices across restarts: the display mode the settings file
// names, the settings page changing volumes, bat turning and the mode and
// the file keeping them, a won level staying unlocked, and the level grid
// showing the pictures the game rendered (or its cells without them).
#include "game/harness/GameRun.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>

namespace {

// The white root of the test screen, where no window covers it.
bool IsWhite(const unsigned char* c) {
    return c[0] > 250 && c[1] > 250 && c[2] > 250;
}

// How many distinct colours (in steps of 16 per channel) a rectangle holds:
// a rendered picture has many, a plain frame few.
int Colours(const Picture& p, int x0, int y0, int x1, int y1) {
    std::vector<bool> seen(4096, false);
    int n = 0;
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (int x = x0; x <= x1; ++x) {
            const unsigned char* c = p.At(x, y);
            const int key = (c[0] / 16) * 256 + (c[1] / 16) * 16 + c[2] / 16;
            if (!seen[key]) {
                seen[key] = true;
                ++n;
            }
        }
    return n;
}

// The value of a key of the settings file, "" when it is not there.
std::string IniValue(const std::string& ini, const std::string& key) {
    std::istringstream in(ini);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return "";
}

class SettingsGameTest : public ::testing::Test {
protected:
    pid_t StartToMenu(cGameRun& run) {
        // A log of an earlier run would answer before the new one writes.
        std::remove(run.PathOf("glimbar.log").c_str());
        const pid_t game = run.Start();
        EXPECT_TRUE(run.WaitForLogLine("MAIN: Starting Main Loop", std::chrono::seconds(60)));
        Wait(1.5);
        return game;
    }
    void Click(cGameRun& run, const GameView& view, int vx, int vy) {
        run.Command("xdotool mousemove " + std::to_string(view.ScreenX(vx)) + " " +
                    std::to_string(view.ScreenY(vy)) + " click 1");
        Wait(0.8);
    }
    // Drags with the left button from one virtual point to another in small
    // steps, as a hand does.
    void Drag(cGameRun& run, const GameView& view, int fromX, int toX, int vy) {
        const int y = view.ScreenY(vy);
        run.Command("xdotool mousemove " + std::to_string(view.ScreenX(fromX)) + " " +
                    std::to_string(y) + " mousedown 1");
        Wait(0.2);
        const int step = toX < fromX ? -8 : 8;
        for (int x = fromX; (step < 0) ? x > toX : x < toX; x += step)
            run.Command("xdotool mousemove " + std::to_string(view.ScreenX(x)) + " " +
                        std::to_string(y));
        run.Command("xdotool mousemove " + std::to_string(view.ScreenX(toX)) + " " +
                    std::to_string(y));
        Wait(0.2);
        run.Command("xdotool mouseup 1");
        Wait(0.5);
    }
    // The game window's place and size on the screen, from the X server.
    bool WindowGeometry(cGameRun& run, int& x, int& y, int& w, int& h) {
        const std::string id = run.FindWindow("Glimbar");
        if (id.empty())
            return false;
        std::istringstream info(run.Command("xwininfo -id " + id));
        std::string line;
        x = y = w = h = -1;
        while (std::getline(info, line)) {
            auto take = [&line](const char* label, int& out) {
                const std::size_t at = line.find(label);
                if (at != std::string::npos)
                    out = std::stoi(line.substr(at + std::string(label).size()));
            };
            take("Absolute upper-left X:", x);
            take("Absolute upper-left Y:", y);
            take("Width:", w);
            take("Height:", h);
        }
        return w > 0 && h > 0;
    }
};

// Virtual points of the start menu and its settings page (at 1024 x 768):
// Settings (258, 415), New game (258, 543); the page lies at (451, 142), its
// music bar at (153, 216, 280, 20) in it, the thumb centre of position p at
// 60 + p * 160 / 100 along it; bat turning at (158, 45, 204, 40) and the
// 640 box at (173, 345, 173, 40).
constexpr int kSettingsX = 258, kSettingsY = 415;
constexpr int kMusicBarY = 142 + 216 + 10;
int MusicThumbX(int position) {
    return 451 + 153 + 60 + position * 160 / 100;
}

TEST_F(SettingsGameTest, RunsInTheModeTheSettingsFileNames) {
    const struct {
        int resolution, width, height;
    } modes[] = {{1, 640, 480}, {2, 800, 600}, {3, 1024, 768}};
    for (const auto& mode : modes) {
        cGameRun run;
        run.SetResolution(mode.resolution);
        const pid_t game = StartToMenu(run);
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(WindowGeometry(run, x, y, w, h)) << mode.resolution;
        EXPECT_EQ(w, mode.width);
        EXPECT_EQ(h, mode.height);
        EXPECT_EQ(x, (1024 - mode.width) / 2);
        EXPECT_EQ(y, (768 - mode.height) / 2);
        const Picture menu = run.Shot("mode" + std::to_string(mode.resolution));
        // The menu picture fills the drawable to its corners, and the
        // screen around the window stays empty.
        for (const auto& corner :
             {std::make_pair(x + 3, y + 3), std::make_pair(x + w - 4, y + 3),
              std::make_pair(x + 3, y + h - 4), std::make_pair(x + w - 4, y + h - 4)})
            EXPECT_FALSE(IsWhite(menu.At(corner.first, corner.second)))
                << mode.resolution << " at " << corner.first << "," << corner.second;
        if (mode.resolution < 3) {
            EXPECT_TRUE(IsWhite(menu.At(x - 2, y - 2)));
            EXPECT_TRUE(IsWhite(menu.At(x + w + 1, y + h + 1)));
        }
        // The buttons are drawn where the mode puts them: New game's caption.
        const GameView view = GameView::ForResolution(mode.resolution);
        EXPECT_GT(BrightPixels(menu, view.ScreenX(200), view.ScreenY(553), view.ScreenX(316),
                               view.ScreenY(533)),
                  10)
            << mode.resolution;
        run.Stop(game);
        EXPECT_EQ(IniValue(run.ReadFile("glimbar.ini"), "RESOLUTION"),
                  std::to_string(mode.resolution));
    }
}

TEST_F(SettingsGameTest, ChoicesOfTheSettingsPageSurviveARestart) {
    cGameRun run;
    pid_t game = StartToMenu(run);
    GameView view = GameView::ForResolution(2);
    const Picture menu = run.Shot("before-page");
    Click(run, view, kSettingsX, kSettingsY);
    const Picture page = run.Shot("page");
    EXPECT_GT(Difference(menu, page, view.ScreenX(610), view.ScreenY(500), view.ScreenX(880),
                         view.ScreenY(200)),
              10.0)
        << "the settings page did not open";

    // The music bar from 70 down to 20, bat turning on, and 640 x 480 at
    // once.
    Drag(run, view, MusicThumbX(70), MusicThumbX(20), kMusicBarY);
    Click(run, view, 451 + 158 + 102, 142 + 45 + 20);
    Click(run, view, 451 + 173 + 86, 142 + 345 + 20);
    Wait(1.0);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(WindowGeometry(run, x, y, w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    view = GameView::ForResolution(1);
    const Picture small = run.Shot("page-640");
    EXPECT_FALSE(IsWhite(small.At(x + 3, y + 3)));
    EXPECT_FALSE(IsWhite(small.At(x + w - 4, y + h - 4)));
    run.Stop(game);

    const std::string saved = run.ReadFile("glimbar.ini");
    const int music = std::atoi(IniValue(saved, "MUSICLEVEL").c_str());
    EXPECT_NEAR(music, 20, 3) << saved;
    EXPECT_EQ(IniValue(saved, "SOUNDLEVEL"), "50");
    EXPECT_EQ(IniValue(saved, "ADVANCED"), "1");
    EXPECT_EQ(IniValue(saved, "RESOLUTION"), "1");

    // The next start reads them back: it starts at 640 x 480, its page
    // shows them, and its own save writes the same values.
    game = StartToMenu(run);
    ASSERT_TRUE(WindowGeometry(run, x, y, w, h));
    EXPECT_EQ(w, 640);
    Click(run, view, kSettingsX, kSettingsY);
    const Picture again = run.Shot("page-again");
    EXPECT_LT(Difference(small, again, view.ScreenX(604), view.ScreenY(378), view.ScreenX(884),
                         view.ScreenY(45)),
              6.0)
        << "the page shows other values after the restart";
    run.Stop(game);
    const std::string resaved = run.ReadFile("glimbar.ini");
    EXPECT_EQ(IniValue(resaved, "MUSICLEVEL"), std::to_string(music));
    EXPECT_EQ(IniValue(resaved, "ADVANCED"), "1");
    EXPECT_EQ(IniValue(resaved, "RESOLUTION"), "1");
}

TEST_F(SettingsGameTest, AClickOnASliderTrackMovesItsThumbThere) {
    cGameRun run;
    pid_t game = StartToMenu(run);
    const GameView view = GameView::ForResolution(2);
    Click(run, view, kSettingsX, kSettingsY);
    const Picture before = run.Shot("tracks-before");
    // Each bar clicked well away from its thumb (music at 70, sound at 50,
    // mouse speed at 60): music at 20, sound at its right end, mouse speed
    // at 90 (its thumb runs 288 units, from 60 units in).
    Click(run, view, MusicThumbX(20), kMusicBarY);
    Click(run, view, 451 + 153 + 270, 142 + 181 + 10);
    Click(run, view, 451 + 56 + 60 + 90 * 288 / 100, 142 + 95 + 10);
    const Picture after = run.Shot("tracks-after");
    // The three thumbs stand elsewhere on the page.
    EXPECT_GT(Difference(before, after, view.ScreenX(604), view.ScreenY(378), view.ScreenX(884),
                         view.ScreenY(237)),
              2.0)
        << "no thumb moved";
    // Another page closes this one, which keeps its values.
    Click(run, view, kSettingsX, kSettingsY - 64);
    run.Stop(game);
    const std::string saved = run.ReadFile("glimbar.ini");
    EXPECT_NEAR(std::atoi(IniValue(saved, "MUSICLEVEL").c_str()), 20, 2) << saved;
    EXPECT_EQ(IniValue(saved, "SOUNDLEVEL"), "100") << saved;
    EXPECT_NEAR(std::atoi(IniValue(saved, "SENSIVITY").c_str()), 90, 2) << saved;
}

// The mouse speed bar of the settings page: (56, 95, 408, 20) in the page,
// its thumb centre of position p at 60 + p * 288 / 100 along it.
constexpr int kMouseBarY = 142 + 95 + 10;
int MouseThumbX(int position) {
    return 451 + 56 + 60 + position * 288 / 100;
}

TEST_F(SettingsGameTest, TheMouseSpeedSurvivesTwoRestarts) {
    cGameRun run;
    const GameView view = GameView::ForResolution(2);
    pid_t game = StartToMenu(run);
    Click(run, view, kSettingsX, kSettingsY);
    const Picture before = run.Shot("mouse-60");
    // From the first start's 60 to the bar's right end.
    Drag(run, view, MouseThumbX(60), MouseThumbX(100) + 40, kMouseBarY);
    const Picture set = run.Shot("mouse-100");
    const int x0 = view.ScreenX(451 + 56), x1 = view.ScreenX(451 + 56 + 408);
    const int y0 = view.ScreenY(kMouseBarY + 10), y1 = view.ScreenY(kMouseBarY - 10);
    ASSERT_GT(Difference(before, set, x0, y0, x1, y1), 2.0) << "the thumb did not move";
    run.Stop(game);
    EXPECT_EQ(IniValue(run.ReadFile("glimbar.ini"), "SENSIVITY"), "100");

    for (int restart = 1; restart <= 2; ++restart) {
        game = StartToMenu(run);
        Click(run, view, kSettingsX, kSettingsY);
        const Picture again = run.Shot("mouse-restart" + std::to_string(restart));
        EXPECT_LT(Difference(set, again, x0, y0, x1, y1), 1.0)
            << "the bar shows another speed after restart " << restart;
        EXPECT_GT(Difference(before, again, x0, y0, x1, y1), 2.0)
            << "the bar is back at 60 after restart " << restart;
        run.Stop(game);
        EXPECT_EQ(IniValue(run.ReadFile("glimbar.ini"), "SENSIVITY"), "100")
            << "after restart " << restart;
    }
}

// The grid cells of the main set at 800 x 600: the first spans (491, 307) to
// (597, 407) in virtual space, the next ones 111 further right.
struct Cell {
    int x0, y0, x1, y1;
};
Cell GridCell(int column) {
    return {491 + 111 * column, 407, 597 + 111 * column, 307};
}

TEST_F(SettingsGameTest, AWonLevelStaysUnlockedAfterARestart) {
    cGameRun run;
    // Four one-level groups (the last level starts none); the first level's
    // one brick lies on the line a serve from the middle of the bat flies
    // along.
    run.WriteFile("data/vantor.lvs", "[levels]\n4\n[delta_level]\n1\n[end]\n" +
                                         Level(0, {{74, 60}}) + Level(1, {{20, 80}, {80, 80}}) +
                                         Level(2, {{50, 80}}) + Level(3, {{50, 80}}));
    const GameView view = GameView::ForResolution(2);
    pid_t game = StartToMenu(run);
    Click(run, view, 258, 543);
    Click(run, view, 713, 328); // the main set
    const Picture locked = run.Shot("grid-locked");
    const Cell second = GridCell(1);
    const int lockedText =
        BrightPixels(locked, view.ScreenX(second.x0 + 20), view.ScreenY(second.y0 - 35),
                     view.ScreenX(second.x1 - 20), view.ScreenY(second.y1 + 35));
    EXPECT_GT(lockedText, 20) << "the second group is not shown locked";

    Click(run, view, (GridCell(0).x0 + GridCell(0).x1) / 2, 357);
    ASSERT_TRUE(run.WaitForLogLine("GAME: Load level finished - ok", std::chrono::seconds(10)));
    Wait(0.5);
    run.Command("xdotool click 1");
    ASSERT_TRUE(run.WaitForLogLine("GAME: Load level 1 started  - ok", std::chrono::seconds(20)))
        << "the level was not won";
    // On disk as soon as the level is won, while the game still runs.
    EXPECT_EQ(run.ReadFile("data/mul.dat"), std::string("\x02\0\0\0\x01\0\0\0", 8));
    Wait(1.0);
    run.Stop(game);
    EXPECT_EQ(run.ReadFile("data/mul.dat"), std::string("\x02\0\0\0\x01\0\0\0", 8));

    game = StartToMenu(run);
    Click(run, view, 258, 543);
    Click(run, view, 713, 328);
    const Picture open = run.Shot("grid-open");
    const int openText =
        BrightPixels(open, view.ScreenX(second.x0 + 20), view.ScreenY(second.y0 - 35),
                     view.ScreenX(second.x1 - 20), view.ScreenY(second.y1 + 35));
    EXPECT_LT(openText, lockedText / 3) << "the second group is still locked";
    // The third group is still locked.
    const Cell third = GridCell(2);
    EXPECT_GT(BrightPixels(open, view.ScreenX(third.x0 + 20), view.ScreenY(third.y0 - 35),
                           view.ScreenX(third.x1 - 20), view.ScreenY(third.y1 + 35)),
              20);
    run.Stop(game);
}

TEST_F(SettingsGameTest, GridShowsRenderedPicturesOrCellsWithoutThem) {
    const GameView view = GameView::ForResolution(2);
    Picture grids[2];
    for (int rendered = 1; rendered >= 0; --rendered) {
        cGameRun run;
        if (rendered) {
            run.WriteFile("data/sys.dat", "[info]\naccelerate_warning=1\nneed_shots=1\n");
        } else {
            // A copied game without its picture directory, told not to
            // render them again.
            run.Command("rm -rf " + run.PathOf("data/levels"));
        }
        const pid_t game = StartToMenu(run);
        Click(run, view, 258, 543);
        Click(run, view, 713, 328);
        Wait(1.0);
        grids[rendered] = run.Shot(rendered ? "grid-pictures" : "grid-no-pictures");
        const Cell first = GridCell(0);
        // Inside the cell's frame, above its range label.
        const int colours =
            Colours(grids[rendered], view.ScreenX(first.x0 + 12), view.ScreenY(first.y0 - 12),
                    view.ScreenX(first.x1 - 12), view.ScreenY(first.y1 + 30));
        if (rendered) {
            EXPECT_GT(colours, 40) << "no picture in the first cell";
        } else {
            EXPECT_LT(colours, 40) << "a picture without a picture file";
            // The cells are there all the same (the second one's range label;
            // the first one pulses), and a click starts the game.
            const Cell second = GridCell(1);
            EXPECT_GT(BrightPixels(grids[0], view.ScreenX(second.x0 + 40),
                                   view.ScreenY(second.y1 + 30), view.ScreenX(second.x1 - 8),
                                   view.ScreenY(second.y1 + 8)),
                      10)
                << "no range label";
            Click(run, view, (first.x0 + first.x1) / 2, 357);
            EXPECT_TRUE(
                run.WaitForLogLine("GAME: Load level finished - ok", std::chrono::seconds(10)));
        }
        run.Stop(game);
    }
}

// Mean red, green and blue.
struct MeanColour {
    double rgb[3] = {0, 0, 0};
    double Brightness() const { return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]; }
};
// Of a rectangle of a screenshot.
MeanColour MeanOf(const Picture& p, int x0, int y0, int w, int h) {
    MeanColour mean;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 3; ++c)
                mean.rgb[c] += p.At(x, y)[c];
    for (double& channel : mean.rgb)
        channel /= static_cast<double>(w) * h;
    return mean;
}
// Of a raw picture, 3 bytes a pixel.
MeanColour MeanOfRaw(const std::string& raw) {
    MeanColour mean;
    for (std::size_t i = 0; i + 2 < raw.size(); i += 3)
        for (int c = 0; c < 3; ++c)
            mean.rgb[c] += static_cast<unsigned char>(raw[i + c]);
    for (double& channel : mean.rgb)
        channel /= static_cast<double>(raw.size() / 3);
    return mean;
}

// Where the cell of a level's group lies in the main set's grid (groups of
// two, eight cells a page), at 800 x 600: its page and the virtual point of
// its middle.
struct GridPlace {
    int page, x, y;
};
GridPlace PlaceOfLevel(int level) {
    const int group = (level - 1) / 2;
    const int cell = group % 8;
    return {group / 8, 544 + 111 * (cell % 4), cell < 4 ? 357 : 252};
}

// Each level picture of the grid against the first frame of its level: the
// same background under the same field, so the same colours, for levels of
// every theme (13 and 33 were washed out to white by the pictures before
// them).
TEST_F(SettingsGameTest, EachLevelPictureHasTheColoursOfItsLevelsFirstFrame) {
    cGameRun run;
    run.WriteFile("data/sys.dat", "[info]\naccelerate_warning=1\nneed_shots=1\n");
    // Every group open.
    run.WriteFile("data/mul.dat", std::string("\x26\0\0\0\x01\0\0\0", 8));
    const GameView view = GameView::ForResolution(2);
    for (int level : {1, 7, 13, 15, 19, 21, 23, 33}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const pid_t game = StartToMenu(run);
        const std::string raw =
            run.ReadFile("data/levels/vantor_" + std::to_string(level) + ".raw");
        ASSERT_EQ(raw.size(), 128u * 128u * 3u);
        Click(run, view, 258, 543);
        Click(run, view, 713, 328);
        const GridPlace place = PlaceOfLevel(level);
        for (int page = 0; page < place.page; ++page)
            Click(run, view, 945, 305);
        const std::size_t lines = run.LogLines().size();
        run.Command("xdotool mousemove " + std::to_string(view.ScreenX(place.x)) + " " +
                    std::to_string(view.ScreenY(place.y)) + " click 1");
        ASSERT_TRUE(run.WaitForLogLine("GAME: Load level finished - ok", std::chrono::seconds(10)));
        // The level's first frames, while it waits for its start.
        Wait(0.4);
        const Picture frame = run.Shot("level-" + std::to_string(level));
        const std::vector<std::string> log = run.LogLines();
        ASSERT_GT(log.size(), lines);
        EXPECT_TRUE(std::find(log.begin() + static_cast<long>(lines), log.end(),
                              "GAME: Load level " + std::to_string(level - 1) + " started  - ok") !=
                    log.end())
            << "another level was started";
        run.Stop(game);

        const MeanColour shown = MeanOf(frame, view.x, view.y, view.width, view.height);
        const MeanColour pictured = MeanOfRaw(raw);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pictured.rgb[c], shown.rgb[c], 16.0) << "channel " << c;
        EXPECT_NEAR(pictured.Brightness(), shown.Brightness(), 10.0);
    }
}

// A first start renders the level pictures after the window is up; the
// window shows the start menu meanwhile, not black.
TEST_F(SettingsGameTest, TheMenuIsShownWhileTheLevelPicturesAreMade) {
    cGameRun run;
    std::string levels = "[levels]\n400\n[delta_level]\n1\n[end]\n";
    for (int i = 0; i < 400; ++i)
        levels += Level(i, {{20 + (i % 7) * 10, 80}});
    run.WriteFile("data/vantor.lvs", levels);
    run.WriteFile("data/sys.dat", "[info]\naccelerate_warning=1\nneed_shots=1\n");
    const GameView view = GameView::ForResolution(2);
    const pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine("GAME: Load level 10 started", std::chrono::seconds(60)));
    const Picture during = run.Shot("menu-during-pictures");
    const std::vector<std::string> log = run.LogLines();
    const bool stillMaking =
        std::find(log.begin(), log.end(), "MAIN: Starting Main Loop") == log.end();
    ASSERT_TRUE(run.WaitForLogLine("MAIN: Starting Main Loop", std::chrono::seconds(60)));
    Wait(1.0);
    const Picture after = run.Shot("menu-after-pictures");
    run.Stop(game);
    ASSERT_TRUE(stillMaking) << "the pictures were made before the screenshot";
    // The column of the menu's buttons, which stands still.
    const int x0 = view.ScreenX(200), x1 = view.ScreenX(430);
    const int y0 = view.ScreenY(560), y1 = view.ScreenY(200);
    const MeanColour shown = MeanOf(during, x0, y0, x1 - x0, y1 - y0);
    EXPECT_GT(shown.Brightness(), 20.0) << "a black window while the pictures are made";
    EXPECT_LT(Difference(during, after, x0, y0, x1, y1), 8.0) << "not the menu";
}

// A picture as bright as it gets under the second group's "LOCKED": the
// text keeps a dark rim in every display mode, so it reads on any picture.
TEST_F(SettingsGameTest, LockedReadsOnAWhitePictureInEveryMode) {
    for (int resolution = 1; resolution <= 3; ++resolution) {
        SCOPED_TRACE("resolution " + std::to_string(resolution));
        cGameRun run;
        run.WriteFile("data/vantor.lvs", "[levels]\n3\n[delta_level]\n1\n[end]\n" +
                                             Level(0, {{50, 80}}) + Level(1, {{50, 80}}) +
                                             Level(2, {{50, 80}}));
        // Pictures of the test's own, not rendered again.
        run.WriteFile("data/sys.dat", "[info]\naccelerate_warning=1\nneed_shots=0\n");
        run.Command("mkdir -p " + run.PathOf("data/levels"));
        run.WriteFile("data/levels/vantor_1.raw", std::string(128 * 128 * 3, '\x30'));
        run.WriteFile("data/levels/vantor_2.raw", std::string(128 * 128 * 3, '\xff'));
        run.SetResolution(resolution);
        const GameView& view = run.View();
        const pid_t game = StartToMenu(run);
        Click(run, view, 258, 543);
        Click(run, view, 713, 328);
        const Picture grid = run.Shot("locked-white-" + std::to_string(resolution));
        run.Stop(game);
        // The middle band of the second cell, where "LOCKED" stands: white
        // text, and dark pixels along its strokes.
        const Cell second = GridCell(1);
        const int x0 = view.ScreenX(second.x0 + 16), x1 = view.ScreenX(second.x1 - 16);
        const int y0 = view.ScreenY(357 + 18), y1 = view.ScreenY(357 - 18);
        int white = 0, dark = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const unsigned char* c = grid.At(x, y);
                white += c[0] > 230 && c[1] > 230 && c[2] > 230;
                dark += c[0] + c[1] + c[2] < 3 * 90;
            }
        const int area = (x1 - x0 + 1) * (y1 - y0 + 1);
        EXPECT_GT(white, area / 20) << "no white picture or text";
        EXPECT_GT(dark, area / 10) << "the text melts into the picture";
    }
}

// A screen smaller than every mode of the game: no mode can be set, so the
// first start reports it and ends without writing any settings.
TEST_F(SettingsGameTest, NoUsableDisplayModeEndsTheStartWithItsMessages) {
    cGameRun::Options options;
    options.screen = "600x400x24";
    cGameRun run(options);
    const pid_t game = run.Start();
    const std::string box = run.WaitForWindow("ERROR", std::chrono::seconds(30));
    ASSERT_NE(box, "") << "no message about the display mode";
    EXPECT_FALSE(run.WaitForLogLine("GAME:    ini file load - ok", std::chrono::milliseconds(300)));
    run.PressKey(box, "Return");
    const std::string failed = run.WaitForWindow("Error", std::chrono::seconds(15));
    ASSERT_NE(failed, "") << "no message about the failed start";
    run.PressKey(failed, "Return");
    const int status = run.WaitForExit(game);
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status));
    for (const std::string& line : run.LogLines()) {
        EXPECT_NE(line, "MAIN: Init game - ok");
        EXPECT_EQ(line.rfind("LoadFromIni:", 0), std::string::npos) << line;
    }
    // The settings file is the one the game directory ships, untouched.
    std::ifstream shipped(std::string(GLIMBAR_GAME_DIR) + "/glimbar.ini", std::ios::binary);
    const std::string delivered((std::istreambuf_iterator<char>(shipped)),
                                std::istreambuf_iterator<char>());
    EXPECT_EQ(run.ReadFile("glimbar.ini"), delivered);
}

// The sound bar held and moved plays the looping test sound, which ends at
// the release; the music is off so that only samples are heard.
TEST_F(SettingsGameTest, TheTestSoundPlaysWhileTheSoundBarIsDragged) {
    TempDirectory recordings;
    const std::string recording = recordings.File("audio.raw");
    cGameRun::Options options;
    options.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording};
    cGameRun run(options);
    run.WriteFile("glimbar.ini", "[SOUND]\nSOUNDLEVEL=50\nMUSICLEVEL=0\n");
    run.SetResolution(2);
    const GameView view = GameView::ForResolution(2);
    const pid_t game = StartToMenu(run);
    Click(run, view, kSettingsX, kSettingsY);
    Wait(1.0);
    // Seconds recorded so far, from the size of the recording.
    auto recorded = [&recording]() {
        std::error_code ignored;
        return static_cast<double>(std::filesystem::file_size(recording, ignored)) / (44100 * 4);
    };
    const double quietFrom = recorded();
    Wait(1.0);
    const int y = view.ScreenY(142 + 181 + 10);
    const int thumb50 = 451 + 153 + 60 + 80;
    run.Command("xdotool mousemove " + std::to_string(view.ScreenX(thumb50)) + " " +
                std::to_string(y) + " mousedown 1");
    const double held = recorded();
    for (int x = thumb50; x < thumb50 + 60; x += 4) {
        run.Command("xdotool mousemove " + std::to_string(view.ScreenX(x)) + " " +
                    std::to_string(y));
        Wait(0.1);
    }
    const double released = recorded();
    run.Command("xdotool mouseup 1");
    Wait(0.5);
    const double afterFrom = recorded();
    Wait(1.5);
    const double afterTo = recorded();
    run.Stop(game);

    std::ifstream in(recording, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const double before = RecordingRms(raw, quietFrom, quietFrom + 0.8);
    const double during = RecordingRms(raw, held + 0.3, released);
    const double after = RecordingRms(raw, afterFrom, afterTo);
    EXPECT_LT(before, 30.0) << "sound before the bar was taken";
    EXPECT_GT(during, 300.0) << "no test sound while dragging";
    EXPECT_LT(after, 30.0) << "the test sound goes on after the release";
    const int level = std::atoi(IniValue(run.ReadFile("glimbar.ini"), "SOUNDLEVEL").c_str());
    EXPECT_GT(level, 60);
}

} // namespace
