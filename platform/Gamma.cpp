/*
 * Reads and sets the gamma ramp through SDL, and reports false without calling SDL when the window
 * is not live.
 */
#include "platform/Gamma.h"

#include "platform/PlatformWindow.h"

bool GetGammaRamp(WindowHandle window, GammaRamp* out) {
    return IsLiveWindow(window) &&
           SDL_GetWindowGammaRamp(window->sdl, out->red, out->green, out->blue) == 0;
}

bool SetGammaRamp(WindowHandle window, const GammaRamp& ramp) {
    return IsLiveWindow(window) &&
           SDL_SetWindowGammaRamp(window->sdl, ramp.red, ramp.green, ramp.blue) == 0;
}
