// Switching the theme: its resource list, its background table and the
// debris morphs it may replace.
#include "game/control/Game.h"
#include "platform/Directory.h"
#include "render/Effect.h"

#include <cstdio>

std::string cGame::GetThemeDir(int themeNumber) {
    char name[32];
    std::snprintf(name, sizeof name, "theme%i", themeNumber);
    return name;
}

void cGame::LoadTheme() {
    SetCurrentDirectoryPath(baseDir);
    SetCurrentDirectoryPath("data");
    SetCurrentDirectoryPath(GetThemeDir(theme));
    resources.LoadResourceList("theme.dat", true);
    ReadThemeFile();
    LoadDebris();
    SetCurrentDirectoryPath(baseDir);
}
