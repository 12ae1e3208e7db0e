// The global objects of the game, defined here in their construction order:
// the log first, so that every later constructor may log; the video system
// before the display-mode list, which probes the display; the game object
// last.  They are destroyed in the reverse order after main returns, so the
// log's stop line follows everything the game writes while it goes down.
#include "app/Log.h"
#include "app/Timer.h"
#include "game/control/Game.h"
#include "platform/Window.h"
#include "render/AccessibleSettings.h"

cLog g_Log;
static cVideoSystem s_VideoSystem;
cAccessibleSettings g_AccessibleSettings;
cTimer g_Timer;
cGame g_Game;
