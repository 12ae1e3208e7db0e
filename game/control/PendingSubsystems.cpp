// ---------------------------------------------------------------------------
// Entry points of subsystems that are not built yet.
//
// Every function here stands in for the real one of a later subsystem, under
// its final name, so that start-up, shut-down, the frame tick and the window
// procedure already run in their full order.  Each does nothing (or returns
// the neutral answer) until its subsystem replaces it: the subsystem then
// deletes its functions from this file and defines them in its own files.
// ---------------------------------------------------------------------------
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/control/PendingCalls.h"
#include "game/objects/Ball.h"
#include "game/objects/Racket.h"
#include "platform/Directory.h"
#include "render/Effect.h"
#include "render/Model.h"
#include "render/Morph.h"

#include <cstdio>

// Level thumbnails.  Until they are rendered the directory is made empty, so
// the level grid shows its groups without pictures.
bool cGame::MakeLevelThumbnails(const std::string& listName, const std::string& directory) {
    std::FILE* list = OpenDataFile("data//" + listName, "rb");
    if (!list)
        return false;
    std::fclose(list);
    return CreateDirectoryPath(directory);
}

// Settings file and game constants.  Until the settings file is read the
// built-in choices of a missing file apply: full screen at 800x600x32, sound
// at 50 and music at 70, and the first player's five mouse bindings (mouse
// move, left button, right button, wheel forward, wheel backward).
bool cGame::LoadFromIni() {
    keyBindings.clear();
    keyBindings[100000] = {1, IC_MOVE_LEFT};
    keyBindings[100003] = {1, IC_ROTATE_LEFT};
    keyBindings[100004] = {1, IC_ROTATE_RIGHT};
    keyBindings[100001] = {1, IC_FIRE};
    keyBindings[100002] = {1, IC_SELECT_PRIZE};
    gamma = 72;
    fullscreen = true;
    vsync = true;
    colorDepth = 32;
    resolution = 2;
    sound.SetSoundVolume(50);
    sound.SetMusicVolume(70);
    if (sound.state == SOUND_READY) {
        sound.enabled = true;
        AudioStart();
    }
    ResetCamera();
    return true;
}
void cGame::ApplySettings() {
    engine.SetFullscreen(fullscreen);
    if (fullscreen) {
        if (resolution == 1)
            engine.ChangeResolution(640, 480, colorDepth);
        else if (resolution == 3)
            engine.ChangeResolution(1024, 768, colorDepth);
        else
            engine.ChangeResolution(800, 600, colorDepth);
    }
    engine.SetGamma(4.0f - gamma * 4.0f / 100.0f);
}
void cGame::SaveToIni() {}
