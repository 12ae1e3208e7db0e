#pragma once

// The game object's rules on a real window: the engine started in it with
// the game's projection, lights and camera, and textures uploaded into its
// context.  Skips without an X server.
#include "support/TestWindow.h"
#include "unit/control/RulesFixture.h"

#include "platform/Window.h"
#include "render/Engine.h"

namespace rules_test {

class GameWindowRules : public RulesFixture {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    void SetUp() override {
        testWindow.Open("Glimbar level", kWidth, kHeight, g_Game.engine);
        if (!testWindow.IsOpen())
            return;
        SetLevelLights();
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
        if (testWindow.IsOpen()) {
            g_Game.engine.Free();
            testWindow.Close();
        }
    }

    cTestWindow testWindow;
};

} // namespace rules_test
