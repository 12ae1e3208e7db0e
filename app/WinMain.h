#pragma once

#include "platform/CrashHandler.h"
#include "platform/DisplayModes.h"
#include "platform/Messages.h"

#include <string>

// The program entry after the global objects exist: start-up, the main loop
// that ticks one frame whenever no message waits, and shut-down.  Returns 0 on
// every path.
int WinMain();

// The game window's procedure.
LRESULT MainWndProc(WindowHandle window, unsigned message, WPARAM wParam, LPARAM lParam);

// The crash filter: writes the report of a fatal error into the log, then
// hands the record to the filter installed before.
long LogUnhandledException(const ExceptionRecord& record);
// The report's lines: "Code: ", "Flags: ", "Address: 0x%08X" and
// "Parameters(%i): " followed by each parameter.
void FormatCrashReport(const ExceptionRecord& record, cCrashText& out);
extern CrashFilter g_PrevExceptionFilter;

// The descriptions of display adapter 0 and of its monitor, each at most 511
// characters; a field stays empty when its name is unknown.
struct DisplayDeviceNames {
    char adapter[512];
    char monitor[512];
};
void GetDisplayDeviceNames(DisplayDeviceNames* out);

// Display mode in force when the program started; put back at exit and when
// the window loses the focus.
extern DisplayMode g_DesktopMode;
// Mode in force when the window lost the focus; a width of 0 means that
// nothing is saved.
extern DisplayMode g_SuspendedMode;
// While set the window procedure ignores focus gain and loss.
extern bool g_IgnoreFocusMessages;
// Frames ticked since the last frame-rate timer tick, and twice that count as
// of the last tick (the timer runs every 500 ms).
extern int g_FrameCounter;
extern int g_FramesPerSecond;
// Help document opened after a graphics-driver failure.
extern std::string g_HelpFile;
