// Seeds: data/theme*/back*.ini
#include "FuzzSupport.h"

#include "render/Background.h"
#include "render/ResourceManager.h"

// Writes each input to a file, loads it as a background and frees it, then frees the resources.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("back.ini", data, size);
    cBackground background;
    background.Load("back.ini");
    background.Free();
    cResourceManager().FreeAll();
    return 0;
}
