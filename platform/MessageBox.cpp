/*
 * Shows an SDL message box with one button; None and Information look the same, and when SDL
 * cannot show the box, caption and text go to standard error.
 */
#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

#include "platform/PlatformWindow.h"

void ShowMessageBox(WindowHandle owner, const char* text, const char* caption,
                    MessageBoxIcon icon) {
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    if (icon == MessageBoxIcon::Error)
        flags = SDL_MESSAGEBOX_ERROR;
    else if (icon == MessageBoxIcon::Warning)
        flags = SDL_MESSAGEBOX_WARNING;
    SDL_Window* parent = IsLiveWindow(owner) ? owner->sdl : nullptr;
    if (SDL_ShowSimpleMessageBox(flags, caption, text, parent) != 0)
        std::fprintf(stderr, "%s: %s\n", caption, text);
}
