// The window layer on a real display.  Skipped where there is none; the test
// command runs them under a virtual X server, which offers the single mode
// 1024 x 768.

#include "platform/Window.h"
#include "platform/DisplayModes.h"
#include "platform/Gamma.h"
#include "platform/PlatformWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// The window procedure is a plain function with no access to the fixture, so what it records goes
// here. SetUp clears it, which keeps one test's messages out of the next one's counts.
std::vector<WindowMessage> g_Received;

// Records first and then hands on to the default handling, so the window still reacts to each
// message as it would without the recording.
LRESULT RecordingProc(WindowHandle window, unsigned message, WPARAM wParam, LPARAM lParam) {
    g_Received.push_back(WindowMessage{window, message, wParam, lParam});
    return DefaultWindowProc(window, message, wParam, lParam);
}

// Gives each test its own video system and a 640 x 480 window whose messages are recorded. A skip
// in SetUp returns before the window exists, and the test body is then not run.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no display";
        video = std::make_unique<cVideoSystem>();
        // DISPLAY may be set with no usable server behind it, so the video system has to confirm
        // it.
        if (!video->IsReady())
            GTEST_SKIP() << "no video";
        g_Received.clear();
        window = WindowCreate("Glimbar", 0, 0, 640, 480, RecordingProc);
        ASSERT_NE(window, nullptr);
    }

    // Dispatches what arrives during `ms` milliseconds.
    void Pump(int ms) {
        // The steady clock is immune to changes of the system time. The check comes last, so the
        // queue is emptied at least once, and the short sleep keeps the wait from spinning.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            WindowMessage m;
            while (PeekWindowMessage(&m))
                DispatchWindowMessage(m);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < end);
    }

    int Count(unsigned message) const {
        int n = 0;
        for (const WindowMessage& m : g_Received)
            n += m.message == message ? 1 : 0;
        return n;
    }

    static void ExpectDrawable(WindowHandle w, int width, int height) {
        int dw = 0;
        int dh = 0;
        WindowGetDrawableSize(w, &dw, &dh);
        EXPECT_EQ(dw, width);
        EXPECT_EQ(dh, height);
    }

    std::unique_ptr<cVideoSystem> video;
    WindowHandle window = nullptr;
};

TEST_F(WindowTest, OpensWithALegacyContextOfTheRequestedSize) {
    ASSERT_TRUE(GLContextCreate(window));
    // Asked for only after the context was created, since OpenGL entry points may depend on the
    // current context.
    EXPECT_NE(GLGetProcAddress("glActiveTextureARB"), nullptr);
    WindowShow(window, SW_SHOWNORMAL);
    ExpectDrawable(window, 640, 480);
    WindowRect client;
    ASSERT_TRUE(WindowGetClientRect(window, &client));
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    int x = 5;
    int y = 6;
    WindowClientToScreen(window, &x, &y);
    // Going to the screen and back must give 5, 6 again wherever the window was placed, so its
    // position need not be known.
    WindowScreenToClient(window, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    GLSwapBuffers(window);
    GLContextDelete(window);
    WindowDestroy(window);
    EXPECT_EQ(DispatchWindowMessage(WindowMessage{window, WM_CLOSE, 0, 0}), 0);
}

TEST_F(WindowTest, FullScreenFollowsRealAndVirtualModes) {
    DisplayMode desktop;
    // Read before any mode change, because it is both the size expected of plain full screen and
    // the mode to restore at the end.
    ASSERT_TRUE(GetCurrentDisplayMode(&desktop));
    std::vector<DisplayMode> modes;
    DisplayMode mode;
    for (int i = 0; EnumDisplayMode(i, &mode); ++i)
        modes.push_back(mode);
    ASSERT_FALSE(modes.empty());

    WindowShow(window, SW_SHOWNORMAL);
    WindowSetFullscreen(window);
    EXPECT_TRUE(WindowIsFullscreen(window));
    ExpectDrawable(window, desktop.width, desktop.height);

    // The window stays full screen throughout, so each change must resize its drawable at once,
    // for real and virtual modes alike.
    for (const DisplayMode& m : modes) {
        ASSERT_TRUE(TestDisplayMode(m));
        ASSERT_TRUE(ChangeDisplayMode(m)) << m.width << "x" << m.height << "x" << m.bitsPerPixel;
        DisplayMode current;
        ASSERT_TRUE(GetCurrentDisplayMode(&current));
        EXPECT_TRUE(SameDisplayMode(current, m));
        ExpectDrawable(window, m.width, m.height);
        if (m.isVirtual) {
            // Centred on the desktop.
            WindowRect rect;
            ASSERT_TRUE(WindowGetRect(window, &rect));
            // With a 1024 x 768 desktop and an 800 x 600 mode this is (1024 - 800) / 2 = 112, and
            // the top is (768 - 600) / 2 = 84.
            EXPECT_EQ(rect.left, (desktop.width - m.width) / 2);
            EXPECT_EQ(rect.top, (desktop.height - m.height) / 2);
        }
    }

    // A mode that is not listed changes nothing.
    ASSERT_TRUE(ChangeDisplayMode(modes.back()));
    const DisplayMode unknown{1280, 1024, 32, 60, false};
    EXPECT_FALSE(TestDisplayMode(unknown));
    EXPECT_FALSE(ChangeDisplayMode(unknown));
    DisplayMode current;
    ASSERT_TRUE(GetCurrentDisplayMode(&current));
    // The refused change must leave the last listed mode, set just before, as the current one.
    EXPECT_TRUE(SameDisplayMode(current, modes.back()));

    ASSERT_TRUE(ChangeDisplayMode(desktop));
    ExpectDrawable(window, desktop.width, desktop.height);

    WindowSetWindowed(window, 10, 20, 640, 480);
    EXPECT_FALSE(WindowIsFullscreen(window));
    ExpectDrawable(window, 640, 480);
    // A framed window only remembers a mode change.
    ASSERT_TRUE(ChangeDisplayMode(modes.back()));
    ExpectDrawable(window, 640, 480);
    // The change above was remembered although the framed window kept its size, so the desktop
    // mode is put back.
    ChangeDisplayMode(desktop);
}

// A window already where and as large as asked is not placed again, but one
// that differs only in its style still takes the new style: from a virtual
// mode's borderless window to a framed one of the same place and size, and
// back.
TEST_F(WindowTest, AWindowOfTheSameRectangleStillChangesItsStyle) {
    DisplayMode desktop;
    ASSERT_TRUE(GetCurrentDisplayMode(&desktop));
    DisplayMode virtualMode;
    bool found = false;
    // found is tested before the next enumeration call, so the loop ends with the virtual mode
    // still in virtualMode instead of overwritten by its successor.
    for (int i = 0; !found && EnumDisplayMode(i, &virtualMode); ++i)
        found = virtualMode.isVirtual;
    if (!found)
        GTEST_SKIP() << "no virtual mode on this display";
    SDL_Window* sdl = window->sdl;
    // Compared as a pair: equal to the mask means both flags are set, zero means both are gone, so
    // a half-changed style fails either check.
    const Uint32 borderlessOnTop = SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP;

    WindowShow(window, SW_SHOWNORMAL);
    WindowSetFullscreen(window);
    ASSERT_TRUE(ChangeDisplayMode(virtualMode));
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & borderlessOnTop, borderlessOnTop);
    WindowRect rect;
    ASSERT_TRUE(WindowGetRect(window, &rect));

    // Uses the rectangle just read from the borderless window, so only the style differs from what
    // is already there.
    WindowSetWindowed(window, rect.left, rect.top, virtualMode.width, virtualMode.height);
    EXPECT_FALSE(WindowIsFullscreen(window));
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & borderlessOnTop, 0u);
    ExpectDrawable(window, virtualMode.width, virtualMode.height);
    // Asked again for what it already is, it stays so.
    WindowSetWindowed(window, rect.left, rect.top, virtualMode.width, virtualMode.height);
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & borderlessOnTop, 0u);
    ExpectDrawable(window, virtualMode.width, virtualMode.height);

    WindowSetFullscreen(window);
    // No mode change came in between, so returning to full screen must pick up the virtual mode
    // again, not the desktop size.
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & borderlessOnTop, borderlessOnTop);
    ExpectDrawable(window, virtualMode.width, virtualMode.height);
    ChangeDisplayMode(desktop);
}

TEST_F(WindowTest, TheVirtualXServerGetsVirtualModesForTheMissingSizes) {
    DisplayMode desktop;
    ASSERT_TRUE(GetCurrentDisplayMode(&desktop));
    if (desktop.width != 1024 || desktop.height != 768)
        GTEST_SKIP() << "not the test display";
    std::vector<DisplayMode> modes;
    DisplayMode mode;
    for (int i = 0; EnumDisplayMode(i, &mode); ++i)
        modes.push_back(mode);
    bool has800 = false;
    bool has640 = false;
    for (const DisplayMode& m : modes) {
        // The two sizes are looked for at different depths, 800 x 600 at 32 bits and 640 x 480 at
        // 16, so the list has to offer both depths.
        has800 = has800 || (m.width == 800 && m.height == 600 && m.bitsPerPixel == 32);
        has640 = has640 || (m.width == 640 && m.height == 480 && m.bitsPerPixel == 16);
    }
    EXPECT_TRUE(has800);
    EXPECT_TRUE(has640);
}

TEST_F(WindowTest, TheTimerTicksWithoutFloodingABusyLoop) {
    // At 40 ms a tick, 400 ms has room for about ten. The lower bound of 3 tolerates a slow
    // machine, and the upper bound of 12 catches a flood.
    ASSERT_EQ(SetWindowTimer(window, 1, 40), 1u);
    Pump(400);
    const int ticks = Count(WM_TIMER);
    EXPECT_GE(ticks, 3);
    EXPECT_LE(ticks, 12);
    for (const WindowMessage& m : g_Received) {
        if (m.message == WM_TIMER) {
            EXPECT_EQ(m.window, window);
            EXPECT_EQ(m.wParam, 1u);
        }
    }

    // A loop that does not look for 300 ms finds one tick waiting, not seven.
    g_Received.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    WindowMessage m;
    int waiting = 0;
    // These messages are taken but not dispatched, so they never reach g_Received and are counted
    // here instead.
    while (PeekWindowMessage(&m))
        waiting += m.message == WM_TIMER ? 1 : 0;
    EXPECT_EQ(waiting, 1);

    KillWindowTimer(window, 1);
    // Cleared after the timer is killed, so any tick counted below was delivered later; 200 ms
    // would have held about five.
    g_Received.clear();
    Pump(200);
    EXPECT_EQ(Count(WM_TIMER), 0);
}

TEST_F(WindowTest, CloseHidesTheWindowButKeepsItAlive) {
    WindowShow(window, SW_SHOWNORMAL);
    ASSERT_TRUE(GLContextCreate(window));
    PostWindowMessage(window, WM_CLOSE, 0, 0);
    Pump(50);
    EXPECT_EQ(Count(WM_CLOSE), 1);
    // Still there for the engine's shut-down.
    EXPECT_TRUE(GLContextMakeCurrent(window));
    GammaRamp ramp;
    // Not every display offers a gamma ramp, so its content is checked only when it can be read.
    // Entry 255 is the brightest input, and zero there would turn full red black.
    if (GetGammaRamp(window, &ramp)) {
        EXPECT_NE(ramp.red[255], 0);
    }
}

} // namespace

namespace {

// The AMD entry names LLVM just as the llvmpipe one does, so that word alone must not mark a
// renderer as software. An empty or null name counts as accelerated.
TEST(GLRenderer, SoftwareRasterisersCountAsUnaccelerated) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GLIsSoftwareRenderer(c.renderer), c.software)
            << (c.renderer ? c.renderer : "(null)");
}

} // namespace
