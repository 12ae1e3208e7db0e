/*
 * Brings up a real window with an engine and three lights for tests that compare pictures, and
 * takes it down again. OpenWindow tests its two skip conditions before it creates anything, and
 * the window must exist before the engine starts in it. CloseWindow relies on the state OpenWindow
 * left behind.
 */
#include "GameWindowFixture.h"

#include "FrameCapture.h"
#include "render/Engine.h"

#include <GL/gl.h>

#include <cstdlib>

namespace {

LRESULT TestWindowProc(WindowHandle window, unsigned message, WPARAM wParam, LPARAM lParam) {
    return DefaultWindowProc(window, message, wParam, lParam);
}

} // namespace

void GameWindowTest::OpenWindow(const char* title, cEngine& engine) {
    data = std::filesystem::path(GLIMBAR_GAME_DIR) / "data";
    // A skip returns before previous and window are set, so CloseWindow then finds nothing to
    // undo.
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server (Xvfb)";
    if (!std::filesystem::exists(data / "game.dat"))
        GTEST_SKIP() << "no generated game directory in this build";
    previous = std::filesystem::current_path();
    video = std::make_unique<cVideoSystem>();
    ASSERT_TRUE(video->IsReady());
    window = WindowCreate(title, 0, 0, kWidth, kHeight, TestWindowProc);
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(engine.Init(window));
    WindowShow(window, SW_SHOW);
    int w = 0, h = 0;
    WindowGetDrawableSize(window, &w, &h);
    // ReadFrame and SavePng use kWidth and kHeight, so a drawable of another size would give wrong
    // pictures.
    ASSERT_EQ(kWidth, w);
    ASSERT_EQ(kHeight, h);
    engine.SetProjection(h, w);
    const float diffuse[3][4] = {
        {0.8f, 0.8f, 1.0f, 1.0f}, {0.0f, 0.0f, 5.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}};
    for (int light = 0; light < 3; ++light) {
        SetupLight(light);
        SetLightDiffuse(light, diffuse[light]);
    }
}

void GameWindowTest::CloseWindow() {
    if (window) {
        WindowDestroy(window);
        window = nullptr;
    }
    if (!previous.empty())
        std::filesystem::current_path(previous);
}

std::vector<unsigned char> GameWindowTest::ReadFrame() {
    return ::ReadFrame(kWidth, kHeight);
}

void GameWindowTest::SavePng(const std::filesystem::path& path,
                             const std::vector<unsigned char>& rgb) {
    SaveFramePng(path, kWidth, kHeight, rgb);
}
