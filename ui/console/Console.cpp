/*
 * Takes a typed command, runs it and shows the answer in a scrolling list. Keys and characters
 * reach the dialog first, which acts on Enter, Escape and the arrows before the edit line sees
 * anything; Enter leads to Execute. Printf and ConsoleAddLine feed the same list. The free
 * functions reach the dialog through g_Console, which the constructor sets and the destructor
 * clears, so they test it for null first.
 */
#include "ui/console/Console.h"

#include "app/Log.h"
#include "game/control/Game.h"
#include "platform/Directory.h"
#include "platform/SafeFile.h"
#include "platform/Window.h"
#include "render/AccessibleSettings.h"
#include "render/Engine.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/GUIManager.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/ScrollBar.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

cConsole* g_Console = nullptr;

namespace {

constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_UP = 0x26;
constexpr int KEY_DOWN = 0x28;

// Truncates the product. With h = 256 the edit line gets y = 6 and height 13, so it ends at 19,
// and the list starts below it at y = 26.
int Scaled(int size, double factor) {
    return static_cast<int>(size * factor);
}

// The path of a file in the start directory, wherever the current directory
// is.
std::string InStartDirectory(const std::string& name) {
    return g_Game.baseDir.empty() ? name : g_Game.baseDir + "/" + name;
}

} // namespace

cConsole::cConsole(int consoleId, const std::string& consoleText, unsigned consoleFlags, int x,
                   int y, int w, int h, unsigned consoleTexture, int font, cWindow* parentWindow,
                   cGUIManager* owner)
    : cDialog(consoleId, consoleText, consoleFlags | WF_SLIDE, x, y, w, h, consoleTexture, font,
              parentWindow, owner) {
    list = new cListBox(1000, "", 0, Scaled(w, 0.01953125), Scaled(h, 0.1041666642),
                        Scaled(w, 0.9609375), Scaled(h, 0.8697916865), owner, this, 0, -1);
    scrollBar = new cScrollBar(1001, "", WF_VERTICAL, 0, 0, 10, 10, owner, this, 0, 0);
    edit = new cEdit(1002, "", 0, Scaled(w, 0.01953125), Scaled(h, 0.0260416660),
                     Scaled(w, 0.9609375), Scaled(h, 0.0520833321), owner, this, 0, -1);
    edit->caretShown = true;
    edit->maxLength = 0;
    list->scrollBar = scrollBar;
    scrollBar->listBox = list;
    // The first console keeps the global; a later one leaves it alone, and the destructor clears
    // it just when it points at the console being destroyed.
    if (!g_Console)
        g_Console = this;
}

cConsole::~cConsole() {
    if (g_Console == this)
        g_Console = nullptr;
}

void cConsole::OnShow() {
    keyChild = edit;
}

void cConsole::OnMouseUp(int x, int y) {
    cDialog::OnMouseUp(x, y);
    keyChild = edit;
}

// Enter and Escape are acted on and still passed to the child, while the arrows return early: they
// scroll the output and the edit line does not see them.
void cConsole::OnKeyDown(int key) {
    if (key > 255)
        return;
    switch (key) {
    case KEY_ENTER:
        Execute();
        break;
    case KEY_ESCAPE:
        edit->text.clear();
        break;
    case KEY_UP:
        scrollBar->StepBack();
        return;
    case KEY_DOWN:
        scrollBar->StepForward();
        return;
    default:
        break;
    }
    if (keyChild)
        keyChild->OnKeyDown(key);
}

void cConsole::OnChar(int character) {
    if (character == '`' || character == KEY_ESCAPE || character == KEY_ENTER)
        return;
    if (keyChild)
        keyChild->OnChar(character);
}

void cConsole::Printf(const char* format, ...) {
    // The extra byte holds the terminating zero, which vsnprintf counts in the size it is given.
    char line[MAX_OUTPUT + 1];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    list->AppendText(line);
}

void cConsole::SaveLog() {
    std::string content;
    for (const std::string& item : list->items)
        content += item + "\n";
    const std::string path = InStartDirectory(logFileName);
    if (!WriteFileSafely(path, content))
        g_Log.Print("CONSOLE: %s could not be written\n", path.c_str());
}

void cConsole::Execute() {
    const std::string line = edit->text;
    // Relative file arguments are looked up under data. The second path is itself relative, so it
    // must follow the first; the method's last line goes back to the start directory.
    SetCurrentDirectoryPath(g_Game.baseDir);
    SetCurrentDirectoryPath("data");

    // Splits at the first blank alone: "summary my file.3ds" keeps "my file.3ds" as its argument.
    // An empty line becomes an empty command and ends in the syntax error.
    const size_t blank = line.find(' ');
    const std::string command = blank == std::string::npos ? line : line.substr(0, blank);
    const std::string argument = blank == std::string::npos ? "" : line.substr(blank + 1);

    // The echo starts a line of its own, whatever the last output left open.
    list->newLinePending = true;
    list->AppendText(line + "\n");

    if (command == "save_log") {
        SaveLog();
    } else if (command == "display_settings") {
        DisplayMode mode;
        g_AccessibleSettings.GetCurrentMode(&mode);
        Printf("Settings: width = %i; height = %i; freq = %i; depth = %i", mode.width, mode.height,
               mode.isVirtual ? 0 : mode.refreshRate, mode.bitsPerPixel);
        Printf("\n");
    } else if (command == "summary") {
        Print3dsSummary(argument);
    } else if (command == "glinfo") {
        if (argument == "driver")
            PrintGLInfo(1);
        else if (argument == "ext")
            PrintGLInfo(2);
        else if (argument == "textures")
            PrintGLInfo(3);
        else if (argument == "res")
            PrintGLInfo(4);
        else if (argument.empty())
            PrintGLInfo(0);
    } else if (command == "vsync") {
        SwitchVsync(argument);
    } else if (command == "help") {
        list->AppendText("---- Available commands ----\n");
        list->AppendText("    save_log\n");
        list->AppendText("    summary filename\n");
        list->AppendText("    glinfo [driver | ext | textures | res]\n");
        list->AppendText("    vsync <on | off>\n");
        list->AppendText("---- end ----\n");
    } else {
        list->AppendText("SYNTAX ERROR: unknown command\n");
    }

    edit->text.clear();
    list->SetTop(std::max(0, static_cast<int>(list->items.size()) - list->VisibleLines()));
    SetCurrentDirectoryPath(g_Game.baseDir);
}

void cConsole::SwitchVsync(const std::string& argument) {
    if (argument != "on" && argument != "off") {
        Printf("usage: vsync <on | off>\n");
        return;
    }
    if (!g_HasSwapControl) {
        Printf("vsync: the driver offers no swap control\n");
        return;
    }
    const bool on = argument == "on";
    if (!GLSetSwapInterval(on ? 1 : 0)) {
        Printf("vsync: the driver refused to switch it %s\n", argument.c_str());
        return;
    }
    const char* state = on ? "ON" : "OFF";
    g_Log.Print("OGL: Vertical synchronization is %s\n", state);
    Printf("Vertical synchronization is %s\n", state);
}

void ConsoleAddLine(const std::string& text) {
    if (g_Console)
        g_Console->list->AppendText(text);
    // The text goes in as an argument, not as the format, so percent signs in it are printed as
    // they are.
    g_Log.Print("%s", text.c_str());
}

bool ConsoleOpen() {
    return g_Console && g_Console->open;
}

void ToggleConsole() {
    cConsole* console = g_Console;
    if (!console || !console->manager)
        return;
    cGUIManager& gui = *console->manager;
    if (!console->open) {
        // The console must not be remembered as its own return dialog, or closing it would leave
        // the keys with it.
        if (gui.activeDialog != console)
            console->returnDialog = gui.activeDialog;
        console->Open();
        return;
    }
    console->open = false;
    gui.StartDialogAnimation(console);
    // The keys go back just when the console still has them; a dialog that became active in the
    // meantime keeps them.
    if (gui.activeDialog == console && console->returnDialog)
        gui.activeDialog = console->returnDialog;
    console->returnDialog = nullptr;
}
