// Definitions of the game's global objects for test and benchmark binaries.
// Unlike the game's own definitions they do nothing at static start-up: the
// log stays closed and no display mode is probed.
#include "app/Log.h"
#include "app/Timer.h"
#include "game/control/Game.h"
#include "render/AccessibleSettings.h"
#include "support/TestDisplayModes.h"

namespace {

// A display without modes unless a test puts its own in (TestDisplayModes.h).
class cTestDisplay : public cDisplayModeSource {
public:
    bool Enum(int index, DisplayMode* out) override { return source && source->Enum(index, out); }
    bool Test(const DisplayMode& mode) override { return source && source->Test(mode); }
    bool Change(const DisplayMode& mode) override { return source && source->Change(mode); }
    bool Current(DisplayMode* out) override { return source && source->Current(out); }

    cDisplayModeSource* source = nullptr;
};
cTestDisplay s_TestDisplay;

} // namespace

void UseTestDisplayModes(cDisplayModeSource* source) {
    s_TestDisplay.source = source;
    g_AccessibleSettings.Rebuild();
}

cLog g_Log(nullptr);
cAccessibleSettings g_AccessibleSettings(s_TestDisplay);
cTimer g_Timer;
cGame g_Game;
