#pragma once

#include "render/AccessibleSettings.h"

#include <vector>

inline DisplayMode Mode(int width, int height, int bits, int rate) {
    DisplayMode mode;
    mode.width = width;
    mode.height = height;
    mode.bitsPerPixel = bits;
    mode.refreshRate = rate;
    return mode;
}

// A display that offers a fixed list, accepts every test switch except the
// modes in `refuse` and every change except those in `refuseChange`, and
// remembers what it was asked and the mode in force.
class cFakeDisplay : public cDisplayModeSource {
public:
    explicit cFakeDisplay(std::vector<DisplayMode> modes) : m_Modes(std::move(modes)) {}

    bool Enum(int index, DisplayMode* out) override {
        if (index < 0 || index >= static_cast<int>(m_Modes.size()))
            return false;
        *out = m_Modes[index];
        return true;
    }
    bool Test(const DisplayMode& mode) override {
        tested.push_back(mode);
        return !Listed(refuse, mode);
    }
    bool Change(const DisplayMode& mode) override {
        changed.push_back(mode);
        if (Listed(refuseChange, mode))
            return false;
        current = mode;
        return true;
    }
    // The last mode put in force; none (as a display not yet read) before.
    bool Current(DisplayMode* out) override {
        if (current.width == 0)
            return false;
        *out = current;
        return true;
    }

    std::vector<DisplayMode> refuse;
    std::vector<DisplayMode> refuseChange;
    std::vector<DisplayMode> tested;
    std::vector<DisplayMode> changed;
    DisplayMode current;

private:
    static bool Listed(const std::vector<DisplayMode>& list, const DisplayMode& mode) {
        for (const DisplayMode& entry : list)
            if (SameDisplayMode(entry, mode))
                return true;
        return false;
    }

    std::vector<DisplayMode> m_Modes;
};
