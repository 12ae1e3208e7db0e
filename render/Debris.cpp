#include "render/Debris.h"

#include "render/Effect.h"
#include "render/ResourceManager.h"

#include <cstdio>

int DebrisMorphs[4] = {0, 0, 0, 0};

void LoadDebris() {
    cResourceManager resources;
    for (int i = 0; i < 4; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "com_%02i.bmb", i);
        int index = -1;
        resources.FindMorph(name, &index);
        DebrisMorphs[i] = index < 0 ? 0 : index;
    }
}
