/*
 * Draws the game's GUI through OpenGL into a test window, reads the pixels back and judges them by
 * brightness or by comparing two frames. The menu tests run once for each size in the list of
 * parameters, and the text test runs at 1024 x 768. Each test makes the data directory current
 * before the GUI loads its pictures by bare name, and returns to the previous one at its end. The
 * GUI lives in an inner block, so its dialogs go first, then the shared resources, the engine and
 * the window, while the OpenGL context still exists.
 */
#include "tests/unit/render/FrameCapture.h"

#include "game/control/Game.h"
#include "platform/Window.h"
#include "render/Engine.h"
#include "render/ResourceManager.h"
#include "support/TestWindow.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/screens/MainDlg.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Draw.h"
#include "ui/widgets/Font.h"
#include "ui/widgets/GUIManager.h"
#include "ui/widgets/Label.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Mean brightness of a rectangle given bottom-up in pixels.
double Brightness(const std::vector<unsigned char>& rgb, int w, int h, const rect& r) {
    double sum = 0;
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            // The frame's rows start at the top but the rectangle counts from the bottom, so the
            // row is turned round: y 0 of a frame 480 high is row 479. Nothing is clipped here, so
            // the rectangle must lie inside the frame.
            const unsigned char* p = &rgb[((h - 1 - y) * w + x) * 3];
            sum += p[0] + p[1] + p[2];
            ++n;
        }
    }
    // The sum runs over three channels per pixel, so the mean is between 0 and 255. An empty
    // rectangle gives 0 instead of a division by zero.
    return n ? sum / (3.0 * n) : 0.0;
}

class MenuScreenshot : public ::testing::TestWithParam<std::pair<int, int>> {};

// The main menu drawn with OpenGL at each size the game offers, with the top
// button hovered and the third pressed; the pictures are kept next to the
// build's game directory for a look.
TEST_P(MenuScreenshot, MainMenuAtEachResolution) {
    const int width = GetParam().first, height = GetParam().second;
    const std::filesystem::path data = std::filesystem::path(GLIMBAR_GAME_DIR) / "data";
    if (!std::filesystem::exists(data / "dlg_main.jpg"))
        GTEST_SKIP() << "no generated game directory in this build";
    const std::filesystem::path previous = std::filesystem::current_path();
    cTestWindow window;
    cEngine engine;
    window.Open("Glimbar menu", width, height, engine);
    // Without a window there is nothing to draw on, and the test ends without a check. The working
    // directory has not been changed yet, so there is nothing to put back.
    if (!window.IsOpen())
        return;
    std::filesystem::current_path(data);

    std::vector<unsigned char> frame;
    {
        cGameGUIManager gui;
        int w = width, h = height;
        ASSERT_TRUE(gui.Init("game.dat", w, h));
        gui.SetScreenSize(w, h);
        // Resize works out the screen rectangles from the layout, so it has to come before the
        // mouse position below is taken from one of them.
        for (cDialog* d : gui.dialogs)
            d->Resize(w, h);
        gui.mainDlg->Open();
        cButton* hovered = gui.mainDlg->buttons[0];
        gui.mainDlg->OnMouseMove(hovered->screenRect.x + 5, hovered->screenRect.y + 5);
        // The look is set directly. A real click would also run the button's command and open a
        // page over the picture that is measured later.
        gui.mainDlg->buttons[2]->pressed = true;
        // The pointer is moved to the middle, to the right of the buttons whose brightness is
        // compared.
        gui.cursorX = width / 2;
        gui.cursorY = height / 2;

        for (int i = 0; i < 3; ++i) {
            engine.DrawFrame(16);
            engine.Set2DMode(0);
            gui.Render();
            engine.Set2DMode(1);
            // The last frame is not ended, so ReadFrame gets it as it was just drawn.
            if (i < 2)
                engine.EndFrame(16);
        }
        frame = ReadFrame(width, height);
        const std::filesystem::path shot = std::filesystem::path(GLIMBAR_GAME_DIR).parent_path() /
                                           ("menu-" + std::to_string(width) + ".png");
        SaveFramePng(shot, width, height, frame);

        // Hovered, normal and pressed buttons look different; the page area
        // shows its picture.
        const rect normal = gui.mainDlg->buttons[1]->screenRect;
        const rect top = gui.mainDlg->buttons[0]->screenRect;
        const rect down = gui.mainDlg->buttons[2]->screenRect;
        const double b0 = Brightness(frame, width, height, top);
        const double b1 = Brightness(frame, width, height, normal);
        const double b2 = Brightness(frame, width, height, down);
        EXPECT_GT(std::abs(b0 - b1), 2.0) << shot;
        EXPECT_GT(std::abs(b2 - b1), 2.0) << shot;
        EXPECT_GT(Brightness(frame, width, height, gui.mainDlg->pictureLabel->screenRect), 10.0);
        gui.DeleteAll();
    }
    g_Game.resources.FreeAll();
    engine.Free();
    window.Close();
    std::filesystem::current_path(previous);
}

// The menu's picture has no alpha and covers the screen: drawn without
// blending over a frame whose colour was never cleared, the menu looks
// exactly as drawn with blending over a cleared frame.
TEST_P(MenuScreenshot, OpaquePictureNeedsNeitherBlendingNorAClearedFrame) {
    const int width = GetParam().first, height = GetParam().second;
    const std::filesystem::path data = std::filesystem::path(GLIMBAR_GAME_DIR) / "data";
    if (!std::filesystem::exists(data / "dlg_main.jpg"))
        GTEST_SKIP() << "no generated game directory in this build";
    const std::filesystem::path previous = std::filesystem::current_path();
    cTestWindow window;
    cEngine engine;
    window.Open("Glimbar menu", width, height, engine);
    if (!window.IsOpen())
        return;
    std::filesystem::current_path(data);
    {
        cGameGUIManager gui;
        int w = width, h = height;
        ASSERT_TRUE(gui.Init("game.dat", w, h));
        gui.SetScreenSize(w, h);
        for (cDialog* d : gui.dialogs)
            d->Resize(w, h);
        gui.mainDlg->Open();
        gui.cursorX = width / 3;
        gui.cursorY = height / 3;
        EXPECT_TRUE(gui.mainDlg->opaquePicture);
        EXPECT_TRUE(gui.HidesScreen());

        // Draws the menu once over a buffer filled with magenta. With opaque set, the background
        // is hidden, so any pixel that the menu leaves open or mixes with what lies under it keeps
        // some magenta. Without it, the background is rendered first and the menu goes over that.
        auto draw = [&](bool opaque) {
            gui.mainDlg->opaquePicture = opaque;
            // What an earlier frame left in the buffer.
            glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glClear(GL_DEPTH_BUFFER_BIT);
            engine.background.hidden = opaque;
            engine.background.Render(16);
            engine.Set2DMode(0);
            gui.Render();
            engine.Set2DMode(1);
            return ReadFrame(width, height);
        };
        const std::vector<unsigned char> blended = draw(false);
        const std::vector<unsigned char> opaque = draw(true);
        ASSERT_EQ(blended.size(), opaque.size());
        size_t differing = 0;
        // The differences are counted first and checked once. At 1024 x 768 there are 2359296
        // bytes, and a check for each would bury the result.
        for (size_t i = 0; i < blended.size(); ++i)
            differing += blended[i] != opaque[i];
        EXPECT_EQ(differing, 0u);
        engine.background.hidden = false;

        // Anything less than the whole screen, or a dialog on its way, hides
        // nothing.
        gui.mainDlg->opaquePicture = true;
        // From here one condition is broken at a time and put back before the next, so each
        // failure points to a single cause. At x = 1 one column of the screen stays uncovered.
        gui.mainDlg->screenRect.x = 1;
        EXPECT_FALSE(gui.HidesScreen());
        gui.mainDlg->screenRect.x = 0;
        gui.animatedDialog = gui.mainDlg;
        EXPECT_FALSE(gui.HidesScreen());
        gui.animatedDialog = nullptr;
        gui.mainDlg->visible = false;
        EXPECT_FALSE(gui.HidesScreen());
        gui.DeleteAll();
    }
    g_Game.resources.FreeAll();
    engine.Free();
    window.Close();
    std::filesystem::current_path(previous);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreenshot,
                         ::testing::Values(std::make_pair(640, 480), std::make_pair(800, 600),
                                           std::make_pair(1024, 768)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             // The width names the test instance, for example 640. Names must be
                             // unique within the suite, so two sizes of equal width would need
                             // another scheme.
                             return std::to_string(info.param.first);
                         });

} // namespace

namespace {

// Text of both styles of font 0 drawn with OpenGL: glyphs appear where the
// extent says, in the sizes asked for.
TEST(TextScreenshot, BothStylesOfTheGlyphSheet) {
    const int width = 1024, height = 768;
    const std::filesystem::path data = std::filesystem::path(GLIMBAR_GAME_DIR) / "data";
    if (!std::filesystem::exists(data / "font0.png"))
        GTEST_SKIP() << "no generated game directory in this build";
    const std::filesystem::path previous = std::filesystem::current_path();
    cTestWindow window;
    cEngine engine;
    window.Open("Glimbar text", width, height, engine);
    if (!window.IsOpen())
        return;
    std::filesystem::current_path(data);

    std::vector<unsigned char> frame;
    rect extents[2];
    {
        cGUIManager gui;
        int w = width, h = height;
        ASSERT_TRUE(gui.Init("game.dat", w, h));
        ASSERT_FALSE(gui.fonts.empty());
        // Nothing else hands this dialog to the GUI. It is drawn by gui.Render because it was
        // built with gui as its manager.
        cDialog* dialog = new cDialog(1, "", 0, 0, 0, 1024, 768, 0, 0, nullptr, &gui);
        const char* texts[2] = {"Glimbar: Break the light! 0123456789", "HISCORES - level 12"};
        cLabel* labels[2];
        for (int style = 0; style < 2; ++style) {
            labels[style] = new cLabel(0, texts[style], 0, 100, 500 - 200 * style, 800, 60, &gui,
                                       dialog, 0, style);
        }
        dialog->Resize(w, h);
        dialog->visible = true;
        gui.cursorShown = false;
        for (int style = 0; style < 2; ++style) {
            // Measured after Resize, with the font as the label itself prepares it for drawing.
            cTextRender* font = labels[style]->PrepareFont();
            font->GetTextExtent(texts[style], extents[style]);
        }
        for (int i = 0; i < 2; ++i) {
            engine.DrawFrame(16);
            engine.Set2DMode(0);
            gui.Render();
            engine.Set2DMode(1);
            if (i < 1)
                engine.EndFrame(16);
        }
        frame = ReadFrame(width, height);
        SaveFramePng(std::filesystem::path(GLIMBAR_GAME_DIR).parent_path() / "text-styles.png",
                     width, height, frame);
        gui.DeleteAll();
    }
    // Labels draw unscaled glyphs (16 x 16) from their left edge, centred
    // on the height measured at 20 x 26.
    for (int style = 0; style < 2; ++style) {
        // At this screen size layout units are pixels. With a measured height of 26, style 0
        // starts at 500 + (60 - 26) / 2 = 517. The second band lies 40 pixels lower, clear of the
        // glyphs, and gives the brightness of the plain background to compare with.
        const int y = 500 - 200 * style + (60 - extents[style].h) / 2;
        const double inside = Brightness(frame, width, height, {100, y, 200, 16});
        const double below = Brightness(frame, width, height, {100, y - 40, 200, 16});
        EXPECT_GT(inside, below + 10.0) << style;
    }
    g_Game.resources.FreeAll();
    engine.Free();
    window.Close();
    std::filesystem::current_path(previous);
}

} // namespace
