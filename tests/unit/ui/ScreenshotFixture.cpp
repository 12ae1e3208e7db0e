/*
 * Renders a prepared GUI in a real window, saves the picture as a PNG and passes the pixels to the
 * test's check. The working directory is switched to the game data before the GUI loads and put
 * back at the end.
 */
#include "tests/unit/ui/ScreenshotFixture.h"

#include "tests/unit/render/FrameCapture.h"

#include "game/control/Game.h"
#include "platform/Window.h"
#include "render/Engine.h"
#include "render/ResourceManager.h"
#include "support/TestWindow.h"
#include "ui/widgets/Dialog.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {} // namespace

// Both ranges are half-open, so an empty rectangle gives 0. Nothing is clipped: r must lie inside
// the frame, and w is the frame's width, not the rectangle's.
int BrightPixels(const std::vector<unsigned char>& rgb, int w, const rect& r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            // Rows are packed without padding: with w = 800, pixel (2, 1) starts at byte 2406.
            const unsigned char* p = &rgb[(y * w + x) * 3];
            if (p[0] > 200 && p[1] > 200 && p[2] > 200)
                ++n;
        }
    }
    return n;
}

void ScreensScreenshot::Draw(
    const std::string& name, const std::function<void(cGameGUIManager&)>& prepare,
    const std::function<void(cGameGUIManager&, const std::vector<unsigned char>&)>& check) {
    const int width = GetParam().first, height = GetParam().second;
    const std::filesystem::path data = std::filesystem::path(GLIMBAR_GAME_DIR) / "data";
    if (!std::filesystem::exists(data / "dlg_controls.png"))
        GTEST_SKIP() << "no generated game directory in this build";
    const std::filesystem::path previous = std::filesystem::current_path();
    cTestWindow window;
    cEngine engine;
    window.Open("Glimbar screens", width, height, engine);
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
        gui.cursorShown = false;
        prepare(gui);
        for (int i = 0; i < 3; ++i) {
            engine.DrawFrame(16);
            engine.Set2DMode(0);
            gui.Render();
            engine.Set2DMode(1);
            // The third pass is left unended so that its pixels are read before EndFrame.
            if (i < 2)
                engine.EndFrame(16);
        }
        const std::vector<unsigned char> frame = ReadFrameBottomUp(width, height);
        // Rows are flipped for the file alone; check still gets the bottom-up frame.
        SaveFramePng(std::filesystem::path(GLIMBAR_GAME_DIR).parent_path() /
                         (name + "-" + std::to_string(width) + ".png"),
                     width, height, FlipRows(frame, width, height));
        check(gui, frame);
        gui.DeleteAll();
    }
    // The block above has closed, so gui is destroyed before the shared resources, engine and
    // window go.
    g_Game.resources.FreeAll();
    engine.Free();
    window.Close();
    std::filesystem::current_path(previous);
}
