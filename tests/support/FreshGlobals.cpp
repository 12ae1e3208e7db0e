// Every unit test starts from the game's global state as the test binary
// loaded it, whatever the tests before it did and in whatever order they ran:
// after each test the game object and the timer are made anew, the kept
// level pictures are released, and every other global of the game's code
// (the tuning constants, the object lists and counters, the effect textures,
// the context abilities, the display seam, the clock and texture seams, the
// random generator, the current directory) gets back the value it had at the start.  A fixture
// therefore sets up what its test needs and leaves the clean-up of the
// globals to this one place.
#include "app/Timer.h"
#include "app/WinMain.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/control/GameTick.h"
#include "game/control/Theme.h"
#include "game/objects/Ball.h"
#include "game/objects/Brick.h"
#include "game/objects/Racket.h"
#include "platform/Counter.h"
#include "platform/Random.h"
#include "render/Background.h"
#include "render/BackgroundPictures.h"
#include "render/Debris.h"
#include "render/EffectTextures.h"
#include "render/Engine.h"
#include "render/Morph.h"
#include "render/Texture.h"
#include "support/TestDisplayModes.h"
#include "ui/console/Console.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <vector>

namespace {

class cFreshGlobals : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        m_Directory = std::filesystem::current_path();
        int count = 0;
        const GameConstantEntry* table = GameConstantTable(count);
        for (int i = 0; i < count; ++i)
            KeepBytes(table[i].target,
                      table[i].type == GCT_FLOAT || table[i].type == GCT_INT ? 4 : 12);
        Keep(BallList);
        Keep(BricksLeft);
        Keep(BrickBlinkToggle);
        Keep(g_Tick);
        Keep(g_ThemeBackgrounds);
        Keep(g_DesktopMode);
        Keep(g_SuspendedMode);
        Keep(g_IgnoreFocusMessages);
        Keep(g_FrameCounter);
        Keep(g_FramesPerSecond);
        Keep(g_HelpFile);
        Keep(g_Accelerated);
        Keep(g_HasMultitexture);
        Keep(g_HasMultitextureAdd);
        Keep(g_HasSwapControl);
        Keep(g_HasTextureCompression);
        Keep(g_HasEdgeClamp);
        KeepBytes(DebrisMorphs, sizeof DebrisMorphs);
        Keep(start_ani_frame);
        Keep(g_ExplosionTexture);
        Keep(g_ParticleTexture);
        Keep(g_FlameTexture);
        Keep(g_FireTexture);
        Keep(g_LightningTexture);
        Keep(g_ShieldModel);
        Keep(g_Background);
        Keep(g_BackgroundDetail);
        Keep(g_Console);
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        // The resource tables are shared by every resource manager, and the
        // level pictures are kept across levels.
        g_Game.resources.FreeAll();
        g_BackgroundPictures.Free();
        g_Game.~cGame();
        new (&g_Game) cGame();
        g_Timer.~cTimer();
        new (&g_Timer) cTimer();
        for (const std::function<void()>& restore : m_Restore)
            restore();
        // The generator's state as the binary loaded it: a test that draws
        // on it sees the numbers it sees when run alone.
        GameSrand(1);
        SetCounterSource(nullptr);
        SetTextureDriver(nullptr);
        UseTestDisplayModes(nullptr);
        std::error_code ignored;
        std::filesystem::current_path(m_Directory, ignored);
    }

private:
    template <class T> void Keep(T& global) {
        m_Restore.push_back([&global, start = global] { global = start; });
    }
    void KeepBytes(void* global, std::size_t size) {
        const char* bytes = static_cast<const char*>(global);
        m_Restore.push_back([global, start = std::vector<char>(bytes, bytes + size)] {
            std::memcpy(global, start.data(), start.size());
        });
    }

    std::filesystem::path m_Directory;
    std::vector<std::function<void()>> m_Restore;
};

struct cFreshGlobalsRegistration {
    cFreshGlobalsRegistration() {
        ::testing::UnitTest::GetInstance()->listeners().Append(new cFreshGlobals);
    }
} s_FreshGlobalsRegistration;

} // namespace
