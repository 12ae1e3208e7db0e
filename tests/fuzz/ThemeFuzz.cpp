// Seeds: data/theme*/theme.dat
#include "FuzzSupport.h"

#include "game/control/Game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // ReadThemeFile takes no path, so the input goes under this name.
    WriteFuzzFile("theme.dat", data, size);
    g_Game.ReadThemeFile();
    return 0;
}
