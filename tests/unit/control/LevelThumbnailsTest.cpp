// Level thumbnails rendered by the game into raw pictures: one per group,
// 128 x 128 RGB, bottom row first, the same whichever target drew it.
#include "unit/control/GameWindowRules.h"

#include "game/control/LevelThumbnails.h"
#include "render/ThumbnailTarget.h"
#include "ui/widgets/Dialog.h"
#include "unit/render/FrameCapture.h"

#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using rules_test::GameWindowRules;

constexpr int kSize = kThumbnailSize;

// Red clearly above green and blue: the level's bricks.
bool IsRed(const unsigned char* c) {
    return c[0] > 120 && c[0] > c[1] + 60 && c[0] > c[2] + 60;
}

// Red pixels in rows [from, to) of a bottom-up picture.
int RedPixels(const std::vector<unsigned char>& rgb, int from, int to) {
    int n = 0;
    for (int row = from; row < to; ++row)
        for (int x = 0; x < kSize; ++x)
            n += IsRed(&rgb[(row * kSize + x) * 3]) ? 1 : 0;
    return n;
}

// Grey-white pixels: the metal walls.
int WallPixels(const std::vector<unsigned char>& rgb) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
        n +=
            (r > 100 && g > 100 && b > 100 && std::abs(r - g) < 40 && std::abs(g - b) < 50) ? 1 : 0;
    }
    return n;
}

std::string LevelWithBricksAtTheTop(int index) {
    std::string block = "L=" + std::to_string(index) + "\nTh=0\nBack=back0\nbr{\n";
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 2; ++row)
            block += "2,1," + std::to_string(12 + 11 * column) + ".00," +
                     std::to_string(82 + 6 * row) + ".00,0.00,-1,-1,1\n";
    return block + "}br\n";
}

class LevelThumbnailsTest : public GameWindowRules {};

TEST_F(LevelThumbnailsTest, EachGroupGetsARenderedPictureBottomRowFirst) {
    WriteLevels("[levels]\n21\n[delta_level]\n10\n[end]\n" + LevelWithBricksAtTheTop(0) +
                LevelWithBricksAtTheTop(10) + LevelWithBricksAtTheTop(20));
    g_Game.levelsPerGroup = 10;
    ASSERT_TRUE(g_Game.MakeLevelThumbnails("vantor.lvs", "data//levels"));
    EXPECT_EQ(g_Game.playerCount, 1);
    EXPECT_EQ(std::filesystem::current_path(), dir.Path());
    // Pictures 1 and 11; level 21 is the last one and starts no group.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data/levels/vantor_11.raw"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data/levels/vantor_21.raw"));
    const std::string raw = dir.Read("data/levels/vantor_1.raw");
    ASSERT_EQ(raw.size(), 49152u);
    const std::vector<unsigned char> picture(raw.begin(), raw.end());
    SaveFramePng(std::string(GLIMBAR_GAME_DIR) + "/../thumbnail.png", kSize, kSize,
                 FlipRows(picture, kSize, kSize));
    // The bricks stand near the top of the field: in the last rows of the
    // file; only the bat's warm ends lie in its first half.
    const int top = RedPixels(picture, kSize / 2, kSize);
    EXPECT_GT(top, 200);
    EXPECT_LT(RedPixels(picture, 0, kSize / 2), top / 5);
    EXPECT_GT(WallPixels(picture), 150);

    // Nothing of it reached the window: its back buffer is drawn as usual
    // and the viewport is the window's again.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
}

TEST_F(LevelThumbnailsTest, BackBufferGivesTheSamePictureAsTheOffScreenTarget) {
    WriteLevels("[levels]\n2\n[delta_level]\n10\n[end]\n" + LevelWithBricksAtTheTop(0) +
                LevelWithBricksAtTheTop(1));
    ASSERT_TRUE(g_Game.LoadLevel(0, "", true));
    std::vector<unsigned char> pictures[2];
    for (int i = 0; i < 2; ++i) {
        cThumbnailTarget target(kSize, kSize, i == 0);
        target.Begin();
        g_Game.engine.DrawFrame(0);
        pictures[i] = target.Read();
        target.End(kWidth, kHeight);
    }
    ASSERT_EQ(pictures[0].size(), pictures[1].size());
    long difference = 0;
    for (std::size_t i = 0; i < pictures[0].size(); ++i)
        difference += std::abs(pictures[0][i] - pictures[1][i]);
    EXPECT_LT(static_cast<double>(difference) / pictures[0].size(), 3.0);
    EXPECT_GT(RedPixels(pictures[1], kSize / 2, kSize), 200);
}

// The start menu covers the whole window while the pictures are made.  The
// window's frames then leave out their colour clear; the pictures must not,
// or each one's additive background planes land on the one before it.
TEST_F(LevelThumbnailsTest, EachPictureStartsFromItsOwnClearColourUnderACoveringMenu) {
    WriteLevels("[levels]\n4\n[delta_level]\n1\n[end]\n" + LevelWithBricksAtTheTop(0) +
                LevelWithBricksAtTheTop(1) + LevelWithBricksAtTheTop(2) +
                LevelWithBricksAtTheTop(3));
    g_Game.levelsPerGroup = 1;
    cDialog menu(0, "", 0, 0, 0, kWidth, kHeight, 0, -1, nullptr, nullptr);
    menu.visible = true;
    menu.opaquePicture = true;
    menu.backgroundRect = {0.0f, 0.0f, 1.0f, 1.0f};
    cGUIManager& gui = g_Game.gui;
    cDialog* const shownMenu = gui.mainDialog;
    const int shownWidth = gui.screenWidth, shownHeight = gui.screenHeight;
    gui.mainDialog = &menu;
    gui.screenWidth = kWidth;
    gui.screenHeight = kHeight;
    ASSERT_TRUE(gui.HidesScreen());
    const bool made = g_Game.MakeLevelThumbnails("vantor.lvs", "data//levels");
    gui.mainDialog = shownMenu;
    gui.screenWidth = shownWidth;
    gui.screenHeight = shownHeight;
    ASSERT_TRUE(made);

    // Three pictures of the same level, its background at the same phase:
    // the same picture three times.
    std::vector<unsigned char> pictures[3];
    for (int i = 0; i < 3; ++i) {
        const std::string raw = dir.Read("data/levels/vantor_" + std::to_string(i + 1) + ".raw");
        ASSERT_EQ(raw.size(), 49152u) << i;
        pictures[i].assign(raw.begin(), raw.end());
    }
    for (int i = 1; i < 3; ++i) {
        long difference = 0;
        for (std::size_t p = 0; p < pictures[0].size(); ++p)
            difference += std::abs(pictures[i][p] - pictures[0][p]);
        EXPECT_LT(static_cast<double>(difference) / pictures[0].size(), 2.0) << "picture " << i + 1;
    }
}

TEST_F(LevelThumbnailsTest, AMissingListFailsAndAPictureThatCannotBeWrittenIsSkipped) {
    EXPECT_FALSE(g_Game.MakeLevelThumbnails("none.lvs", "data//levels"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data/levels"));

    WriteLevels("[levels]\n21\n[delta_level]\n10\n[end]\n" + LevelWithBricksAtTheTop(0) +
                LevelWithBricksAtTheTop(10));
    g_Game.levelsPerGroup = 10;
    // The first picture's name is taken by a directory.
    std::filesystem::create_directories(dir.Path() / "data/levels/vantor_1.raw/x");
    ASSERT_TRUE(g_Game.MakeLevelThumbnails("vantor.lvs", "data//levels"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "data/levels/vantor_1.raw"));
    EXPECT_EQ(dir.Read("data/levels/vantor_11.raw").size(), 49152u);
}

} // namespace
