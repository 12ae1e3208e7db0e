#pragma once

#include <map>
#include <string>

// The [background] section of the current theme's "theme.dat": background
// name (a level's "Back=") to the background ini file in the theme directory.
extern std::map<std::string, std::string> g_ThemeBackgrounds;
