/*
 * Keeps the pointer's display count and hides the difference between a pointer the system lets us
 * move and one it does not. In the second case SetSystemCursorPos starts relative mode,
 * GetSystemCursorPos then answers from the relative position, and ShowSystemCursor ends the mode
 * once the pointer is visible again.
 */
#include "platform/Cursor.h"

#include <SDL.h>

#include "platform/PlatformWindow.h"
#include "platform/Window.h"

namespace {
int g_DisplayCount = 0;
} // namespace

int ShowSystemCursor(bool show) {
    // Counts even before video is initialised. Two hides need two shows: 0, -1, -2, -1, 0.
    g_DisplayCount += show ? 1 : -1;
    const bool visible = g_DisplayCount >= 0;
    if (visible && IsRelativePointer())
        SetRelativePointer(false, 0, 0);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    return g_DisplayCount;
}

bool GetSystemCursorPos(int* x, int* y) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    PlatformWindow* window = GameWindow();
    if (window != nullptr && IsRelativePointer()) {
        GetRelativePointer(x, y);
        WindowClientToScreen(window, x, y);
        return true;
    }
    SDL_GetGlobalMouseState(x, y);
    return true;
}

void SetSystemCursorPos(int x, int y) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    PlatformWindow* window = GameWindow();
    // Once relative mode is on, warping is not tried again.
    if (!IsRelativePointer() && SDL_WarpMouseGlobal(x, y) == 0)
        return;
    if (window == nullptr || g_DisplayCount >= 0)
        return;
    // The pointer cannot be moved here: the moves are reported relative to
    // where the game put the pointer, as if it had moved.
    int clientX = x;
    int clientY = y;
    // The relative position and the message both use client coordinates.
    WindowScreenToClient(window, &clientX, &clientY);
    SetRelativePointer(true, clientX, clientY);
    PostWindowMessage(window, WM_MOUSEMOVE, 0, MakeLParam(clientX, clientY));
}
