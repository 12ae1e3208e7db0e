#pragma once

#include "platform/Messages.h"

enum class MessageBoxIcon { None, Information, Warning, Error };

// A modal box with one OK button.  Without a display the text goes to
// standard error instead.  `owner` may be null.
void ShowMessageBox(WindowHandle owner, const char* text, const char* caption, MessageBoxIcon icon);
