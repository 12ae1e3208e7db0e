/*
 * Builds a two-button SDL warning box, waits for the answer and reduces it to one bit: whether the
 * player asked not to see the box again.
 */
#include "platform/DriverWarning.h"

#include <SDL.h>

#include "platform/PlatformWindow.h"

namespace {
constexpr int kOkButton = 1;
constexpr int kDontShowButton = 2;
} // namespace

bool ShowDriverWarning(WindowHandle owner) {
    // Return and Escape both belong to OK, so neither key can switch off later warnings by
    // accident.
    const SDL_MessageBoxButtonData buttons[] = {
        {0, kDontShowButton, "Don't show this dialog"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
         kOkButton, "OK"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_WARNING | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    // An owner that is not live is dropped, and the box appears without a parent.
    box.window = IsLiveWindow(owner) ? owner->sdl : nullptr;
    box.title = "Warning";
    box.message = "You need to update your video drivers in order to launch this game "
                  "properly.\n\nSee the \"PROBLEMS\" section in the help file";
    box.numbuttons = 2;
    box.buttons = buttons;
    int chosen = kOkButton;
    if (SDL_ShowMessageBox(&box, &chosen) != 0)
        return false;
    // The close box gives -1: it counts as OK.
    return chosen == kDontShowButton;
}
