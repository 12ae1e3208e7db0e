#pragma once

// The game object's rules on a real window: the engine started in it with
// the game's projection, lights and camera, and textures uploaded into its
// context.  Skips without an X server.
#include "unit/control/RulesFixture.h"

#include "platform/Messages.h"
#include "platform/Window.h"
#include "render/Engine.h"

#include <cstdlib>
#include <memory>

namespace rules_test {

inline LRESULT PlainWindowProc(WindowHandle window, unsigned message, WPARAM wParam,
                               LPARAM lParam) {
    return DefaultWindowProc(window, message, wParam, lParam);
}

class GameWindowRules : public RulesFixture {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X server (Xvfb)";
        video = std::make_unique<cVideoSystem>();
        ASSERT_TRUE(video->IsReady());
        window = WindowCreate("Glimbar level", 0, 0, kWidth, kHeight, PlainWindowProc);
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(g_Game.engine.Init(window));
        WindowShow(window, SW_SHOW);
        g_Game.engine.SetProjection(kHeight, kWidth);
        const float diffuse[3][4] = {
            {0.8f, 0.8f, 1.0f, 1.0f}, {0.0f, 0.0f, 5.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}};
        for (int light = 0; light < 3; ++light) {
            SetupLight(light);
            SetLightDiffuse(light, diffuse[light]);
        }
        // The textures are uploaded into the real context.
        realGl = true;
        RulesFixture::SetUp();
        g_Game.engine.cameraAngles[0] = 0.0f;
        g_Game.engine.cameraAngles[1] = -30.0f;
        g_Game.engine.cameraAngles[2] = 0.0f;
        g_Game.ResetCamera();
    }
    void TearDown() override {
        RulesFixture::TearDown();
        if (window) {
            g_Game.engine.Free();
            WindowDestroy(window);
        }
    }

    std::unique_ptr<cVideoSystem> video;
    WindowHandle window = nullptr;
};

} // namespace rules_test
