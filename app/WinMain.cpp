#include "app/WinMain.h"

#include "app/Constants.h"
#include "app/IniFile.h"
#include "app/Log.h"
#include "app/Registry.h"
#include "game/control/Game.h"
#include "platform/Cursor.h"
#include "platform/DriverWarning.h"
#include "platform/FramePacer.h"
#include "platform/InstanceLock.h"
#include "platform/LoadingMemory.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/ShellOpen.h"
#include "platform/Splash.h"
#include "platform/Termination.h"
#include "platform/Window.h"
#include "render/AccessibleSettings.h"
#include "render/Engine.h"
#include "ui/screens/UserDlg.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

DisplayMode g_DesktopMode;
DisplayMode g_SuspendedMode;
// Starts true to cover start-up; WinMain clears it just before the main loop.
bool g_IgnoreFocusMessages = true;
CrashFilter g_PrevExceptionFilter = nullptr;
int g_FrameCounter = 0;
int g_FramesPerSecond = 0;
std::string g_HelpFile = DEFAULT_HELP_FILE;

namespace {

constexpr unsigned kFrameRateTimerId = 1;
// Two ticks make a second: 30 frames counted in one tick mean 60 frames per second.
constexpr unsigned kFrameRateTimerMs = 500;

// Returns string literals, so naming a code during a crash needs no memory allocation. The report
// prints this name and not the number, so a further code needs its own case to be told apart from
// UNKNOWN.
const char* ExceptionCodeName(unsigned code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
        return "EXCEPTION_ACCESS_VIOLATION";
    case EXCEPTION_DATATYPE_MISALIGNMENT:
        return "EXCEPTION_DATATYPE_MISALIGNMENT";
    case EXCEPTION_BREAKPOINT:
        return "EXCEPTION_BREAKPOINT";
    case EXCEPTION_SINGLE_STEP:
        return "EXCEPTION_SINGLE_STEP";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
        return "EXCEPTION_ARRAY_BOUNDS_EXCEEDED";
    case EXCEPTION_FLT_DENORMAL_OPERAND:
        return "EXCEPTION_FLT_DENORMAL_OPERAND";
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
        return "EXCEPTION_FLT_DIVIDE_BY_ZERO";
    case EXCEPTION_FLT_INEXACT_RESULT:
        return "EXCEPTION_FLT_INEXACT_RESULT";
    case EXCEPTION_FLT_INVALID_OPERATION:
        return "EXCEPTION_FLT_INVALID_OPERATION";
    case EXCEPTION_FLT_OVERFLOW:
        return "EXCEPTION_FLT_OVERFLOW";
    case EXCEPTION_FLT_STACK_CHECK:
        return "EXCEPTION_FLT_STACK_CHECK";
    case EXCEPTION_FLT_UNDERFLOW:
        return "EXCEPTION_FLT_UNDERFLOW";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        return "EXCEPTION_INT_DIVIDE_BY_ZERO";
    case EXCEPTION_INT_OVERFLOW:
        return "EXCEPTION_INT_OVERFLOW";
    case EXCEPTION_PRIV_INSTRUCTION:
        return "EXCEPTION_PRIV_INSTRUCTION";
    case EXCEPTION_IN_PAGE_ERROR:
        return "EXCEPTION_IN_PAGE_ERROR";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
        return "EXCEPTION_ILLEGAL_INSTRUCTION";
    case EXCEPTION_NONCONTINUABLE_EXCEPTION:
        return "EXCEPTION_NONCONTINUABLE_EXCEPTION";
    case EXCEPTION_STACK_OVERFLOW:
        return "EXCEPTION_STACK_OVERFLOW";
    case EXCEPTION_INVALID_DISPOSITION:
        return "EXCEPTION_INVALID_DISPOSITION";
    default:
        return "UNKNOWN";
    }
}

// Compares the whole value rather than testing a bit: EXCEPTION_NONCONTINUABLE combined with
// another flag gives UNKNOWN.
const char* ExceptionFlagsName(unsigned flags) {
    if (flags == 0)
        return "EXCEPTION_CONTINUABLE";
    if (flags == EXCEPTION_NONCONTINUABLE)
        return "EXCEPTION_NONCONTINUABLE";
    return "UNKNOWN";
}

// The field must hold 512 bytes. A name of 600 characters is cut to 511, and the terminator goes
// into field[511].
void CopyName(char* field, const std::string& name) {
    std::size_t length = name.size() < 511 ? name.size() : 511;
    std::memcpy(field, name.data(), length);
    field[length] = '\0';
}

// The warning about a missing hardware driver, until the player ticks "Don't
// show this dialog"; the choice is kept in the data directory's sys.dat.
void ShowAccelerateWarningUnlessOff(WindowHandle window) {
    char path[64];
    std::snprintf(path, sizeof path, "data//%s", "sys.dat");
    {
        cIniFile sys(path, INI_MODE_READ);
        // Stays 0 when the section is missing, so the warning is then shown.
        int off = 0;
        if (sys.HasSection("info"))
            sys.GetInt("info", "accelerate_warning", off);
        if (off != 0)
            return;
    }
    ShowSystemCursor(true);
    if (ShowDriverWarning(window)) {
        cIniFile sys(path, INI_MODE_READWRITE);
        sys.SetInt("info", "accelerate_warning", 1);
    }
    ShowSystemCursor(false);
}

// Said both in the log and on the terminal: with no display there is no
// window to show a box in.
void ReportNoDisplay(const std::string& driver) {
    const std::string reason =
        driver.empty() ? std::string("no video system could be started")
                       : "the only video driver at hand is \"" + driver + "\", which shows nothing";
    g_Log.Print("MAIN: no display to show the game on (%s) - the game ends\n", reason.c_str());
    std::fprintf(stderr,
                 "glimbar: no display to show the game on (%s).\n"
                 "Start it from a desktop, or inside a virtual X server: xvfb-run ./glimbar\n",
                 reason.c_str());
}

// The second copy ends; the player learns why, in its log (when it could
// open one: in the running copy's directory the log is that copy's) and on
// the terminal.
void ReportAnotherCopy() {
    static const char text[] = "another copy of the game is running - this one ends";
    g_Log.Print("MAIN: %s\n", text);
    std::fprintf(stderr, "glimbar: %s\n", text);
}

// The display is gone: nothing can be drawn or shut down in order any more,
// but what the player earned and set this run is still written.
void SavePlayerFilesOnDisplayLoss() {
    g_Game.SavePlayerFiles();
}

// Cleans up after a failed Init. Results other than the two tested here get no message, but the
// game is still freed; the window is left for WinMain to destroy.
void ReportFailedStart(int result) {
    ShowSystemCursor(true);
    if (result == INIT_ENGINE_FAILED)
        ShowMessageBox(nullptr,
                       "You need to update your video drivers in order to launch this game "
                       "properly.\nClick Ok to read more. See SOME PROBLEMS section.",
                       "Error", MessageBoxIcon::Error);
    else if (result == INIT_NO_DISPLAY_MODE)
        ShowMessageBox(nullptr, "Fatal error. Can't execute glimbar.exe", "Error",
                       MessageBoxIcon::Error);
    g_Game.Free();
    PostQuitMessage(0);
    if (result == INIT_ENGINE_FAILED)
        ShellOpen(g_HelpFile);
}

} // namespace

void FormatCrashReport(const ExceptionRecord& record, cCrashText& out) {
    out.Add("Code: ").Add(ExceptionCodeName(record.code)).Add("\n");
    out.Add("Flags: ").Add(ExceptionFlagsName(record.flags)).Add("\n");
    out.Add("Address: 0x").AddHex8(record.address).Add("\n");
    int count = record.numberParameters;
    // Only the loop's count is limited, while the report prints the record's own number: -1
    // appears as "Parameters(-1): " with nothing after it.
    if (count < 0)
        count = 0;
    if (count > kMaxExceptionParameters)
        count = kMaxExceptionParameters;
    out.Add("Parameters(").AddInt(record.numberParameters).Add("): ");
    for (int i = 0; i < count; ++i)
        out.AddInt(static_cast<long>(record.parameters[i])).Add(" ");
    out.Add("\n");
}

long LogUnhandledException(const ExceptionRecord& record) {
    cCrashText report;
    FormatCrashReport(record, report);
    report.WriteTo(g_Log.GetFileDescriptor());
    return g_PrevExceptionFilter ? g_PrevExceptionFilter(record) : 0;
}

void GetDisplayDeviceNames(DisplayDeviceNames* out) {
    // Both fields are emptied first, so a failed query leaves a valid empty string. The monitor is
    // asked for only once the adapter's name is known.
    out->adapter[0] = '\0';
    out->monitor[0] = '\0';
    std::string name;
    if (GetDisplayAdapterName(&name)) {
        CopyName(out->adapter, name);
        name.clear();
        if (GetDisplayMonitorName(&name))
            CopyName(out->monitor, name);
    }
}

int WinMain() {
    WriteRegistryString("Software\\Tesmora\\Glimbar", "version", "2.1", 3);
    GameSrand(static_cast<unsigned>(std::time(nullptr)));
    g_Log.Print("MAIN: WinMain started - ok\n");
    SetEndAtOnceOnTermination(true);
    EndOnHangUpLikeTermination();

    // One lock per user session, and one in the game's own data directory,
    // which copies started with other session directories share too: two
    // copies would write the same files at exit.
    cInstanceLock instanceLock;
    cInstanceLock dataLock;
    const LockResult lock = instanceLock.Acquire("VantorMutex");
    const LockResult dataDirectoryLock =
        lock == LockResult::HeldElsewhere ? lock : dataLock.AcquireIn("data", "VantorMutex");
    if (dataDirectoryLock == LockResult::HeldElsewhere) {
        ReportAnotherCopy();
        return 0;
    }
    // Only a copy that is known to run ends the start; a machine where no
    // lock file can be made still plays.
    if (lock == LockResult::Unavailable)
        g_Log.Print("MAIN: no lock file can be made - running without the single-copy check\n");
    if (dataDirectoryLock == LockResult::Unavailable)
        g_Log.Print("MAIN: no lock file can be made in the data directory - running without it\n");

    g_PrevExceptionFilter = SetCrashFilter(LogUnhandledException);

    DisplayDeviceNames names;
    GetDisplayDeviceNames(&names);
    g_Log.Print("Adapter: %s\nMonitor: %s\n", names.adapter, names.monitor);

    std::string videoDriver;
    if (!VideoShowsWindows(&videoDriver)) {
        ReportNoDisplay(videoDriver);
        SetCrashFilter(g_PrevExceptionFilter);
        return 1;
    }

    g_Log.Print("Enum current display settings... ");
    g_AccessibleSettings.GetCurrentMode(&g_DesktopMode);
    g_Log.Print("Ok\n");

    g_Log.Print("MAIN: Prepare class registering...\n");
    g_Log.Print("MAIN: Register class - ok\n");
    WindowHandle window = WindowCreate("Glimbar", 0, 0, 640, 480, MainWndProc);
    if (window)
        g_Log.Print("MAIN: Create Window - ok\n");

    SetDisplayLostHandler(SavePlayerFilesOnDisplayLoss);

    cSplash splash;
    splash.Open();
    int result = g_Game.Init(window);
    splash.Close();

    if (!g_Accelerated)
        ShowAccelerateWarningUnlessOff(window);

    if (result != INIT_OK) {
        ReportFailedStart(result);
        WindowDestroy(window);
        return 0;
    }

    g_Log.Print("MAIN: Init game - ok\n");
    // From here the game may switch the monitor's mode, which only an
    // orderly end puts back: a termination request waits for the main loop.
    SetEndAtOnceOnTermination(false);
    WindowShow(window, SW_SHOW);
    g_Game.ApplySettings();
    g_Log.Print("MAIN: Apply Game Settings - ok\n");

    unsigned timer = SetWindowTimer(window, kFrameRateTimerId, kFrameRateTimerMs);
    TrackMouseLeave(window);

    // When the level pictures are to be rendered (a first start), the menu
    // is shown first: the window would stay black while they are made off
    // screen.  Otherwise the lists are read at once and the menu's first
    // frame, drawn after them, needs no second drawing for their pictures.
    if (g_Game.needShots)
        g_Game.Tick();
    if (g_Game.gui.userDlg)
        g_Game.gui.userDlg->LoadLevelLists();

    g_IgnoreFocusMessages = false;
    DiscardFocusMessages();
    g_Log.Print("MAIN: Starting Main Loop\n");

    // Between frames the loop sleeps rather than spins; messages that came
    // meanwhile are handled before the frame is drawn.
    cFramePacer pacer;
    bool loadingMemoryReturned = false;
    for (;;) {
        WindowMessage message;
        if (PeekWindowMessage(&message)) {
            if (message.message == WM_QUIT)
                break;
            DispatchWindowMessage(message);
        } else if (std::int64_t wait = pacer.TimeUntilNextFrame(); wait > 0) {
            SleepNanoseconds(wait);
        } else {
            ++g_FrameCounter;
            g_Game.Tick();
            // The start-up's decoding buffers are not needed again.  Their
            // pages are handed back once the first frame is shown, so that
            // the start does not wait for it.
            if (!loadingMemoryReturned) {
                ReturnFreedMemory();
                loadingMemoryReturned = true;
            }
        }
    }

    KillWindowTimer(window, timer);
    g_Game.Free();
    // The close request only hid the window, so that the engine could still
    // release its context; now nothing draws any more.
    WindowDestroy(window);
    g_Log.Print("MAIN: Free Game Data - ok\n");
    ShowSystemCursor(true);
    g_AccessibleSettings.ChangeMode(g_DesktopMode);
    dataLock.Release();
    instanceLock.Release();
    SetCrashFilter(g_PrevExceptionFilter);
    return 0;
}
