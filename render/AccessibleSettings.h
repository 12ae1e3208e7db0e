#pragma once

#include "platform/DisplayModes.h"

#include <vector>

// Where the display modes come from: the display itself in the game, a table
// in the tests.
class cDisplayModeSource {
public:
    virtual ~cDisplayModeSource() = default;
    // Mode number `index`; false past the last one.
    virtual bool Enum(int index, DisplayMode* out) = 0;
    // Whether a switch to the mode would be accepted.
    virtual bool Test(const DisplayMode& mode) = 0;
    // Puts the mode in force.
    virtual bool Change(const DisplayMode& mode) = 0;
    // The mode in force; false when the display is not known.
    virtual bool Current(DisplayMode* out) = 0;
};

// The source backed by the display.
cDisplayModeSource& SystemDisplayModes();

// The display modes the game may switch to: 640x480, 800x600 and 1024x768 at
// 16 or 32 bits, refresh rate 60 to 85 Hz or the adapter's default, accepted
// by a test switch; one entry per size and depth, with the highest accepted
// rate, in the order first found.  Every switch to a game mode goes through
// SetResolution.
class cAccessibleSettings {
public:
    // Builds the list from the display.
    cAccessibleSettings();
    explicit cAccessibleSettings(cDisplayModeSource& source);

    cAccessibleSettings(const cAccessibleSettings&) = delete;
    cAccessibleSettings& operator=(const cAccessibleSettings&) = delete;

    // Switches to the listed mode of exactly that size and depth and refits
    // the engine and the GUI; false when it is not listed or the switch was
    // refused.
    bool SetResolution(int width, int height, int depth);

    // Builds the list again from the source (a test's display changes).
    void Rebuild();

    // The mode in force, as the source knows it: the one place the game asks.
    bool GetCurrentMode(DisplayMode* out) const { return m_Source.Current(out); }
    // Puts any mode the source accepts in force, the desktop's included (on
    // leaving and on losing the focus); the list's modes go through
    // SetResolution.
    bool ChangeMode(const DisplayMode& mode) const { return m_Source.Change(mode); }

    const std::vector<DisplayMode>& GetModes() const { return m_Modes; }
    int GetCount() const { return static_cast<int>(m_Modes.size()); }

private:
    void Build();

    cDisplayModeSource& m_Source;
    std::vector<DisplayMode> m_Modes;
};

// Whether a mode passes every rule of the list but the test switch.
bool IsAcceptableDisplayMode(const DisplayMode& mode);

extern cAccessibleSettings g_AccessibleSettings;
