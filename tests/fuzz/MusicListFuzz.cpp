// Seeds: data/sound/music.dat
#include "FuzzSupport.h"

#include "game/control/Game.h"
#include "platform/Directory.h"
#include "sound/SoundManager.h"

// The music list through the sound manager, on the silent audio backend.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("data/sound/sound000.ogg", "");
    WriteFuzzFile("data/sound/music.dat", data, size);
    g_Game.baseDir = FuzzDirectory();
    cSoundManager sound;
    int window = 0;
    sound.Init("music.dat", &window);
    sound.enabled = true;
    sound.PlayMusic("music000", true);
    sound.StopMusic();
    sound.Free();
    SetCurrentDirectoryPath(FuzzDirectory());
    return 0;
}
