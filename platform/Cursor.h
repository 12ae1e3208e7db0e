#pragma once

// The system mouse pointer.

// Shows or hides the pointer with a display count, as nested callers expect:
// each call adds or takes one; the pointer is visible while the count is 0 or
// more.  The count starts at 0 and the new count is returned.
int ShowSystemCursor(bool show);

// Pointer position in screen coordinates.
bool GetSystemCursorPos(int* x, int* y);
// Moves the pointer; the move arrives as a WM_MOUSEMOVE at the new position.
// Where the system cannot move the pointer (some desktops forbid it), the
// window switches to relative mouse input instead while the pointer is
// hidden, and the moves keep arriving as positions around the point set last.
void SetSystemCursorPos(int x, int y);
