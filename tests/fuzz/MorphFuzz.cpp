// Seeds: data/morph/*.bmb
#include "FuzzSupport.h"

#include "render/Morph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("in.bmb", data, size);
    cMorph morph;
    // Init comes before Load, and Free follows whether or not the load worked.
    morph.Init();
    morph.Load("in.bmb");
    morph.Free();
    return 0;
}
