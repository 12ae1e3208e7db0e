// Seeds: glimbar.set
#include "FuzzSupport.h"

#include "game/control/GameConstants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // LoadGameConstants takes no path, so the input must carry this name.
    WriteFuzzFile("glimbar.set", data, size);
    LoadGameConstants();
    return 0;
}
