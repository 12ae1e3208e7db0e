/*
 * Fills g_ThemeBackgrounds from the [background] sections of "theme.dat", with the text before '='
 * as the key; lines in other sections are passed over, and a failed read leaves the map empty.
 */
#include "game/control/Game.h"
#include "game/control/Theme.h"
#include "render/DataFile.h"
#include "ui/console/Console.h"

std::map<std::string, std::string> g_ThemeBackgrounds;

void cGame::ReadThemeFile() {
    g_ThemeBackgrounds.clear();
    std::vector<std::string> lines;
    if (!ReadTextLines("theme.dat", lines)) {
        ConsoleAddLine("GAME: Theme file open error\n");
        return;
    }
    enum { CLOSED, SETTINGS, BACKGROUND } section = CLOSED;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == ';')
            continue;
        if (line == "[settings]") {
            section = SETTINGS;
        } else if (line == "[background]") {
            section = BACKGROUND;
        } else if (line == "[end]") {
            section = CLOSED;
        } else if (section == BACKGROUND) {
            // Splits at the first '=', so "a=b=c" stores "b=c" under "a"; a repeated key keeps its
            // last value.
            size_t eq = line.find('=');
            if (eq != std::string::npos)
                g_ThemeBackgrounds[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
}
