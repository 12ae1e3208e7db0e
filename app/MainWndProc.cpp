/*
 * Routes the window's messages to the game object, unpacking coordinates and key codes from the
 * two message parameters. Focus changes also switch the display mode, with g_SuspendedMode
 * carrying the game's mode from the loss of focus to its return. Cases that break go on to the
 * default window procedure afterwards, while those that return a value keep the message from it.
 */
#include "app/Constants.h"
#include "app/WinMain.h"
#include "game/control/Game.h"
#include "platform/Window.h"
#include "render/AccessibleSettings.h"

LRESULT MainWndProc(WindowHandle window, unsigned message, WPARAM wParam, LPARAM lParam) {
    cGame& game = g_Game;
    switch (message) {
    case WM_MOVE:
        // Positions are kept only in windowed mode, so going fullscreen does not overwrite the
        // last windowed place.
        if (!game.engine.fullscreen) {
            // The words are signed because a window can lie left of or above the origin: 0xFFFF
            // means -1, not 65535.
            game.engine.windowedX = SignedLowWord(static_cast<std::uintptr_t>(lParam));
            game.engine.windowedY = SignedHighWord(static_cast<std::uintptr_t>(lParam));
        }
        break;
    case WM_ACTIVATE:
        if (game.state == GS_PLAYING) {
            if (LowWord(wParam) == WA_INACTIVE) {
                game.sound.StopMusic();
                // Pausing applies only while a level is played; in other states activation changes
                // nothing here.
                game.Pause(true);
            } else if (game.paused) {
                game.HideMenuAndResume(true);
            }
        }
        break;
    case WM_SETFOCUS:
        if (!g_IgnoreFocusMessages) {
            WindowShow(window, SW_RESTORE);
            if (g_SuspendedMode.width != 0)
                g_AccessibleSettings.ChangeMode(g_SuspendedMode);
            if (game.state == GS_MENU)
                game.sound.PlayMusic(MENU_MUSIC, true);
            // Cleared once used, so another focus message without a loss in between does not set
            // the mode again.
            g_SuspendedMode = DisplayMode();
        }
        break;
    case WM_KILLFOCUS:
        if (!g_IgnoreFocusMessages) {
            // The current mode must be read before the switch to the desktop mode below, or the
            // desktop's mode would be the one restored.
            if (!g_AccessibleSettings.GetCurrentMode(&g_SuspendedMode))
                g_SuspendedMode = DisplayMode();
            g_AccessibleSettings.ChangeMode(g_DesktopMode);
            game.sound.StopMusic();
            WindowShow(window, SW_MINIMIZE);
        }
        break;
    case WM_CLOSE:
        PostQuitMessage(0);
        break;
    case WM_ERASEBKGND:
        // A nonzero result reports the background as erased, so the default procedure does not
        // paint over the picture.
        return 1;
    case WM_PAINT:
        game.engine.Invalidate();
        break;
    case WM_KEYDOWN:
        if (wParam == VK_TAB)
            return 0;
        game.OnKeyDown(static_cast<unsigned>(wParam));
        break;
    case WM_KEYUP:
        game.OnKeyUp(static_cast<unsigned>(wParam));
        break;
    case WM_CHAR:
        game.OnChar(static_cast<unsigned>(wParam));
        break;
    case WM_SYSKEYDOWN:
        if (wParam == VK_MENU)
            return 0;
        break;
    case WM_SYSCOMMAND:
        // Swallowing these two requests keeps the screen saver and monitor power-down from
        // starting.
        if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER)
            return 0;
        break;
    case WM_TIMER:
        if (wParam == 1) {
            // Doubling makes a rate per second of a half-second count: 30 frames counted give 60.
            g_FramesPerSecond = g_FrameCounter * 2;
            g_FrameCounter = 0;
        }
        break;
    case WM_MOUSEMOVE:
        game.OnMouseMove(static_cast<unsigned>(wParam),
                         SignedLowWord(static_cast<std::uintptr_t>(lParam)),
                         SignedHighWord(static_cast<std::uintptr_t>(lParam)));
        break;
    case WM_LBUTTONDOWN:
        // The flag changes before the handler runs, so the handler already sees the new button
        // state.
        game.leftButtonDown = true;
        game.OnLButtonDown(SignedLowWord(static_cast<std::uintptr_t>(lParam)),
                           SignedHighWord(static_cast<std::uintptr_t>(lParam)));
        break;
    case WM_LBUTTONUP:
        game.leftButtonDown = false;
        game.OnLButtonUp(SignedLowWord(static_cast<std::uintptr_t>(lParam)),
                         SignedHighWord(static_cast<std::uintptr_t>(lParam)));
        break;
    case WM_RBUTTONDOWN:
        game.OnRButtonDown(SignedLowWord(static_cast<std::uintptr_t>(lParam)),
                           SignedHighWord(static_cast<std::uintptr_t>(lParam)));
        break;
    case WM_MOUSEWHEEL:
        // The high word is the signed wheel turn: 0xFF88 is -120, one notch towards the user.
        game.OnMouseWheel(SignedHighWord(wParam));
        break;
    case WM_MOUSELEAVE:
        game.gui.cursorShown = false;
        break;
    default:
        break;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}
