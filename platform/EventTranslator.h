#pragma once

// Turns the system's input and window events into the game window's
// messages.  It keeps only what the messages need: the button and modifier
// state for the MK_ flags, the window position for screen coordinates, the
// pending mouse-leave request and the virtual pointer of relative input.

#include <SDL.h>

#include <cstdint>
#include <deque>

#include "platform/Messages.h"

class cEventTranslator {
public:
    // The window whose events are translated; events of other windows (the
    // splash, message boxes) are dropped.  The quit event goes to it as
    // WM_CLOSE.
    void SetTarget(WindowHandle window, std::uint32_t windowId, int screenX, int screenY, int width,
                   int height);
    WindowHandle Target() const { return m_window; }

    // One WM_MOUSELEAVE at the next leave event.
    void ArmMouseLeave() { m_leaveArmed = true; }

    // Relative input: motion events move a virtual pointer, whose position
    // the messages carry, instead of the real one.  Like a real pointer it
    // stays inside the window.
    void SetRelative(bool on, int clientX, int clientY);
    bool IsRelative() const { return m_relative; }
    int PointerX() const { return m_pointerX; }
    int PointerY() const { return m_pointerY; }

    // Appends the messages for one event, in the order the window expects.
    void Translate(const SDL_Event& event, std::deque<WindowMessage>& out);

    // The virtual-key code of a key, 0 for a key without one.  The key code
    // decides first (so letters follow the keyboard layout); keys whose code
    // has no virtual key fall back to their position on a US keyboard.
    static unsigned VirtualKey(const SDL_Keysym& key);

private:
    bool IsOurs(std::uint32_t windowId) const;
    unsigned Flags() const;
    void Post(std::deque<WindowMessage>& out, unsigned message, WPARAM wParam, LPARAM lParam) const;
    void TranslateKey(const SDL_KeyboardEvent& key, std::deque<WindowMessage>& out);
    void TranslateWindowEvent(const SDL_WindowEvent& event, std::deque<WindowMessage>& out);

    WindowHandle m_window = nullptr;
    std::uint32_t m_windowId = 0;
    int m_screenX = 0;
    int m_screenY = 0;
    int m_width = 0;
    int m_height = 0;
    unsigned m_buttons = 0;   // MK_LBUTTON | MK_RBUTTON | MK_MBUTTON
    unsigned m_modifiers = 0; // SDL_Keymod of the last key event
    bool m_leaveArmed = false;
    bool m_relative = false;
    int m_pointerX = 0;
    int m_pointerY = 0;
};
