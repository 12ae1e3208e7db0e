#pragma once

#include <string>

// Opens a document or URL with the desktop's default application (xdg-open),
// without waiting for it.  A relative path is made absolute against the
// current directory first; '\' counts as '/'.  The program is started from an
// argument vector, never through a shell.  False when it could not be started.
bool ShellOpen(const std::string& target);
