/*
 * Feeds hand-made SDL events to cEventTranslator and compares the window messages it queues with
 * those a Windows program would expect. The fixture aims the translator at a made-up window, its
 * builders fill in events, Send translates them and Take empties the queue for checking. The
 * translator remembers things between events, such as Shift, the mouse buttons, the window's place
 * and the virtual pointer. The order in which a test sends its events is therefore part of what it
 * tests.
 */
#include "platform/EventTranslator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kWindowId = 7;
constexpr std::uint32_t kOtherWindowId = 8;
// The two top bits of a key message's lParam: bit 30 says the key was down before, bit 31 that it
// is being released. A WM_KEYUP carries both.
constexpr LPARAM kReleaseBits = (LPARAM(1) << 30) | (LPARAM(1) << 31);

// Any non-null handle serves: the translator only passes it on.
WindowHandle FakeWindow() {
    // Static, so each call returns the same address and Take can compare handles.
    static int dummy;
    return reinterpret_cast<WindowHandle>(&dummy);
}

// A queued message without its window, which Take has already checked.
struct Sent {
    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
};

class EventTranslatorTest : public ::testing::Test {
protected:
    // Puts the window at (100, 50) on the screen with a size of 640x480. The wheel test counts on
    // that position and the virtual pointer test on that size.
    void SetUp() override { translator.SetTarget(FakeWindow(), kWindowId, 100, 50, 640, 480); }

    // Returns the messages queued since the last call and empties the queue, so a test can check
    // its events in portions. Every message taken this way is also checked for the right window.
    std::vector<Sent> Take() {
        std::vector<Sent> sent;
        for (const WindowMessage& m : queue) {
            EXPECT_EQ(m.window, FakeWindow());
            sent.push_back({m.message, m.wParam, m.lParam});
        }
        queue.clear();
        return sent;
    }

    // SDL_Event is a union whose members all begin with the type, so setting it through the key
    // member sets it for the whole event. The other builders do the same with theirs.
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false,
                         SDL_Scancode scan = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.key.type = type;
        e.key.windowID = kWindowId;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scan;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event Window(Uint8 kind, std::uint32_t id = kWindowId, int d1 = 0, int d2 = 0) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = kind;
        e.window.data1 = d1;
        e.window.data2 = d2;
        return e;
    }
    // Carries both the position and the movement since the last event. The translator goes by the
    // first normally and by the second in relative mode.
    static SDL_Event Motion(int x, int y, Uint32 state = 0, int xrel = 0, int yrel = 0) {
        SDL_Event e{};
        e.motion.type = SDL_MOUSEMOTION;
        e.motion.windowID = kWindowId;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = xrel;
        e.motion.yrel = yrel;
        e.motion.state = state;
        return e;
    }
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.button.type = type;
        e.button.windowID = kWindowId;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Wheel(int y, int mouseX, int mouseY,
                           Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event e{};
        e.wheel.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = kWindowId;
        e.wheel.y = y;
        e.wheel.direction = direction;
        e.wheel.mouseX = mouseX;
        e.wheel.mouseY = mouseY;
        return e;
    }
    static SDL_Event Text(const char* text) {
        SDL_Event e{};
        e.text.type = SDL_TEXTINPUT;
        e.text.windowID = kWindowId;
        // Copies at most one byte less than the array holds. The event starts out zeroed, so the
        // text stays terminated even when it is cut.
        std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
        return e;
    }

    void Send(const SDL_Event& e) { translator.Translate(e, queue); }

    // googletest builds a new fixture for each test, so no remembered key, button or position
    // carries over from one test to the next.
    cEventTranslator translator;
    std::deque<WindowMessage> queue;
};

TEST_F(EventTranslatorTest, KeysMapToVirtualKeyCodes) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scan;
        unsigned vk;
    };
    // Letters and digits use their upper-case ASCII code and function keys count up from 0x70, so
    // F10 is 0x70 + 9 = 0x79. The keypad needs care: SDL places KP_0 after KP_9, while the virtual
    // keys start with 0 at 0x60. Left and right modifier keys share one code.
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, 'Z'},
        {SDLK_0, SDL_SCANCODE_0, '0'},
        {SDLK_9, SDL_SCANCODE_9, '9'},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70},
        {SDLK_F10, SDL_SCANCODE_F10, 0x79},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 0x60},
        {SDLK_KP_1, SDL_SCANCODE_KP_1, 0x61},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 0x69},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, VK_SHIFT},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, VK_CONTROL},
        {SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0x1B},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25},
        {SDLK_UP, SDL_SCANCODE_UP, 0x26},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0x27},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 0x28},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0x21},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0xBA},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 0xC0},
        // A layout whose key codes are not ASCII: the key's position decides.
        {0xE9, SDL_SCANCODE_2, '2'},
        {0xF6, SDL_SCANCODE_SEMICOLON, 0xBA},
        {0x3C9, SDL_SCANCODE_Q, 'Q'},
        // No virtual key at all.
        {SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE, 0},
    };
    for (const Case& c : cases) {
        SDL_Keysym key{};
        key.sym = c.sym;
        key.scancode = c.scan;
        EXPECT_EQ(cEventTranslator::VirtualKey(key), c.vk) << "key code " << c.sym;
    }
}

TEST_F(EventTranslatorTest, PressesOfControlKeysAlsoGiveTheirCharacter) {
    struct Case {
        SDL_Keycode sym;
        unsigned vk;
        unsigned ch; // 0: no character from the press itself
    };
    // SDL sends no text event for Backspace, Tab, Enter or Escape, so their character has to come
    // from the key press. Letters and the space arrive as text input as well; a character from the
    // press would type them twice.
    const Case cases[] = {
        {SDLK_BACKSPACE, VK_BACK, 8},   {SDLK_TAB, VK_TAB, 9},        {SDLK_RETURN, VK_RETURN, 13},
        {SDLK_KP_ENTER, VK_RETURN, 13}, {SDLK_ESCAPE, VK_ESCAPE, 27}, {SDLK_a, 'A', 0},
        {SDLK_SPACE, VK_SPACE, 0},
    };
    for (const Case& c : cases) {
        Send(Key(SDL_KEYDOWN, c.sym));
        Send(Key(SDL_KEYUP, c.sym));
        std::vector<Sent> sent = Take();
        // Key down, the character if there is one, and key up.
        const std::size_t expected = c.ch ? 3 : 2;
        ASSERT_EQ(sent.size(), expected) << "key code " << c.sym;
        EXPECT_EQ(sent[0].message, WM_KEYDOWN);
        EXPECT_EQ(sent[0].wParam, c.vk);
        // The low bits hold the repeat count, which is 1, and bit 30 is clear because the key was
        // not down before.
        EXPECT_EQ(sent[0].lParam, 1);
        if (c.ch) {
            EXPECT_EQ(sent[1].message, WM_CHAR);
            EXPECT_EQ(sent[1].wParam, c.ch);
        }
        EXPECT_EQ(sent.back().message, WM_KEYUP);
        EXPECT_EQ(sent.back().wParam, c.vk);
        EXPECT_EQ(sent.back().lParam, 1 | kReleaseBits);
    }
}

TEST_F(EventTranslatorTest, AutoRepeatSetsTheKeyWasDownBit) {
    Send(Key(SDL_KEYDOWN, SDLK_LEFT));
    Send(Key(SDL_KEYDOWN, SDLK_LEFT, KMOD_NONE, true));
    Send(Key(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_NONE, true));
    std::vector<Sent> sent = Take();
    // One message for the first press, one for its repeat, and two for the repeated Backspace,
    // which adds its character.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].lParam, 1);
    EXPECT_EQ(sent[1].message, WM_KEYDOWN);
    EXPECT_EQ(sent[1].lParam, 1 | (LPARAM(1) << 30));
    // A held Backspace keeps deleting.
    EXPECT_EQ(sent[3].message, WM_CHAR);
    EXPECT_EQ(sent[3].wParam, 8u);
}

TEST_F(EventTranslatorTest, AltKeysAreSystemKeysUnlessCtrlIsHeldToo) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        unsigned down;
        unsigned up;
    };
    // The right Alt row has no modifier set, so the Alt key must count by itself. F10 is a system
    // key even when pressed alone. Alt with Ctrl is how AltGr appears on many keyboards, where it
    // types ordinary characters, so it must not give system keys.
    const Case cases[] = {
        {SDLK_LALT, KMOD_LALT, WM_SYSKEYDOWN, WM_SYSKEYUP},
        {SDLK_RALT, KMOD_NONE, WM_SYSKEYDOWN, WM_SYSKEYUP},
        {SDLK_x, KMOD_LALT, WM_SYSKEYDOWN, WM_SYSKEYUP},
        {SDLK_F4, KMOD_RALT, WM_SYSKEYDOWN, WM_SYSKEYUP},
        {SDLK_F10, KMOD_NONE, WM_SYSKEYDOWN, WM_SYSKEYUP},
        {SDLK_e, KMOD_LALT | KMOD_LCTRL, WM_KEYDOWN, WM_KEYUP},
        {SDLK_x, KMOD_LSHIFT, WM_KEYDOWN, WM_KEYUP},
    };
    for (const Case& c : cases) {
        Send(Key(SDL_KEYDOWN, c.sym, c.mod));
        Send(Key(SDL_KEYUP, c.sym, c.mod));
        std::vector<Sent> sent = Take();
        ASSERT_EQ(sent.size(), 2u) << "key code " << c.sym;
        EXPECT_EQ(sent[0].message, c.down) << "key code " << c.sym;
        EXPECT_EQ(sent[1].message, c.up) << "key code " << c.sym;
    }
    // Alt+Tab gives no Tab character.
    Send(Key(SDL_KEYDOWN, SDLK_TAB, KMOD_LALT));
    std::vector<Sent> sent = Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, WM_SYSKEYDOWN);
}

TEST_F(EventTranslatorTest, TextBecomesPrintableAsciiCharacters) {
    Send(Text("a Z~"));
    Send(Text("\xc3\xa9!")); // an accented letter, then '!'
    std::vector<Sent> sent = Take();
    // The accented letter is two bytes in UTF-8, both above the ASCII range, and leaves nothing
    // behind, while the '!' after it survives.
    const unsigned expected[] = {'a', ' ', 'Z', '~', '!'};
    ASSERT_EQ(sent.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(sent[i].message, WM_CHAR);
        EXPECT_EQ(sent[i].wParam, expected[i]);
    }
}

TEST_F(EventTranslatorTest, FocusMessagesComeInTheWindowsOrder) {
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    std::vector<Sent> sent = Take();
    // Each change of focus gives two messages, with the activation coming before the focus message
    // in both directions.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].message, WM_ACTIVATE);
    // The low word alone holds the activation state, so the rest of wParam is left out of the
    // comparison.
    EXPECT_EQ(LowWord(sent[0].wParam), WA_INACTIVE);
    EXPECT_EQ(sent[1].message, WM_KILLFOCUS);
    EXPECT_EQ(sent[2].message, WM_ACTIVATE);
    EXPECT_EQ(LowWord(sent[2].wParam), WA_ACTIVE);
    EXPECT_EQ(sent[3].message, WM_SETFOCUS);
}

TEST_F(EventTranslatorTest, AnExposedWindowAsksToBePaintedAgain) {
    Send(Window(SDL_WINDOWEVENT_EXPOSED));
    Send(Window(SDL_WINDOWEVENT_EXPOSED, kOtherWindowId));
    std::vector<Sent> sent = Take();
    // Two events went in, but the one for the other window must not repaint this one.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, WM_PAINT);
}

TEST_F(EventTranslatorTest, QuitClosesAndOtherWindowsAreIgnored) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A quit event names no window, so it has to get through in spite of the filter on window ids.
    Send(quit);
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED, kOtherWindowId));
    SDL_Event key = Key(SDL_KEYDOWN, SDLK_a);
    key.key.windowID = kOtherWindowId;
    Send(key);
    std::vector<Sent> sent = Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, WM_CLOSE);

    // Without a window nothing is translated at all.
    cEventTranslator idle;
    // This translator was never given a target by SetTarget, so even the quit event, which needs
    // no window id, is dropped.
    idle.Translate(quit, queue);
    EXPECT_TRUE(queue.empty());
}

TEST_F(EventTranslatorTest, MouseMessagesCarryFlagsAndSignedClientCoordinates) {
    // SDL's mouse events do not tell whether Shift is held, so the translator has to learn it from
    // key events. Take then discards the key message itself.
    Send(Key(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT));
    Take();
    // Negative coordinates occur when the mouse is dragged out of the window to the left or top.
    // The left button is known from the state mask here, as no press of it was sent.
    Send(Motion(-5, -7, SDL_BUTTON_LMASK));
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40));
    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 31, 41));
    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 32, 42));
    Send(Key(SDL_KEYUP, SDLK_LSHIFT, KMOD_NONE));
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1023, 767));
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1)); // no message for it
    std::vector<Sent> sent = Take();
    // Seven events were sent, and the extra mouse button gives no message.
    ASSERT_EQ(sent.size(), 6u);

    EXPECT_EQ(sent[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(sent[0].wParam, MK_LBUTTON | MK_SHIFT);
    // Coordinates are packed as 16-bit halves, so they must be read back as signed; unsigned, -5
    // would appear as 65531.
    EXPECT_EQ(SignedLowWord(sent[0].lParam), -5);
    EXPECT_EQ(SignedHighWord(sent[0].lParam), -7);

    EXPECT_EQ(sent[1].message, WM_RBUTTONDOWN);
    // The flags show the state after the event: a press includes its own button, while the release
    // below no longer does.
    EXPECT_EQ(sent[1].wParam, MK_LBUTTON | MK_RBUTTON | MK_SHIFT);
    EXPECT_EQ(sent[1].lParam, MakeLParam(30, 40));
    EXPECT_EQ(sent[2].message, WM_RBUTTONUP);
    EXPECT_EQ(sent[2].wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(sent[3].message, WM_LBUTTONUP);
    EXPECT_EQ(sent[3].wParam, MK_SHIFT);
    EXPECT_EQ(sent[3].lParam, MakeLParam(32, 42));
    EXPECT_EQ(sent[4].message, WM_KEYUP);
    EXPECT_EQ(sent[5].message, WM_LBUTTONDOWN);
    // Shift was released just before, so its flag is gone.
    EXPECT_EQ(sent[5].wParam, MK_LBUTTON);
    EXPECT_EQ(LowWord(sent[5].lParam), 1023u);
    EXPECT_EQ(HighWord(sent[5].lParam), 767u);
}

TEST_F(EventTranslatorTest, WheelGives120PerNotchAwayFromTheUserAtScreenCoordinates) {
    struct Case {
        int y;
        Uint32 direction;
        int delta;
    };
    // A positive delta means turning away from the user, 120 for each notch. With a flipped
    // direction SDL reports the opposite sign, which must be undone: -2 becomes 2 * 120 = 240.
    const Case cases[] = {
        {1, SDL_MOUSEWHEEL_NORMAL, 120},   {-1, SDL_MOUSEWHEEL_NORMAL, -120},
        {3, SDL_MOUSEWHEEL_NORMAL, 360},   {1, SDL_MOUSEWHEEL_FLIPPED, -120},
        {-2, SDL_MOUSEWHEEL_FLIPPED, 240},
    };
    for (const Case& c : cases) {
        Send(Wheel(c.y, 10, 20, c.direction));
        std::vector<Sent> sent = Take();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].message, WM_MOUSEWHEEL);
        // The delta is in the high word of wParam and the key flags are in the low word, zero here
        // as nothing is held.
        EXPECT_EQ(SignedHighWord(sent[0].wParam), c.delta) << "wheel " << c.y;
        EXPECT_EQ(LowWord(sent[0].wParam), 0u);
        // Unlike the other mouse messages, the wheel uses screen coordinates: the window's corner
        // (100, 50) plus the pointer at (10, 20) gives (110, 70).
        EXPECT_EQ(sent[0].lParam, MakeLParam(110, 70));
    }
    // A sideways scroll has no vertical notch.
    Send(Wheel(0, 10, 20));
    EXPECT_TRUE(Take().empty());

    // The window's position follows its moves.
    Send(Window(SDL_WINDOWEVENT_MOVED, kWindowId, -3, 200));
    Send(Wheel(1, 10, 20));
    std::vector<Sent> sent = Take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].message, WM_MOVE);
    EXPECT_EQ(SignedLowWord(sent[0].lParam), -3);
    EXPECT_EQ(SignedHighWord(sent[0].lParam), 200);
    // The new corner counts at once: (-3 + 10, 200 + 20) is (7, 220).
    EXPECT_EQ(sent[1].lParam, MakeLParam(7, 220));
}

TEST_F(EventTranslatorTest, OneMouseLeavePerRequest) {
    Send(Window(SDL_WINDOWEVENT_LEAVE));
    // Nobody has asked for the message yet, so leaving the window stays silent.
    EXPECT_TRUE(Take().empty());
    translator.ArmMouseLeave();
    // Entering gives no message and must not use up the request.
    Send(Window(SDL_WINDOWEVENT_ENTER));
    Send(Window(SDL_WINDOWEVENT_LEAVE));
    Send(Window(SDL_WINDOWEVENT_LEAVE));
    std::vector<Sent> sent = Take();
    // The first leave uses up the request, so the second gives nothing until it is armed again.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, WM_MOUSELEAVE);
}

TEST_F(EventTranslatorTest, RelativeInputMovesAVirtualPointer) {
    // Starts the virtual pointer at (320, 240). From then on the movements are added to it: 320 +
    // 5 - 10 = 315 and 240 - 3 = 237.
    translator.SetRelative(true, 320, 240);
    Send(Motion(0, 0, 0, 5, -3));
    Send(Motion(0, 0, 0, -10, 0));
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0));
    std::vector<Sent> sent = Take();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].lParam, MakeLParam(325, 237));
    EXPECT_EQ(sent[1].lParam, MakeLParam(315, 237));
    EXPECT_EQ(sent[2].message, WM_LBUTTONDOWN);
    // A button takes the virtual pointer's place; its own coordinates (0, 0) are ignored.
    EXPECT_EQ(sent[2].lParam, MakeLParam(315, 237));

    // The virtual pointer stays inside the window, which may change size.
    Send(Motion(0, 0, 0, 1000, -1000));
    Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED, kWindowId, 800, 600));
    Send(Motion(0, 0, 0, 1000, 1000));
    sent = Take();
    // The size change updates the limits without a message of its own.
    ASSERT_EQ(sent.size(), 2u);
    // The limits are the last pixels inside the window: 315 + 1000 stops at 639 and 237 - 1000 at
    // 0. After the change to 800x600 the far corner is (799, 599).
    EXPECT_EQ(sent[0].lParam, MakeLParam(639, 0));
    EXPECT_EQ(sent[1].lParam, MakeLParam(799, 599));

    translator.SetRelative(false, 0, 0);
    Send(Motion(12, 13, 0, 99, 99));
    sent = Take();
    ASSERT_EQ(sent.size(), 1u);
    // Back in normal mode the event's own position counts again and its movement of 99 is ignored.
    EXPECT_EQ(sent[0].lParam, MakeLParam(12, 13));
}

} // namespace
