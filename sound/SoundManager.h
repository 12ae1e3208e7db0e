#pragma once

#include <string>

// Samples and music tracks looked up by string id.
class cSoundManager {
public:
    // Loads the samples of the current directory and the music list file.
    bool Init(const std::string& musicList, void* window);
    bool Free();
    void PlaySound(const std::string& id, bool loop);
    void StopSound(const std::string& id);
    void StopAllSounds();
    void PlayMusic(const std::string& id, bool loop);
    void StopMusic();
};
