#pragma once

#include "sound/AudioLayer.h"
#include "sound/Music.h"
#include "sound/Sound.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

enum SoundState {
    SOUND_NOT_INITIALISED = 0,
    SOUND_FAILED = 1,
    SOUND_READY = 2,
};

// Samples and music tracks looked up by string id.  Every play and stop does
// nothing unless sound is enabled (by the settings) and the manager is ready;
// without an audio device the game runs silent.
class cSoundManager {
public:
    cSoundManager() = default;
    virtual ~cSoundManager();
    cSoundManager(const cSoundManager&) = delete;
    cSoundManager& operator=(const cSoundManager&) = delete;

    // Starts the audio layer, loads every sample of data//sound and the music
    // list file found there.  The current directory is left in "data" (or in
    // data//sound when the list file is missing).
    bool Init(const std::string& musicList, void* window);
    bool Free();

    void PlaySound(const std::string& id, bool loop);
    void StopSound(const std::string& id);
    void StopAllSounds();
    void PlayMusic(const std::string& id, bool loop);
    void StopMusic();
    // Levels 0..100; others are ignored.  Not gated: they reach the layer
    // whenever the level changes, and the first time after Init in any case.
    void SetSoundVolume(int level);
    void SetMusicVolume(int level);

    // The sample of that id, or null.
    cSound* FindSound(const std::string& id);

    void LoadSounds();
    void AddSound(const std::string& fileName);
    void AddMusic(const std::string& id, const std::string& source);

    void* window = nullptr;
    std::map<std::string, std::unique_ptr<cSound>> sounds;
    std::map<std::string, std::unique_ptr<cMusic>> music;
    std::map<std::string, AudioHandle> modules; // file name -> module, each loaded once
    cMusic* current = nullptr;                  // the track that plays
    int soundVolume = 50;
    int musicVolume = 50;
    bool enabled = false;
    int state = SOUND_NOT_INITIALISED;

private:
    bool Gate() const { return enabled && state == SOUND_READY; }
    void ReadMusicList(std::FILE* file);
    void FreeAll();

    bool started = false; // the audio layer was started by Init
    bool soundVolumeGiven = false;
    bool musicVolumeGiven = false;
};
