/*
 * Sets up and takes down the window around a test and reads or saves its picture at the fixed
 * size.
 */
#include "GameWindowFixture.h"

#include "FrameCapture.h"
#include "render/Engine.h"
#include "support/TestWindow.h"

#include <GL/gl.h>

void GameWindowTest::OpenWindow(const char* title, cEngine& engine) {
    data = std::filesystem::path(GLIMBAR_GAME_DIR) / "data";
    if (!std::filesystem::exists(data / "game.dat"))
        GTEST_SKIP() << "no generated game directory in this build";
    // Noted only after the skip above, so an empty path tells CloseWindow that there is nothing to
    // restore.
    previous = std::filesystem::current_path();
    testWindow.Open(title, kWidth, kHeight, engine);
    if (!testWindow.IsOpen())
        return;
    window = testWindow.window;
    int w = 0, h = 0;
    WindowGetDrawableSize(window, &w, &h);
    // ReadFrame takes exactly kWidth by kHeight pixels, so a drawable of another size would give a
    // wrong picture.
    ASSERT_EQ(kWidth, w);
    ASSERT_EQ(kHeight, h);
    SetLevelLights();
}

void GameWindowTest::CloseWindow() {
    testWindow.Close();
    window = nullptr;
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
