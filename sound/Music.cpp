/*
 * Shares module handles through the manager's table, so a file that loaded once is not loaded
 * again.
 */
#include "sound/Music.h"

#include "sound/SoundManager.h"

bool cMusic::Load(cSoundManager& manager, const std::string& fileName, int startPosition) {
    file = fileName;
    start = startPosition;
    auto known = manager.modules.find(file);
    if (known != manager.modules.end()) {
        handle = known->second;
        return true;
    }
    handle = AudioMusicLoad(file.c_str(),
                            AUDIO_MUSIC_LOOP | AUDIO_MUSIC_RAMPS | AUDIO_MUSIC_SURROUND2, 0);
    // A failed load is not stored, so the next track tries again.
    if (handle)
        manager.modules[file] = handle;
    return handle != 0;
}
