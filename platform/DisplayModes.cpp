/*
 * Offers a small set of display modes and fits the game window to the chosen one. Table reads the
 * modes of display 0 from SDL, and BuildDisplayModeList reduces them to the offered sizes and adds
 * virtual modes for sizes the monitor lacks. ChangeDisplayMode records the chosen mode in the
 * shared table, and FitWindowToDisplayMode carries it out, either by switching the monitor or with
 * a borderless window. Until SDL video is initialised the table stays empty and the mode queries
 * and changes fail.
 */
#include "platform/DisplayModes.h"

#include <SDL.h>

#include "platform/PlatformWindow.h"

namespace {

constexpr int kSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}};

// A 24-bit format is reported as 32, the same rule BuildDisplayModeList applies, so that modes
// from both sources compare alike.
int ReportedDepth(Uint32 format) {
    const int bits = SDL_BITSPERPIXEL(format);
    return bits == 24 ? 32 : bits;
}

DisplayMode FromSdl(const SDL_DisplayMode& mode) {
    DisplayMode out;
    out.width = mode.w;
    out.height = mode.h;
    out.bitsPerPixel = ReportedDepth(mode.format);
    out.refreshRate = mode.refresh_rate;
    return out;
}

bool SameSize(const DisplayMode& a, const DisplayMode& b) {
    return a.width == b.width && a.height == b.height;
}

// The modes of display 0, read once when first asked for.
struct ModeTable {
    // Stays false until the desktop mode has been read, so a call made too early is simply tried
    // again later.
    bool loaded = false;
    DisplayMode desktop;
    // The mode last chosen, starting as the desktop's. It may be set while no fullscreen window
    // exists.
    DisplayMode current;
    std::vector<DisplayMode> modes;
    std::vector<SDL_DisplayMode> system; // the real modes as the system lists them
};

ModeTable& Table() {
    // Never destroyed: the window may be torn down after this file's statics.
    static ModeTable& table = *new ModeTable;
    if (table.loaded || SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return table;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        return table;
    table.loaded = true;
    table.desktop = FromSdl(desktop);
    table.current = table.desktop;
    std::vector<DisplayMode> real;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) == 0) {
            table.system.push_back(mode);
            DisplayMode m = FromSdl(mode);
            // The depth is passed on unadjusted because BuildDisplayModeList does the 24 to 32
            // step itself.
            m.bitsPerPixel = SDL_BITSPERPIXEL(mode.format);
            real.push_back(m);
        }
    }
    table.modes = BuildDisplayModeList(real, desktop.w, desktop.h);
    return table;
}

bool IsListed(const ModeTable& table, const DisplayMode& mode) {
    for (const DisplayMode& m : table.modes) {
        if (SameDisplayMode(m, mode))
            return true;
    }
    return false;
}

// Finds the SDL mode behind an offered one, or null. The pointer leads into table.system, which is
// filled once and not changed afterwards.
const SDL_DisplayMode* SystemMode(const ModeTable& table, const DisplayMode& mode) {
    for (const SDL_DisplayMode& m : table.system) {
        if (SameDisplayMode(FromSdl(m), mode))
            return &m;
    }
    return nullptr;
}

// A frameless window of the given size centred on the desktop.
void PlaceBorderless(PlatformWindow* window, int width, int height) {
    // Starts with the window's own size, so if the bounds cannot be read the window lands at 0, 0.
    // On a 1920 by 1080 desktop at the origin, an 800 by 600 window goes to 560, 240.
    SDL_Rect desktop{0, 0, width, height};
    SDL_GetDisplayBounds(0, &desktop);
    const int x = desktop.x + (desktop.w - width) / 2;
    const int y = desktop.y + (desktop.h - height) / 2;
    if (WindowAlreadyAt(window->sdl, SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP, x, y, width,
                        height))
        return;
    // Fullscreen is left first, so that the border, size and position below apply to an ordinary
    // window.
    if (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN)
        SDL_SetWindowFullscreen(window->sdl, 0);
    SDL_SetWindowBordered(window->sdl, SDL_FALSE);
    SDL_SetWindowAlwaysOnTop(window->sdl, SDL_TRUE);
    SDL_SetWindowSize(window->sdl, width, height);
    SDL_SetWindowPosition(window->sdl, x, y);
    WaitForWindowSize(window->sdl, width, height);
}

} // namespace

// Real modes of an offered size come first, in their original order, followed by the virtual ones.
// With a 1024 by 768 desktop and 800 by 600 as the only real mode, the list gains 640 by 480 and
// 1024 by 768, each at 16 and 32 bits. Sizes larger than the desktop get no virtual mode.
std::vector<DisplayMode> BuildDisplayModeList(const std::vector<DisplayMode>& realModes,
                                              int desktopWidth, int desktopHeight) {
    std::vector<DisplayMode> list;
    for (DisplayMode mode : realModes) {
        bool offeredSize = false;
        for (const auto& size : kSizes)
            offeredSize = offeredSize || (mode.width == size[0] && mode.height == size[1]);
        if (!offeredSize)
            continue;
        if (mode.bitsPerPixel == 24)
            mode.bitsPerPixel = 32;
        mode.isVirtual = false;
        list.push_back(mode);
    }
    // Only the real modes found so far can rule out a virtual size.
    const std::size_t realCount = list.size();
    for (const auto& size : kSizes) {
        if (size[0] > desktopWidth || size[1] > desktopHeight)
            continue;
        bool offered = false;
        for (std::size_t i = 0; i < realCount; ++i)
            offered = offered || (list[i].width == size[0] && list[i].height == size[1]);
        if (offered)
            continue;
        for (int depth : {16, 32})
            list.push_back(DisplayMode{size[0], size[1], depth, 0, true});
    }
    return list;
}

// Counting up from 0 until the result is false walks the whole list. On false, out is left
// untouched.
bool EnumDisplayMode(int index, DisplayMode* out) {
    const ModeTable& table = Table();
    if (index < 0 || static_cast<std::size_t>(index) >= table.modes.size())
        return false;
    *out = table.modes[static_cast<std::size_t>(index)];
    return true;
}

bool GetCurrentDisplayMode(DisplayMode* out) {
    const ModeTable& table = Table();
    if (!table.loaded)
        return false;
    *out = table.current;
    return true;
}

bool TestDisplayMode(const DisplayMode& mode) {
    const ModeTable& table = Table();
    // The desktop's mode is accepted even when its size is not among those offered.
    return table.loaded && (IsListed(table, mode) || SameDisplayMode(mode, table.desktop));
}

bool ChangeDisplayMode(const DisplayMode& mode) {
    ModeTable& table = Table();
    if (!TestDisplayMode(mode))
        return false;
    const DisplayMode previous = table.current;
    // Stored before the window is fitted, because FitWindowToDisplayMode reads the mode from the
    // table. If fitting fails, the previous mode is put back and fitted again. Without a
    // fullscreen window the mode is only recorded.
    table.current = mode;
    PlatformWindow* window = GameWindow();
    if (window != nullptr && window->fullscreen && !FitWindowToDisplayMode(window)) {
        table.current = previous;
        FitWindowToDisplayMode(window);
        return false;
    }
    return true;
}

bool FitWindowToDisplayMode(PlatformWindow* window) {
    const ModeTable& table = Table();
    if (!table.loaded)
        return false;
    const DisplayMode& mode = table.current;
    // Null for a virtual mode and also for a real one that SDL does not list; both end up as a
    // borderless window.
    const SDL_DisplayMode* system = mode.isVirtual ? nullptr : SystemMode(table, mode);
    if (system == nullptr || SameSize(mode, table.desktop)) {
        // A virtual mode or the desktop's own size: no switch of the monitor.
        PlaceBorderless(window, mode.width, mode.height);
        return true;
    }
    SDL_DisplayMode wanted = *system;
    // The mode is set before fullscreen is entered, since SDL uses the window's display mode when
    // it switches the monitor.
    if (SDL_SetWindowDisplayMode(window->sdl, &wanted) != 0 ||
        SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN) != 0)
        return false;
    WaitForWindowSize(window->sdl, mode.width, mode.height);
    return true;
}

// Gives the name of SDL's video driver. On failure the output is left empty.
bool GetDisplayAdapterName(std::string* out) {
    out->clear();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        return false;
    *out = driver;
    return true;
}

// Names display 0, the same display the mode table describes.
bool GetDisplayMonitorName(std::string* out) {
    out->clear();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    const char* name = SDL_GetDisplayName(0);
    if (name == nullptr)
        return false;
    *out = name;
    return true;
}
