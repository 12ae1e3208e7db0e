#pragma once

class cModel;

// The textures and the model the visual effects draw with, loaded once at
// start-up as global texture-table entries.  -1 (or null) when missing.
constexpr int EXPLOSION_TEXTURE_COUNT = 3;
// Table index of the first explosion texture; the three kinds follow it.
extern int g_ExplosionTexture;
extern int g_ParticleTexture;
extern int g_FlameTexture;
extern int g_FireTexture;
extern int g_LightningTexture;
extern cModel* g_ShieldModel;
