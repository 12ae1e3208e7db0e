// Definitions of the game's global objects for test and benchmark binaries.
// Unlike the game's own definitions they do nothing at static start-up: the
// log stays closed and no display mode is probed.
#include "app/Log.h"
#include "app/Timer.h"

cLog g_Log(nullptr);
cTimer g_Timer;
