/*
 * Maps each SDL event to zero or more window messages and appends them to the caller's queue.
 * Translate is the entry: it drops everything while no target is set, filters by window id,
 * handles mouse, text and quit events itself and hands keys and window events to two helpers.
 * Button, modifier and pointer state is updated before a message is built, so its flags and
 * coordinates describe the moment just after the event. SetTarget has to come first, and it clears
 * the button and modifier state left by the previous window.
 */
#include "platform/EventTranslator.h"

#include <algorithm>

namespace {

// Bits of a key message's lParam: repeat count 1, "key was down", "released".
constexpr LPARAM kKeyRepeatCount = 1;
// Set on auto-repeat and on release; a first press leaves it clear.
constexpr LPARAM kKeyWasDown = LPARAM(1) << 30;
// A release carries all three values: 1, bit 30 and bit 31 together make 0xC0000001.
constexpr LPARAM kKeyReleased = LPARAM(1) << 31;

struct KeyPair {
    SDL_Keycode sdl;
    unsigned vk;
};

// Left and right Shift, Ctrl and Alt, and the two Enter keys, each fold into one virtual key.
// Keypad 0 is listed because SDL numbers it after keypad 9, outside the run that VirtualKey
// computes by arithmetic.
constexpr KeyPair kKeyCodes[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

struct ScancodePair {
    SDL_Scancode sdl;
    unsigned vk;
};

// Punctuation keys by position, for layouts whose key codes are not ASCII.
constexpr ScancodePair kScancodes[] = {
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},   {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},   {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD}, {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},       {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},   {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},  {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_5},
};

// The characters a key press produces that text input never reports.
unsigned ControlCharacter(SDL_Keycode key) {
    // Printable keys must stay out of this switch: their characters arrive as SDL_TEXTINPUT, and
    // listing one here would deliver it twice.
    switch (key) {
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_ESCAPE:
        return 27;
    default:
        return 0;
    }
}

// The result 0 marks a button without a message, such as a side button, and makes Translate drop
// the event.
unsigned ButtonFlag(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MK_LBUTTON;
    case SDL_BUTTON_RIGHT:
        return MK_RBUTTON;
    case SDL_BUTTON_MIDDLE:
        return MK_MBUTTON;
    default:
        return 0;
    }
}

// Rebuilds the whole set from the mask SDL sends with a motion, which corrects m_buttons after a
// press or release that was not seen.
unsigned ButtonFlagsFromState(Uint32 state) {
    unsigned flags = 0;
    if (state & SDL_BUTTON_LMASK)
        flags |= MK_LBUTTON;
    if (state & SDL_BUTTON_RMASK)
        flags |= MK_RBUTTON;
    if (state & SDL_BUTTON_MMASK)
        flags |= MK_MBUTTON;
    return flags;
}

} // namespace

unsigned cEventTranslator::VirtualKey(const SDL_Keysym& key) {
    const SDL_Keycode code = key.sym;
    // Virtual keys of letters are the ASCII capitals: SDLK_c is two past SDLK_a and gives 'C'.
    if (code >= SDLK_a && code <= SDLK_z)
        return 'A' + static_cast<unsigned>(code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9)
        return '0' + static_cast<unsigned>(code - SDLK_0);
    // Keypad 7 is six past keypad 1, so it gives VK_NUMPAD0 + 1 + 6, which is VK_NUMPAD7.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return VK_NUMPAD0 + 1 + static_cast<unsigned>(code - SDLK_KP_1);
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return VK_F1 + static_cast<unsigned>(code - SDLK_F1);
    for (const KeyPair& pair : kKeyCodes) {
        if (pair.sdl == code)
            return pair.vk;
    }
    // Reached when the key code matched nothing, as with a Cyrillic letter; the key in the place
    // of the US Q then still gives 'Q'.
    const SDL_Scancode scan = key.scancode;
    if (scan >= SDL_SCANCODE_A && scan <= SDL_SCANCODE_Z)
        return 'A' + static_cast<unsigned>(scan - SDL_SCANCODE_A);
    if (scan >= SDL_SCANCODE_1 && scan <= SDL_SCANCODE_9)
        return '1' + static_cast<unsigned>(scan - SDL_SCANCODE_1);
    // SDL numbers the 0 key after 9, so it cannot join the range above.
    if (scan == SDL_SCANCODE_0)
        return '0';
    for (const ScancodePair& pair : kScancodes) {
        if (pair.sdl == scan)
            return pair.vk;
    }
    return 0;
}

// Held buttons, modifiers, a pending leave request and relative mode do not carry over to the new
// target. The pointer position stays until an event or SetRelative writes it. A null window turns
// translation off.
void cEventTranslator::SetTarget(WindowHandle window, std::uint32_t windowId, int screenX,
                                 int screenY, int width, int height) {
    m_window = window;
    m_windowId = windowId;
    m_screenX = screenX;
    m_screenY = screenY;
    m_width = width;
    m_height = height;
    m_buttons = 0;
    m_modifiers = 0;
    m_leaveArmed = false;
    m_relative = false;
}

// The given client position is the start from which relative motion is added; it is stored as it
// is and first clamped at the next motion.
void cEventTranslator::SetRelative(bool on, int clientX, int clientY) {
    m_relative = on;
    m_pointerX = clientX;
    m_pointerY = clientY;
}

// SDL reports id 0 when no window of its own has the focus; such input is taken as the target's.
bool cEventTranslator::IsOurs(std::uint32_t windowId) const {
    return m_window != nullptr && (windowId == m_windowId || windowId == 0);
}

unsigned cEventTranslator::Flags() const {
    unsigned flags = m_buttons;
    if (m_modifiers & KMOD_SHIFT)
        flags |= MK_SHIFT;
    if (m_modifiers & KMOD_CTRL)
        flags |= MK_CONTROL;
    return flags;
}

void cEventTranslator::Post(std::deque<WindowMessage>& out, unsigned message, WPARAM wParam,
                            LPARAM lParam) const {
    out.push_back(WindowMessage{m_window, message, wParam, lParam});
}

void cEventTranslator::TranslateKey(const SDL_KeyboardEvent& key, std::deque<WindowMessage>& out) {
    // Stored before the early return, so even a key without a virtual key refreshes the modifiers
    // that mouse messages report.
    m_modifiers = key.keysym.mod;
    const unsigned vk = VirtualKey(key.keysym);
    if (vk == 0)
        return;
    // Alt, F10 and keys pressed with Alt (but not with Ctrl as well, which is
    // how AltGr arrives) are system keys.
    const bool alt = (m_modifiers & KMOD_ALT) != 0 && (m_modifiers & KMOD_CTRL) == 0;
    // Alt is also tested by its virtual key, since its own release can arrive with KMOD_ALT
    // already clear.
    const bool system = vk == VK_MENU || vk == VK_F10 || alt;
    if (key.type == SDL_KEYDOWN) {
        // A first press gives 1, an auto-repeat 0x40000001.
        const LPARAM lParam = kKeyRepeatCount | (key.repeat ? kKeyWasDown : 0);
        Post(out, system ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, lParam);
        // The character follows its key-down and repeats with it. Alt+Enter is a system key and
        // sends no character 13.
        const unsigned ch = ControlCharacter(key.keysym.sym);
        if (ch != 0 && !system)
            Post(out, WM_CHAR, ch, lParam);
    } else {
        Post(out, system ? WM_SYSKEYUP : WM_KEYUP, vk,
             kKeyRepeatCount | kKeyWasDown | kKeyReleased);
    }
}

void cEventTranslator::TranslateWindowEvent(const SDL_WindowEvent& event,
                                            std::deque<WindowMessage>& out) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Activation comes before the keyboard focus, as the window expects.
        Post(out, WM_ACTIVATE, WA_ACTIVE, 0);
        Post(out, WM_SETFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Buttons and modifiers released elsewhere never report back.
        m_buttons = 0;
        m_modifiers = 0;
        Post(out, WM_ACTIVATE, WA_INACTIVE, 0);
        Post(out, WM_KILLFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_MOVED:
        // Kept because wheel messages need the window's origin to form screen coordinates.
        m_screenX = event.data1;
        m_screenY = event.data2;
        Post(out, WM_MOVE, 0, MakeLParam(event.data1, event.data2));
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // No message goes out for a resize; the size only bounds the virtual pointer.
        m_width = event.data1;
        m_height = event.data2;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        Post(out, WM_PAINT, 0, 0);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        // One leave event uses up the request, so ArmMouseLeave has to be called again for the
        // next one.
        if (m_leaveArmed) {
            m_leaveArmed = false;
            Post(out, WM_MOUSELEAVE, 0, 0);
        }
        break;
    default:
        break;
    }
}

void cEventTranslator::Translate(const SDL_Event& event, std::deque<WindowMessage>& out) {
    if (m_window == nullptr)
        return;
    switch (event.type) {
    case SDL_QUIT:
        Post(out, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT:
        // Window events need an exact match; id 0 is accepted for input only.
        if (event.window.windowID == m_windowId)
            TranslateWindowEvent(event.window, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (IsOurs(event.key.windowID))
            TranslateKey(event.key, out);
        break;
    case SDL_TEXTINPUT:
        if (IsOurs(event.text.windowID)) {
            // Walks the UTF-8 text byte by byte and passes on printable ASCII. The bytes of any
            // other character are 128 or above and are skipped, so they never turn into wrong
            // characters.
            for (const char* p = event.text.text; *p != '\0'; ++p) {
                const unsigned char ch = static_cast<unsigned char>(*p);
                if (ch >= 32 && ch < 127)
                    Post(out, WM_CHAR, ch, kKeyRepeatCount);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        if (IsOurs(event.motion.windowID)) {
            m_buttons = ButtonFlagsFromState(event.motion.state);
            if (m_relative) {
                // In a window 640 wide, a pointer at 630 moved by 20 stops at 639. The inner max
                // covers a width of 0, where the upper bound would be -1 and std::clamp would have
                // no valid range.
                m_pointerX =
                    std::clamp(m_pointerX + event.motion.xrel, 0, std::max(0, m_width - 1));
                m_pointerY =
                    std::clamp(m_pointerY + event.motion.yrel, 0, std::max(0, m_height - 1));
            } else {
                m_pointerX = event.motion.x;
                m_pointerY = event.motion.y;
            }
            Post(out, WM_MOUSEMOVE, Flags(), MakeLParam(m_pointerX, m_pointerY));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (IsOurs(event.button.windowID)) {
            const unsigned flag = ButtonFlag(event.button.button);
            if (flag == 0)
                break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // In relative mode the event's own coordinates are ignored and the click lands at the
            // virtual pointer.
            if (!m_relative) {
                m_pointerX = event.button.x;
                m_pointerY = event.button.y;
            }
            // Done before Flags() is read, so a press carries its own button flag and a release no
            // longer does.
            m_buttons = down ? (m_buttons | flag) : (m_buttons & ~flag);
            unsigned message = 0;
            if (flag == MK_LBUTTON)
                message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
            else if (flag == MK_RBUTTON)
                message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
            else
                message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
            Post(out, message, Flags(), MakeLParam(m_pointerX, m_pointerY));
        }
        break;
    case SDL_MOUSEWHEEL:
        if (IsOurs(event.wheel.windowID)) {
            int notches = event.wheel.y;
            // A flipped wheel reports the opposite sign; undoing it keeps the meaning of up and
            // down the same on every setting.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                notches = -notches;
            // Purely horizontal scrolling has no vertical part and sends nothing.
            if (notches == 0)
                break;
            // Two notches give 240. The delta must fit the signed 16-bit high half of wParam, so
            // 300 notches, which make 36000, are cut to 32767.
            const int delta = std::clamp(notches * WHEEL_DELTA, -32768, 32767);
            const WPARAM wParam = static_cast<WPARAM>(MakeLParam(static_cast<int>(Flags()), delta));
            const int x = m_relative ? m_pointerX : event.wheel.mouseX;
            const int y = m_relative ? m_pointerY : event.wheel.mouseY;
            Post(out, WM_MOUSEWHEEL, wParam, MakeLParam(m_screenX + x, m_screenY + y));
        }
        break;
    default:
        break;
    }
}
