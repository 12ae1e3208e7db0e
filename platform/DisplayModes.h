#pragma once

// Display modes of display 0.
//
// The list offers the monitor's real modes at 640x480, 800x600 and 1024x768
// (a 24-bit mode counts as 32 bits) and, for each of those sizes that fits on
// the desktop but is not offered, a virtual mode at 16 and at 32 bits: a
// borderless window of that size centred on the desktop.  The depth of a
// virtual mode is nominal; the GL context keeps the desktop's.
//
// A mode change applies to the full-screen game window (Window.h); while the
// window is framed the new mode is only remembered, and it takes effect when
// the window goes full screen.

#include <string>
#include <vector>

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int refreshRate = 0; // Hz; 0 is the adapter's default rate
    bool isVirtual = false;
};

inline bool SameDisplayMode(const DisplayMode& a, const DisplayMode& b) {
    return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
           a.refreshRate == b.refreshRate && a.isVirtual == b.isVirtual;
}

// Mode number `index` of the list (0, 1, 2, ... until false).
bool EnumDisplayMode(int index, DisplayMode* out);
// The mode in force: the desktop's until a change, then the last mode set.
bool GetCurrentDisplayMode(DisplayMode* out);
// Whether ChangeDisplayMode would accept the mode: it is on the list, or it is
// the desktop mode.
bool TestDisplayMode(const DisplayMode& mode);
// Puts the mode in force; the desktop mode leaves any real mode.  False (and
// nothing changes) for a mode TestDisplayMode refuses or a switch the system
// refuses.
bool ChangeDisplayMode(const DisplayMode& mode);

// Descriptions of display adapter 0 and of its monitor; false (and the text
// left empty) when unknown.
bool GetDisplayAdapterName(std::string* out);
bool GetDisplayMonitorName(std::string* out);

// The list rule on its own: the offered sizes of `realModes` in their order,
// then the virtual modes for the missing sizes that fit in the desktop.
std::vector<DisplayMode> BuildDisplayModeList(const std::vector<DisplayMode>& realModes,
                                              int desktopWidth, int desktopHeight);
