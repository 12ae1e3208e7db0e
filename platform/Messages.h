#pragma once

// The window messages the game's window procedure handles, and the loop that
// delivers them.  Input and window events arrive as these messages with the
// usual numeric ids, virtual-key codes and button flags, because the key
// bindings stored in the settings file are virtual-key codes and the input
// handlers read the classic packing of the two message parameters.

#include <cstdint>

struct PlatformWindow;
using WindowHandle = PlatformWindow*;

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A window procedure: gets every message dispatched to its window and ends
// with DefaultWindowProc for whatever it does not handle itself.
using WindowProc = LRESULT (*)(WindowHandle window, unsigned message, WPARAM wParam, LPARAM lParam);

struct WindowMessage {
    WindowHandle window = nullptr;
    unsigned message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Message ids.  Parameters, as the handlers read them:
//   WM_MOVE        lParam: client x (low word), client y (high word), signed
//   WM_ACTIVATE    wParam: WA_ACTIVE or WA_INACTIVE
//   WM_SETFOCUS / WM_KILLFOCUS / WM_CLOSE / WM_MOUSELEAVE: no parameters
//   WM_PAINT       no parameters: the window lost its picture (uncovered,
//                  restored) and must be drawn again
//   WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP
//                  wParam: virtual-key code; lParam: repeat count 1, bit 30
//                  set on an auto-repeat (key already down) and on a release,
//                  bit 31 set on a release
//   WM_CHAR        wParam: the character byte (8, 9, 13, 27 or printable ASCII)
//   WM_TIMER       wParam: timer id
//   WM_MOUSEMOVE, WM_xBUTTONDOWN/UP
//                  wParam: MK_ flags after the event; lParam: client x (low
//                  word), client y (high word), signed
//   WM_MOUSEWHEEL  wParam: MK_ flags (low word), wheel delta (signed high
//                  word, 120 per notch, positive away from the user);
//                  lParam: screen x, y of the pointer
//   WM_QUIT        wParam: the exit code given to PostQuitMessage
enum : unsigned {
    WM_MOVE = 0x0003,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ERASEBKGND = 0x0014,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MOUSEWHEEL = 0x020A,
    WM_MOUSELEAVE = 0x02A3,
};

// WM_ACTIVATE states.
enum : unsigned { WA_INACTIVE = 0, WA_ACTIVE = 1 };

// WM_SYSCOMMAND commands the window procedure refuses.  The screen saver is
// kept off by the window layer itself, so these commands are never posted;
// the ids exist so that the procedure's table stays complete.
enum : unsigned { SC_SCREENSAVE = 0xF140, SC_MONITORPOWER = 0xF170 };

// Button and modifier flags of mouse messages.
enum : unsigned {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

// Wheel units per notch.
constexpr int WHEEL_DELTA = 120;

// Virtual-key codes.  Letters and digits are their upper-case ASCII codes
// ('A' .. 'Z', '0' .. '9').  Left and right Shift, Ctrl and Alt share one code.
enum : unsigned {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12, // Alt
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21, // Page Up
    VK_NEXT = 0x22,  // Page Down
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_LWIN = 0x5B,
    VK_RWIN = 0x5C,
    VK_APPS = 0x5D,
    VK_NUMPAD0 = 0x60, // .. VK_NUMPAD9 = 0x69
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70, // .. VK_F12 = 0x7B
    VK_F10 = 0x79,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_OEM_1 = 0xBA, // ; :
    VK_OEM_PLUS = 0xBB,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF, // / ?
    VK_OEM_3 = 0xC0, // ` ~
    VK_OEM_4 = 0xDB, // [ {
    VK_OEM_5 = 0xDC, // backslash |
    VK_OEM_6 = 0xDD, // ] }
    VK_OEM_7 = 0xDE, // ' "
};

// Packing helpers for the two message parameters.
constexpr LPARAM MakeLParam(int low, int high) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(low & 0xFFFF));
}
constexpr unsigned LowWord(std::uintptr_t v) {
    return static_cast<unsigned>(v & 0xFFFF);
}
constexpr unsigned HighWord(std::uintptr_t v) {
    return static_cast<unsigned>((v >> 16) & 0xFFFF);
}
// The signed 16-bit halves (client coordinates, the wheel delta).
constexpr int SignedLowWord(std::uintptr_t v) {
    return static_cast<std::int16_t>(v & 0xFFFF);
}
constexpr int SignedHighWord(std::uintptr_t v) {
    return static_cast<std::int16_t>((v >> 16) & 0xFFFF);
}

// Takes the next message, if any, without waiting: first the posted and
// translated ones in order, then, when nothing else waits, WM_QUIT once
// PostQuitMessage was called.  Pumps the system's events on every call.
bool PeekWindowMessage(WindowMessage* out);

// Hands a message to its window's procedure and returns the procedure's
// answer (0 for a message without a window or for a destroyed window).
LRESULT DispatchWindowMessage(const WindowMessage& message);

// What the game's procedure falls back to: WM_CLOSE hides the window (the
// window and its GL context stay valid until DestroyGameWindow), everything
// else is ignored.  Returns 0.
LRESULT DefaultWindowProc(WindowHandle window, unsigned message, WPARAM wParam, LPARAM lParam);

// Queues a message behind the ones already waiting.
void PostWindowMessage(WindowHandle window, unsigned message, WPARAM wParam, LPARAM lParam);

// Makes PeekWindowMessage return WM_QUIT with this code once the queue is
// empty.
void PostQuitMessage(int exitCode);

// Drops every activate, set-focus and kill-focus message waiting so far.  The
// main loop calls it as it starts: focus changes during start-up (splash,
// dialogs, the window appearing) must not reach the window procedure later.
void DiscardFocusMessages();

// A repeating timer that posts WM_TIMER with `id` to `window` every `ms`
// milliseconds.  At most one WM_TIMER per timer waits at a time, so a busy
// loop is never flooded.  Returns the id, or 0 when no timer could be made.
// Setting an id again replaces that timer.
unsigned SetWindowTimer(WindowHandle window, unsigned id, unsigned ms);
void KillWindowTimer(WindowHandle window, unsigned id);

// Asks for one WM_MOUSELEAVE when the pointer next leaves the window's client
// area; when the pointer is already outside, the message is posted at once.
// Each request is answered once; ask again after the next move.
void TrackMouseLeave(WindowHandle window);
