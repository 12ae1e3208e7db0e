#pragma once

#include "sound/AudioLayer.h"

#include <string>

class cSoundManager;

// One music track: a tracker module (shared with the other tracks that name
// the same file) and the order it starts at.
class cMusic {
public:
    cMusic() = default;
    virtual ~cMusic() = default;

    // Takes the module from the manager's table, loading it the first time;
    // true when the track has a module.
    bool Load(cSoundManager& manager, const std::string& file, int start);

    AudioHandle handle = 0; // owned by the manager's module table
    bool loop = false;      // as passed to the last PlayMusic
    std::string file;
    int start = 0; // the low 16 bits are the module order the track starts at
};
