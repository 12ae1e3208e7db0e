/*
 * Creates, moves, shows and destroys the game's windows through SDL and manages one OpenGL context
 * for each. The functions that take a window handle look it up in a shared list first, so a null
 * or destroyed handle makes them do nothing or report failure. cVideoSystem has to start SDL
 * before WindowCreate can succeed, and its destructor removes the remaining windows before it
 * shuts SDL down. Presenting goes through GLSwapBuffers for a whole frame, or GLSwapArea where GLX
 * can copy a part.
 */
#include "platform/Window.h"

#include <GL/glx.h>
#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "app/Log.h"
#include "platform/EmbeddedArt.h"
#include "platform/PlatformWindow.h"

namespace {

// Never destroyed, as the video system may outlive this file's statics.
std::vector<PlatformWindow*>& Windows() {
    static auto* windows = new std::vector<PlatformWindow*>;
    return *windows;
}

// Follows the newest window only. With A made before B, destroying B leaves this null although A
// is still in the list.
PlatformWindow* g_GameWindow = nullptr;

void SetProgramIcon(SDL_Window* window) {
    // The surface only borrows the built-in pixels, and SDL copies them for the window, so freeing
    // it right after is correct.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(g_IconPicture), kIconPictureSize, kIconPictureSize, 32,
        kIconPictureSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// Runs inside Xlib's error callback on a dead connection, so a handler must not make Xlib calls or
// touch the windows.
void (*g_DisplayLostHandler)() = nullptr;

// Xlib calls this when the connection to the X server breaks (server gone,
// session ended).  Its default ends the process through exit(), whose global
// destructors would then take the window down over the dead connection and
// spin for ever; so the game ends here, at once, without them, after the
// handler has written what the player would otherwise lose.
int OnDisplayLost(Display*) {
    g_Log.Print("VIDEO: the connection to the display is lost - the game ends\n");
    if (g_DisplayLostHandler != nullptr)
        g_DisplayLostHandler();
    _exit(1);
}

#ifdef __SANITIZE_ADDRESS__
// The leak checker names a leak by the libraries on its allocation stack,
// and the GL driver (a "*_dri.so" that Mesa loads with the first GL window)
// keeps allocations made once at its start.  Mesa unloads the driver when
// the display closes, before the check at exit runs, and the checker can
// then no longer tell those allocations from the game's.  Keeping the
// driver loaded lets the suppression list name it.
void KeepGraphicsDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            // The length test keeps the offset from wrapping on short names. RTLD_NOLOAD loads
            // nothing new: it finds the library already in memory, and RTLD_NODELETE then pins it
            // there.
            if (path.size() > 7 && path.compare(path.size() - 7, 7, "_dri.so") == 0)
                dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#endif

} // namespace

bool WindowAlreadyAt(SDL_Window* window, Uint32 style, int x, int y, int width, int height) {
    const Uint32 styles = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP;
    // Flags that were not asked for count too: a borderless window does not match style 0.
    if ((SDL_GetWindowFlags(window) & styles) != style)
        return false;
    int w = 0, h = 0, left = 0, top = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowPosition(window, &left, &top);
    return w == width && h == height && left == x && top == y;
}

// Gives up silently after 500 rounds of at least 1 ms each, so a return does not prove that the
// size was reached.
void WaitForWindowSize(SDL_Window* window, int width, int height) {
    // The X server answers within a millisecond or two: polled more coarsely,
    // every resize of the start would cost a whole interval.
    for (int i = 0; i < 500; ++i) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w == width && h == height)
            return;
        // Pumping can bring in the pending resize, so the size is read again before a sleep is
        // spent on it.
        SDL_PumpEvents();
        SDL_GetWindowSize(window, &w, &h);
        if (w == width && h == height)
            return;
        SDL_Delay(1);
    }
}

cVideoSystem::cVideoSystem() {
    // The game puts the desktop mode back and minimises itself on focus loss.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // After a failure m_ready stays unset, so the destructor leaves SDL alone, and WindowCreate
    // returns null.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        g_Log.Print("VIDEO: cannot start the video system: %s\n", SDL_GetError());
        return;
    }
    XSetIOErrorHandler(OnDisplayLost);
    m_ready = true;
}

cVideoSystem::~cVideoSystem() {
    // WindowDestroy erases the entry it is given, which is what ends this loop. It has to finish
    // before SDL_Quit, as destroying windows and contexts still needs SDL.
    while (!Windows().empty())
        WindowDestroy(Windows().back());
    if (m_ready)
        SDL_Quit();
}

// The name is filled in even when the answer is no: "dummy" gives false with the driver set, while
// a video system that is not running gives false with an empty string.
bool VideoShowsWindows(std::string* driver) {
    driver->clear();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    const char* name = SDL_GetCurrentVideoDriver();
    if (name == nullptr)
        return false;
    *driver = name;
    return *driver != "offscreen" && *driver != "dummy";
}

void SetDisplayLostHandler(void (*handler)()) {
    g_DisplayLostHandler = handler;
}

PlatformWindow* GameWindow() {
    return g_GameWindow;
}

// Compares pointer values without reading through the handle, so a handle already destroyed can be
// passed.
bool IsLiveWindow(WindowHandle window) {
    return window != nullptr &&
           std::find(Windows().begin(), Windows().end(), window) != Windows().end();
}

WindowHandle WindowCreate(const char* title, int x, int y, int width, int height, WindowProc proc) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return nullptr;
    // These attributes are SDL-wide and apply to windows created afterwards, so they are reset and
    // set before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_Window* sdl =
        SDL_CreateWindow(title, x, y, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (sdl == nullptr) {
        // Without GL the window still exists; starting GL on it then fails
        // where the game expects that failure.
        g_Log.Print("VIDEO: no OpenGL window: %s\n", SDL_GetError());
        sdl = SDL_CreateWindow(title, x, y, width, height, SDL_WINDOW_HIDDEN);
    }
    if (sdl == nullptr) {
        g_Log.Print("VIDEO: cannot create the window: %s\n", SDL_GetError());
        return nullptr;
    }
#ifdef __SANITIZE_ADDRESS__
    KeepGraphicsDriverLoaded();
#endif
    SetProgramIcon(sdl);
    auto* window = new PlatformWindow;
    window->sdl = sdl;
    window->proc = proc;
    window->windowedX = x;
    window->windowedY = y;
    window->windowedWidth = width;
    window->windowedHeight = height;
    // The window is filled in, listed and made the game window before the message layer gets it,
    // so IsLiveWindow and GameWindow already recognise it there.
    Windows().push_back(window);
    g_GameWindow = window;
    AttachMessageTarget(window);
    SDL_StartTextInput();
    return window;
}

void WindowDestroy(WindowHandle window) {
    if (!IsLiveWindow(window))
        return;
    // The order matters: GLContextDelete ignores windows that are not in the list, so it must run
    // before the erase, and the context goes before the SDL window it belongs to. The structure
    // itself is freed last.
    DetachMessageTarget(window);
    GLContextDelete(window);
    SDL_DestroyWindow(window->sdl);
    Windows().erase(std::find(Windows().begin(), Windows().end(), window));
    if (g_GameWindow == window)
        g_GameWindow = nullptr;
    delete window;
}

void WindowShow(WindowHandle window, int showCommand) {
    if (!IsLiveWindow(window))
        return;
    switch (showCommand) {
    case SW_HIDE:
        SDL_HideWindow(window->sdl);
        break;
    case SW_MINIMIZE:
        SDL_MinimizeWindow(window->sdl);
        break;
    case SW_RESTORE:
        // SDL_RestoreWindow undoes minimising or maximising but does not reveal a hidden window,
        // hence both calls.
        SDL_ShowWindow(window->sdl);
        SDL_RestoreWindow(window->sdl);
        break;
    default:
        SDL_ShowWindow(window->sdl);
        break;
    }
}

// Gives the outer rectangle, frame included, with right and bottom exclusive. SDL reports the
// client area, so the borders are added: a 640 x 480 client at (100, 80) with a top border of 30
// and the others 4 gives (96, 50, 744, 564). On false, out is untouched.
bool WindowGetRect(WindowHandle window, WindowRect* out) {
    if (!IsLiveWindow(window))
        return false;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    SDL_GetWindowSize(window->sdl, &w, &h);
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    // Where the border sizes are not available, the result is the client area alone.
    if (SDL_GetWindowBordersSize(window->sdl, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    *out = WindowRect{x - left, y - top, x + w + right, y + h + bottom};
    return true;
}

bool WindowGetClientRect(WindowHandle window, WindowRect* out) {
    if (!IsLiveWindow(window))
        return false;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window->sdl, &w, &h);
    *out = WindowRect{0, 0, w, h};
    return true;
}

void WindowGetDrawableSize(WindowHandle window, int* width, int* height) {
    *width = 0;
    *height = 0;
    if (!IsLiveWindow(window))
        return;
    // An OpenGL drawable is measured in pixels, which can differ from the window size on a scaled
    // display.
    if (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_OPENGL)
        SDL_GL_GetDrawableSize(window->sdl, width, height);
    else
        SDL_GetWindowSize(window->sdl, width, height);
}

// SDL's window position is that of the client area, so no border enters the sum: client (10, 5) in
// a window at (100, 80) is (110, 85) on the screen. For a dead window the point stays as it was.
void WindowClientToScreen(WindowHandle window, int* x, int* y) {
    if (!IsLiveWindow(window))
        return;
    int wx = 0;
    int wy = 0;
    SDL_GetWindowPosition(window->sdl, &wx, &wy);
    *x += wx;
    *y += wy;
}

void WindowScreenToClient(WindowHandle window, int* x, int* y) {
    if (!IsLiveWindow(window))
        return;
    int wx = 0;
    int wy = 0;
    SDL_GetWindowPosition(window->sdl, &wx, &wy);
    *x -= wx;
    *y -= wy;
}

void WindowSetWindowed(WindowHandle window, int x, int y, int width, int height) {
    if (!IsLiveWindow(window))
        return;
    // The style and place are recorded even when the window already matches and nothing is sent to
    // the window system.
    window->fullscreen = false;
    window->windowedX = x;
    window->windowedY = y;
    window->windowedWidth = width;
    window->windowedHeight = height;
    if (WindowAlreadyAt(window->sdl, 0, x, y, width, height))
        return;
    // Full screen is left first, because SDL does not apply border and size changes to a
    // full-screen window directly.
    if (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN)
        SDL_SetWindowFullscreen(window->sdl, 0);
    SDL_SetWindowAlwaysOnTop(window->sdl, SDL_FALSE);
    SDL_SetWindowBordered(window->sdl, SDL_TRUE);
    SDL_SetWindowSize(window->sdl, width, height);
    SDL_SetWindowPosition(window->sdl, x, y);
    WaitForWindowSize(window->sdl, width, height);
}

void WindowSetFullscreen(WindowHandle window) {
    if (!IsLiveWindow(window))
        return;
    window->fullscreen = true;
    FitWindowToDisplayMode(window);
}

// Answers from the style last requested through this layer, not from SDL's own flags.
bool WindowIsFullscreen(WindowHandle window) {
    return IsLiveWindow(window) && window->fullscreen;
}

bool GLContextCreate(WindowHandle window) {
    if (!IsLiveWindow(window))
        return false;
    // A window keeps one context: calling again only makes the existing one current. After a
    // failed creation gl is still null, so a later call tries afresh.
    if (window->gl != nullptr)
        return SDL_GL_MakeCurrent(window->sdl, window->gl) == 0;
    window->gl = SDL_GL_CreateContext(window->sdl);
    if (window->gl == nullptr) {
        g_Log.Print("VIDEO: no OpenGL context: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

bool GLContextMakeCurrent(WindowHandle window) {
    return IsLiveWindow(window) && window->gl != nullptr &&
           SDL_GL_MakeCurrent(window->sdl, window->gl) == 0;
}

// Works on whatever context is current in the calling thread, whichever window it belongs to.
void GLContextReleaseCurrent() {
    if (SDL_GL_GetCurrentContext() != nullptr)
        SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
}

void GLContextDelete(WindowHandle window) {
    if (!IsLiveWindow(window) || window->gl == nullptr)
        return;
    if (SDL_GL_GetCurrentContext() == window->gl)
        SDL_GL_MakeCurrent(window->sdl, nullptr);
    SDL_GL_DeleteContext(window->gl);
    // Cleared so that GLSwapBuffers skips this window and GLContextCreate builds a new context.
    window->gl = nullptr;
}

void GLSwapBuffers(WindowHandle window) {
    if (IsLiveWindow(window) && window->gl != nullptr)
        SDL_GL_SwapWindow(window->sdl);
}

namespace {

using CopySubBufferFn = void (*)(Display*, GLXDrawable, int, int, int, int);

// The driver's copy of a back buffer's sub-rectangle, looked up once a GLX
// context is current; null where GLX does not offer it.
CopySubBufferFn SubBufferCopy() {
    static bool looked = false;
    static CopySubBufferFn copy = nullptr;
    if (looked)
        return copy;
    // Without a current GLX context, as when the context was made through EGL, this returns null
    // and leaves looked unset, so a later call can still succeed.
    Display* display = glXGetCurrentContext() != nullptr ? glXGetCurrentDisplay() : nullptr;
    if (display == nullptr)
        return nullptr;
    looked = true;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    const std::string name = "GLX_MESA_copy_sub_buffer";
    for (const char* at = extensions ? std::strstr(extensions, name.c_str()) : nullptr; at;
         at = std::strstr(at + 1, name.c_str())) {
        // Only a whole word in the space-separated list counts. A longer name that begins with
        // this one fails on the character after it, and the search goes on one character further.
        const bool starts = at == extensions || at[-1] == ' ';
        const char end = at[name.size()];
        if (starts && (end == ' ' || end == '\0')) {
            // glXGetProcAddressARB may return a non-null address for a function that is not
            // supported, so the extension list decides first.
            copy = reinterpret_cast<CopySubBufferFn>(
                glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
            break;
        }
    }
    return copy;
}

} // namespace

// The window's own context must be current, since the copy acts on the current GLX drawable.
bool GLCanSwapArea(WindowHandle window) {
    return IsLiveWindow(window) && window->gl != nullptr &&
           SDL_GL_GetCurrentContext() == window->gl && SubBufferCopy() != nullptr;
}

// GLX counts y from the bottom: the top 20 rows of a 480-high window are y 460, height 20. The
// fallback presents the whole back buffer, so the caller must have a complete frame there, not
// just this area. An empty area copies nothing, though the fallback still swaps.
void GLSwapArea(WindowHandle window, int x, int y, int width, int height) {
    if (!GLCanSwapArea(window)) {
        GLSwapBuffers(window);
        return;
    }
    if (width > 0 && height > 0)
        SubBufferCopy()(glXGetCurrentDisplay(), glXGetCurrentDrawable(), x, y, width, height);
}

bool GLSetSwapInterval(int interval) {
    return SDL_GL_GetCurrentContext() != nullptr && SDL_GL_SetSwapInterval(interval) == 0;
}

// A current context is required, because the functions on offer can depend on it.
void* GLGetProcAddress(const char* name) {
    if (SDL_GL_GetCurrentContext() == nullptr)
        return nullptr;
    return SDL_GL_GetProcAddress(name);
}

bool GLIsSoftwareRenderer(const char* renderer) {
    if (renderer == nullptr)
        return false;
    std::string lower(renderer);
    // Lower-casing lets a name match in any spelling and anywhere in the string. The unsigned char
    // parameter keeps bytes above 127 from reaching tolower as negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software"}) {
        if (lower.find(name) != std::string::npos)
            return true;
    }
    return false;
}
