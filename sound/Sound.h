#pragma once

#include "sound/AudioLayer.h"

#include <string>

// One sound effect: an Ogg Vorbis sample that plays up to three times at once.
class cSound {
public:
    cSound() = default;
    virtual ~cSound();
    cSound(const cSound&) = delete;
    cSound& operator=(const cSound&) = delete;

    // Loads the sample from a file of the current directory; false (and no
    // sample) when it cannot be loaded.
    bool Load(const std::string& file);
    // Starts one more playback; a fourth at once takes over the oldest.
    void Play(bool loop);

    AudioHandle sample = 0; // 0: not loaded
    bool loop = false;      // as asked by the last play
};
