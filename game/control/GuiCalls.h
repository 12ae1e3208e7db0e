#pragma once

// What the game's rules and objects call of the interface: the console's
// output and the GUI's input side.  Kept to plain functions so that game
// code and its tests need none of the widget headers.
#include <string>

// Appends a line to the developer console's output list.
void ConsoleAddLine(const std::string& text);

// The GUI's input side (cGUIManager, cDialog) as the game's handlers use it;
// coordinates are the GUI's (origin bottom left).
void GuiKeyDown(unsigned key);
void GuiChar(unsigned character);
// The main dialog and the active dialog see the pointer move.
void GuiMouseMove(int x, int y);
void GuiMouseDrag(int x, int y);
void GuiMouseDown(int x, int y);
void GuiMouseUp(int x, int y);
void GuiRightMouseDown(int x, int y);
void GuiSetCursor(int x, int y);
// Characters reach the dialogs once the GUI is set up.
bool GuiInputOn();
// Width in screen pixels of the text in font 0.
int GuiTextWidth(const std::string& text);
