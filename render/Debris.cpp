/*
 * Finds the debris morphs by file name and puts copies of them on the engine's morph list.
 * LoadDebris stores indexes into the morph table, so it has to run again whenever the table is
 * refilled. SpawnDebris checks the index against the table as it stands at that moment.
 */
#include "render/Debris.h"

#include "game/control/Game.h"
#include "platform/Random.h"
#include "render/Effect.h"
#include "render/Morph.h"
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
        // A missing file falls back to the first morph, but only to one
        // that exists.
        if (index < 0)
            index = cResourceManager::Morphs.empty() ? -1 : 0;
        DebrisMorphs[i] = index;
    }
}

// The odds are 4, 2 and 4 in ten; 17 leaves 7 and picks the third. A negative r always gives 0.
int RandomDebrisChoice(int r) {
    int pick = r % 10;
    if (pick < 4)
        return 0;
    if (pick < 6)
        return 1;
    return 2;
}

void SpawnRandomDebris(int kind, const float* angles, const float* position, int material) {
    if (kind == 0 || kind == 7)
        return;
    SpawnDebris(position, DebrisMorphs[RandomDebrisChoice(GameRand())], material, angles);
}

void SpawnDebris(const float* position, int morph, int material, const float* angles) {
    // The -1 that LoadDebris stores for an empty table ends here, as does a slot holding null.
    if (morph < 0 || morph >= static_cast<int>(cResourceManager::Morphs.size()) ||
        !cResourceManager::Morphs[morph])
        return;
    cMorph* debris = new cMorph;
    debris->Init();
    debris->CopyInstance(cResourceManager::Morphs[morph]);
    for (int i = 0; i < 3; ++i)
        debris->position[i] = position[i];
    debris->angleX = angles[0];
    debris->angleY = angles[1];
    debris->angleZ = angles[2];
    debris->material = material;
    g_Game.engine.morphs.push_back(debris);
}
