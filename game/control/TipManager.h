#pragma once

// The tips shown in the message box during play.
class cTipManager {
public:
    // Reads "tips.dat" from the current directory.
    void Load();
    // Shows the pending tip, if any; runs on every event frame.
    void Update();
};
