/*
 * Opens a window for drawing tests by starting the video system, the window and the engine in
 * turn, and sets three lights.
 */
#include "support/TestWindow.h"

#include "platform/Messages.h"
#include "render/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>

void cTestWindow::Open(const char* title, int width, int height, cEngine& engine) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server (Xvfb)";
    m_Video = std::make_unique<cVideoSystem>();
    // A failed ASSERT returns from Open alone, not from the test that called it, so m_Open is set
    // last and stays false.
    ASSERT_TRUE(m_Video->IsReady());
    window = WindowCreate(title, 0, 0, width, height, DefaultWindowProc);
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(engine.Init(window));
    WindowShow(window, SW_SHOW);
    engine.SetProjection(height, width);
    m_Open = true;
}

// The destructor runs this before m_Video is released, so the window goes before the video system.
void cTestWindow::Close() {
    if (window) {
        WindowDestroy(window);
        window = nullptr;
    }
    m_Open = false;
}

void SetLevelLights() {
    const float diffuse[3][4] = {
        {0.8f, 0.8f, 1.0f, 1.0f}, {0.0f, 0.0f, 5.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}};
    for (int light = 0; light < 3; ++light) {
        SetupLight(light);
        SetLightDiffuse(light, diffuse[light]);
    }
}
