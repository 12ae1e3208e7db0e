// Seeds: data/models/materials.3ds data/theme*/theme.3ds
#include "FuzzSupport.h"

#include "render/File3ds.h"
#include "render/Material.h"
#include "render/ResourceManager.h"

// A material library, asked for its first material and for one it lacks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("lib.3ds", data, size);
    cFile3ds file;
    std::string first;
    if (file.Open("lib.3ds") == cFile3ds::OK && !file.MaterialNames().empty())
        first = file.MaterialNames()[0];
    cResourceManager resources;
    {
        cMaterial found, missing;
        found.Load(first, &resources, "lib.3ds");
        missing.Load("no such material", &resources, "lib.3ds");
    }
    resources.FreeAll();
    return 0;
}
