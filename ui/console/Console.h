#pragma once

#include "ui/widgets/Dialog.h"

#include <string>

class cEdit;
class cListBox;
class cScrollBar;

// The developer console: a dialog that slides down from the top edge of the
// screen with a scrolling list of output lines and one command line.  The
// game's GUI manager makes exactly one; the report functions below and
// ConsoleAddLine write into it through g_Console.
class cConsole : public cDialog {
public:
    cConsole(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
             unsigned texture, int fontIndex, cWindow* parent, cGUIManager* manager);
    ~cConsole() override;

    void OnShow() override;
    void OnMouseUp(int x, int y) override;
    void OnKeyDown(int key) override;
    void OnChar(int character) override;

    // Runs the command line, echoes it and shows the last page of the output.
    virtual void Execute();

    // Formats one piece of output (at most MAX_OUTPUT characters, the rest is
    // cut) and appends it to the list; without a final line feed the next
    // output continues the same line.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes every output line to the log file of the start directory.
    void SaveLog();
    // "vsync on|off": switches the swap interval and says what became of it.
    void SwitchVsync(const std::string& argument);

    static constexpr int MAX_OUTPUT = 1024;

    cScrollBar* scrollBar = nullptr;
    cListBox* list = nullptr;
    cEdit* edit = nullptr;
    std::string logFileName = "work.log";
    // The dialog that had the keys when the console was opened.
    cDialog* returnDialog = nullptr;
};

// The one console of the process, or null before the GUI makes it.
extern cConsole* g_Console;

// Driver, extension, texture and resource reports: 0 all four, 1 driver,
// 2 extensions, 3 textures, 4 resources; other selectors print nothing.
void PrintGLInfo(int selector);
// The meshes, materials and keyframer nodes of a .3ds file, relative to the
// current directory.
void Print3dsSummary(const std::string& fileName);

// Appends text to the console's output (when there is a console) and to the
// log.
void ConsoleAddLine(const std::string& text);

// Opens the console, or closes it with its slide back up; the dialog that
// had the keys before gets them back.
void ToggleConsole();
// Whether the console is open and so takes every key and character.
bool ConsoleOpen();
