#pragma once

// The one game window and its OpenGL context.
//
// "Screen" coordinates below are those of the desktop.  A full-screen window
// always covers the display mode in force (see DisplayModes.h): a real mode
// switches the monitor, a virtual mode is a borderless window of the mode's
// size centred on the desktop.  The viewport and the GUI size therefore always
// come from WindowGetDrawableSize, never from the mode's numbers.

#include <string>

#include "platform/Messages.h"

// Brings the system's video and timer services up for the life of the
// object.  The game makes one among its global objects, before the display
// mode list is built and after the game object is destroyed (it shuts the
// services down, destroying whatever window is left).
class cVideoSystem {
public:
    cVideoSystem();
    ~cVideoSystem();
    cVideoSystem(const cVideoSystem&) = delete;
    cVideoSystem& operator=(const cVideoSystem&) = delete;

    bool IsReady() const { return m_ready; }

private:
    bool m_ready = false;
};

// Whether the video system came up on a driver that shows the player a
// window.  Without a display SDL falls back to drivers that draw nowhere
// (offscreen, dummy), on which the game would run unseen for ever.  `driver`
// receives the driver's name, or "" when the video system did not start.
bool VideoShowsWindows(std::string* driver);
// Called when the connection to the display breaks, right before the game
// ends at once: it may write files, and must make no window, X or GL call.
// Null (the start) calls nothing.
void SetDisplayLostHandler(void (*handler)());

// Show commands of WindowShow.
enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_RESTORE = 9,
};

struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Creates the window hidden, with a title, the program icon, a client area of
// width x height at x, y, and an OpenGL-capable surface (double buffer, 16-bit
// depth).  Messages for it go to `proc`.  Null when it cannot be made (the
// reason is logged).
WindowHandle WindowCreate(const char* title, int x, int y, int width, int height, WindowProc proc);
// Destroys the window and its GL context.  Null is ignored.
void WindowDestroy(WindowHandle window);

void WindowShow(WindowHandle window, int showCommand);

// Outer frame in screen coordinates (as large as the client area when the
// window has no frame).
bool WindowGetRect(WindowHandle window, WindowRect* out);
// Client area: 0, 0, client width, client height.
bool WindowGetClientRect(WindowHandle window, WindowRect* out);
// Size of the GL drawable in pixels.
void WindowGetDrawableSize(WindowHandle window, int* width, int* height);
void WindowClientToScreen(WindowHandle window, int* x, int* y);
void WindowScreenToClient(WindowHandle window, int* x, int* y);

// Windowed style: a framed window whose client area lies at x, y (screen) with
// the given size.  Leaves full screen when the window was in it.
void WindowSetWindowed(WindowHandle window, int x, int y, int width, int height);
// Full-screen style: frameless, on top, covering the display mode in force.
// Follows later mode changes by itself.
void WindowSetFullscreen(WindowHandle window);
bool WindowIsFullscreen(WindowHandle window);

// The window's OpenGL context: a legacy (compatibility) context, current on
// the calling thread after GLContextCreate.  False when it cannot be made (the
// reason is logged).
bool GLContextCreate(WindowHandle window);
bool GLContextMakeCurrent(WindowHandle window);
void GLContextReleaseCurrent();
void GLContextDelete(WindowHandle window);
void GLSwapBuffers(WindowHandle window);
// Whether GLSwapArea can show a part of the back buffer alone (X servers whose
// GL copies a sub-rectangle of it, as Mesa's does).
bool GLCanSwapArea(WindowHandle window);
// Shows the back buffer's rectangle (x, y of its bottom-left corner, pixels
// from the bottom left) in the window; the rest of the window keeps its
// picture and the back buffer stays as it is.  Without GLCanSwapArea the
// whole buffer is swapped.
void GLSwapArea(WindowHandle window, int x, int y, int width, int height);
// Vertical synchronisation: 1 on, 0 off.  False when the driver has no swap
// control (normal under a virtual X server).
bool GLSetSwapInterval(int interval);
// Entry point of a GL extension function, or null.
void* GLGetProcAddress(const char* name);

// True when the GL_RENDERER text names a software rasteriser; such a context
// counts as not hardware accelerated.
bool GLIsSoftwareRenderer(const char* renderer);
