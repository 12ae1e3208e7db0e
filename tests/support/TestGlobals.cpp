// Definitions of the game's global objects for test and benchmark binaries.
// Unlike the game's own definitions they do nothing at static start-up: the
// log stays closed and no display mode is probed.
#include "app/Log.h"
#include "app/Timer.h"
#include "game/control/Game.h"
#include "render/AccessibleSettings.h"

namespace {

// A display without modes: tests that need modes build their own list.
class cNoDisplayModes : public cDisplayModeSource {
public:
    bool Enum(int, DisplayMode*) override { return false; }
    bool Test(const DisplayMode&) override { return false; }
    bool Change(const DisplayMode&) override { return false; }
};
cNoDisplayModes s_NoDisplayModes;

} // namespace

cLog g_Log(nullptr);
cAccessibleSettings g_AccessibleSettings(s_NoDisplayModes);
cTimer g_Timer;
cGame g_Game;
