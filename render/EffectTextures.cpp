/*
 * Loads the textures and the shield model of the visual effects and publishes them through
 * globals. A texture is kept as an index into the resource manager's table, negative when loading
 * failed, and is given its frame time on loading. EffectPictureNames repeats the picture names, so
 * both lists have to change together.
 */
#include "render/EffectTextures.h"

#include "render/Effect.h"
#include "render/ResourceManager.h"
#include "render/Texture.h"

#include <GL/gl.h>

int g_ExplosionTexture = -1;
int g_ParticleTexture = -1;
int g_FlameTexture = -1;
int g_FireTexture = -1;
int g_LightningTexture = -1;
cModel* g_ShieldModel = nullptr;

namespace {

int Load(cResourceManager& resources, const char* name, int frameTime) {
    int index = resources.GetTexture(name, true, false, true);
    if (index >= 0)
        cResourceManager::Textures[index]->frameTime = frameTime;
    return index;
}

} // namespace

std::vector<std::string> EffectPictureNames() {
    return {"explosiv.ifl", "explosiva.ifl", "explosivb.ifl", "part.png",
            "flame.png",    "fire.ifl",      "lighting.ifl"};
}

void LoadEffectResources(cResourceManager& resources) {
    const char* explosions[EXPLOSION_TEXTURE_COUNT] = {"explosiv.ifl", "explosiva.ifl",
                                                       "explosivb.ifl"};
    // Only the first index is stored; the other kinds are reached by counting up from it, so no
    // other texture may be loaded in between.
    for (int kind = 0; kind < EXPLOSION_TEXTURE_COUNT; ++kind) {
        int index = Load(resources, explosions[kind], 33);
        if (kind == 0)
            g_ExplosionTexture = index;
    }
    g_ParticleTexture = Load(resources, "part.png", 10000);
    g_FlameTexture = Load(resources, "flame.png", 10000);
    g_FireTexture = Load(resources, "fire.ifl", 33);
    if (g_FireTexture >= 0)
        cResourceManager::Textures[g_FireTexture]->SetWrap(-1, GL_CLAMP);
    g_ShieldModel = resources.FindModel("shield.3ds");
    g_LightningTexture = Load(resources, "lighting.ifl", 30);
}
