// Seeds: data/game.dat data/theme*/theme.dat
#include "FuzzSupport.h"

#include "render/ResourceManager.h"

// A resource list loaded as the game's, then twice as a theme's (the second
// load replaces the first through placeholders).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("list.dat", data, size);
    cResourceManager resources;
    resources.LoadResourceList("list.dat", false);
    resources.LoadResourceList("list.dat", true);
    resources.LoadResourceList("list.dat", true);
    resources.FreeAll();
    return 0;
}
