#pragma once

// The tips shown in the message box during play.
class cTipManager {
public:
    // Reads "tips.dat" from the current directory.
    void Load();
    // Shows the pending tip, if any; runs on every event frame.
    void Update();
    // Asks for the tip with that id; it is shown once, when tips are on.
    void RequestTip(const char* id);
    // Tips are shown only while switched on (a new game does it).
    void SwitchOn(bool on);
};
