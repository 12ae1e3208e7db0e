#pragma once

#include "app/IniFile.h"

#include <string>
#include <vector>

// The short help texts shown in the message box the first time the player
// meets something new.  At most one request waits at a time, and each key is
// accepted once per run of the program.
class cTipManager {
public:
    // Reads "tips.dat" from the current directory; without it tips stay off.
    void Load();
    // Shows the pending tip, if any, and forgets it; runs on every event frame.
    void Update();
    // Takes the key when no tip waits, the file was read, tips are on and the
    // key was never taken before; any other request is dropped.
    void RequestTip(const char* key);
    // Tips are accepted only while switched on (a new game does it).
    void SwitchOn(bool on);
    // The text of a key of the tips file; empty when it has none.
    std::string GetText(const std::string& key);

    bool enabled = false;
    std::string pendingKey;
    cIniFile file;
    std::vector<std::string> shownKeys;
};
