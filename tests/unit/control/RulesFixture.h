#pragma once
// A level of the real game data, played by the game object itself: the
// generated models of the build's game directory, a start directory of its
// own whose data/ links to the game's data but holds the test's level list,
// and a clock the test sets.
#include "support/FakeClock.h"
#include "support/TempDirectory.h"
#include "unit/render/RenderFixtures.h"

#include "app/Timer.h"
#include "game/control/Game.h"
#include "game/control/GameTick.h"
#include "game/objects/Ball.h"
#include "game/objects/Brick.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"
#include "platform/Counter.h"
#include "render/ResourceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace rules_test {

class RulesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path data = fs::path(GLIMBAR_GAME_DIR) / "data";
        if (!fs::exists(data / "game.dat"))
            GTEST_SKIP() << "no generated game directory in this build";
        previous = fs::current_path();
        UseFakeClock(1000000000LL);
        g_Timer.Start();
        g_Tick = TickState();
        // Without a GL context textures (of backgrounds too) are recorded,
        // not uploaded.
        if (!realGl)
            gl = std::make_unique<RecordingTextureDriver>();
        if (cResourceManager::Models.empty()) {
            fs::current_path(data);
            g_Game.resources.LoadResourceList("game.dat", false);
            fs::current_path(data / "theme0");
            g_Game.resources.LoadResourceList("theme.dat", true);
            g_Game.ReadThemeFile();
        }
        fs::create_directories(dir.Path() / "data");
        for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name != "vantor.lvs" && name != "vantor1.lvs")
                fs::create_symlink(entry.path(), dir.Path() / "data" / name);
        }
        g_Game.baseDir = dir.Path().string();
        g_Game.mainLevelSet = true;
        g_Game.theme = 0;
        g_Game.playerCount = 1;
        g_Game.difficulty = 1;
        g_Game.levelCount = 3;
        g_Game.batTurning = true;
        g_Game.keyBindings.clear();
        g_Game.keyBindings[100000] = {1, IC_MOVE_LEFT};
        g_Game.keyBindings[100001] = {1, IC_FIRE};
        g_Game.keyBindings[100002] = {1, IC_SELECT_PRIZE};
        g_Game.keyBindings[100003] = {1, IC_ROTATE_LEFT};
        g_Game.keyBindings[100004] = {1, IC_ROTATE_RIGHT};
        for (cUser& user : g_Game.players) {
            user.score = user.pointsSinceLife = 0;
            user.lives = 3;
            user.monsterKillsLeft = 15;
            user.prizes.clear();
        }
        fs::current_path(dir.Path());
    }
    void TearDown() override {
        if (previous.empty())
            return;
        // The level's objects are the game's own; the textures of the tables
        // go while this fixture's texture driver still records them.
        g_Game.ResetLevel();
        g_Game.resources.FreeAll();
        gl.reset();
    }

    // The level list of the start directory, "vantor.lvs".
    void WriteLevels(const std::string& text) { dir.Write("data/vantor.lvs", text); }

    // Sets the clock to that many seconds after its start.
    void At(double seconds) {
        FakeClock() = 1000000000LL + std::llround(seconds * 1e9);
        g_Timer.Update();
    }

    // Loads level n for play, as StartGame does, and ends the start wait.
    void Play(int n) {
        ASSERT_TRUE(g_Game.LoadLevel(n, "", false));
        g_Game.state = GS_PLAYING;
        g_Game.phase = GP_PLAY;
    }

    template <class T> std::vector<T*> ObjectsOfKind(int kind) {
        std::vector<T*> found;
        for (cGameObject* object : g_Game.objects)
            if (!object->dead && object->kind == kind)
                found.push_back(static_cast<T*>(object));
        return found;
    }

    TempDirectory dir;
    std::filesystem::path previous;
    bool realGl = false; // a test with a GL context uploads for real
    std::unique_ptr<RecordingTextureDriver> gl;
};

} // namespace rules_test
