/*
 * Filters the display modes a source offers down to the few the game accepts, and switches between
 * them. Both constructors and Rebuild fill the list through Build, which asks the source for each
 * mode in turn; SetResolution then picks from that list alone and has the source make the change.
 */
#include "render/AccessibleSettings.h"

#include "app/Log.h"
#include "game/control/Game.h"
#include "platform/Window.h"

namespace {

class cSystemDisplayModes : public cDisplayModeSource {
public:
    bool Enum(int index, DisplayMode* out) override { return EnumDisplayMode(index, out); }
    bool Test(const DisplayMode& mode) override { return TestDisplayMode(mode); }
    bool Change(const DisplayMode& mode) override { return ChangeDisplayMode(mode); }
    bool Current(DisplayMode* out) override { return GetCurrentDisplayMode(out); }
};

bool IsListedSize(int width, int height) {
    return (width == 640 && height == 480) || (width == 800 && height == 600) ||
           (width == 1024 && height == 768);
}

} // namespace

// Created on the first call, so it is ready even for a global object whose constructor asks for
// it.
cDisplayModeSource& SystemDisplayModes() {
    static cSystemDisplayModes source;
    return source;
}

bool IsAcceptableDisplayMode(const DisplayMode& mode) {
    // Rates 0 and 1 stand for the adapter's default, so they pass although they lie outside 60 to
    // 85.
    bool rateOk = (mode.refreshRate >= 60 && mode.refreshRate <= 85) || mode.refreshRate == 0 ||
                  mode.refreshRate == 1;
    bool depthOk = mode.bitsPerPixel == 16 || mode.bitsPerPixel == 32;
    return IsListedSize(mode.width, mode.height) && rateOk && depthOk;
}

cAccessibleSettings::cAccessibleSettings() : m_Source(SystemDisplayModes()) {
    Build();
}

cAccessibleSettings::cAccessibleSettings(cDisplayModeSource& source) : m_Source(source) {
    Build();
}

void cAccessibleSettings::Rebuild() {
    // Build only adds or upgrades entries, so modes the display no longer offers would stay
    // without this.
    m_Modes.clear();
    Build();
}

void cAccessibleSettings::Build() {
    g_Log.Print("cAccessibleSettings: constructor started - ok\n");
    DisplayMode mode;
    for (int index = 0; m_Source.Enum(index, &mode); ++index) {
        if (!IsAcceptableDisplayMode(mode) || !m_Source.Test(mode))
            continue;
        // A repeated size and depth keeps its place and takes the higher rate: 800x600x32 at 60
        // then 75 leaves one entry at 75, and a later 70 changes nothing.
        auto same = m_Modes.begin();
        while (same != m_Modes.end() &&
               !(same->width == mode.width && same->height == mode.height &&
                 same->bitsPerPixel == mode.bitsPerPixel))
            ++same;
        if (same == m_Modes.end()) {
            m_Modes.push_back(mode);
            g_Log.Print("cAccessibleSettings: added resolution: %i %i %i %i\n", mode.width,
                        mode.height, mode.bitsPerPixel, mode.refreshRate);
        } else if (mode.refreshRate > same->refreshRate) {
            *same = mode;
            g_Log.Print("cAccessibleSettings: modified resolution: %i %i %i %i\n", mode.width,
                        mode.height, mode.bitsPerPixel, mode.refreshRate);
        }
    }
}

bool cAccessibleSettings::SetResolution(int width, int height, int depth) {
    const DisplayMode* entry = nullptr;
    for (const DisplayMode& mode : m_Modes) {
        if (mode.width == width && mode.height == height && mode.bitsPerPixel == depth) {
            entry = &mode;
            break;
        }
    }
    if (!entry)
        return false;
    g_Log.Print("cAccessibleSettings::SetResolution: %i %i %i %i\n", entry->width, entry->height,
                entry->bitsPerPixel, entry->refreshRate);

    cEngine& engine = g_Game.engine;
    // The context is let go during the switch and taken back before the refit, which runs even
    // when the change was refused.
    GLContextReleaseCurrent();
    bool changed = m_Source.Change(*entry);
    if (engine.window)
        GLContextMakeCurrent(engine.window);
    engine.ApplyResolution();
    g_Game.gui.ResizeAll();
    return changed;
}
