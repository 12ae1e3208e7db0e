#pragma once

// What the platform files share about a game window.  Only platform/ code
// includes this header.

#include <SDL.h>

#include "platform/Messages.h"

struct PlatformWindow {
    SDL_Window* sdl = nullptr;
    SDL_GLContext gl = nullptr;
    WindowProc proc = nullptr;
    // Client area in windowed style.
    int windowedX = 0;
    int windowedY = 0;
    int windowedWidth = 0;
    int windowedHeight = 0;
    bool fullscreen = false;
};

// The window that receives input, timer and quit messages and that display
// mode changes apply to: the last one made by WindowCreate, until destroyed.
PlatformWindow* GameWindow();
// Whether the handle names a window that still exists.
bool IsLiveWindow(WindowHandle window);

// Window operations reach the system asynchronously, but a caller reads the
// size right after a change: waits (up to half a second) until it shows.
void WaitForWindowSize(SDL_Window* window, int width, int height);
// Whether the window already has exactly this style (its full-screen,
// borderless and always-on-top flags), place and size.  Each request to the
// window system waits for the X server's answer, even one that changes
// nothing, so placing the window again is skipped then.
bool WindowAlreadyAt(SDL_Window* window, Uint32 style, int x, int y, int width, int height);

// Fits a full-screen window to the display mode in force (DisplayModes.cpp).
bool FitWindowToDisplayMode(PlatformWindow* window);
// Sets the message layer up for a new game window, and forgets a destroyed
// one (Messages.cpp).
void AttachMessageTarget(PlatformWindow* window);
void DetachMessageTarget(PlatformWindow* window);
// Switches the input translation to relative pointer moves around a virtual
// pointer at the given client position, or back (Messages.cpp).
void SetRelativePointer(bool on, int clientX, int clientY);
bool IsRelativePointer();
// The virtual pointer's client position while relative input is on.
void GetRelativePointer(int* clientX, int* clientY);
