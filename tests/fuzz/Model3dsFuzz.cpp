// Seeds: data/models/*.3ds data/theme*/*.3ds
#include "FuzzSupport.h"

#include "render/Model.h"

// The whole model load: meshes, keyframes, baking, normals, groups.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("in.3ds", data, size);
    cModel model;
    model.Load("in.3ds");
    model.Free();
    return 0;
}
