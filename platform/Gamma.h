#pragma once

// The display's gamma ramp as seen by the game window.

#include <cstdint>

#include "platform/Messages.h"

struct GammaRamp {
    std::uint16_t red[256] = {};
    std::uint16_t green[256] = {};
    std::uint16_t blue[256] = {};
};

// False (the ramp left untouched) when the display reports no ramp.
bool GetGammaRamp(WindowHandle window, GammaRamp* out);
// False when the display refuses the ramp.  The system's own ramp comes back
// when the window is destroyed.
bool SetGammaRamp(WindowHandle window, const GammaRamp& ramp);
