/*
 * Plays an explosion as a billboard animation, or as a burst of sparks for kind 3. CreateExplosion
 * sets an effect up and hands it to the engine's effect list; for a billboard, each Render then
 * binds the current frame, draws it, and marks the effect stopped once the texture has run out.
 */
#include "render/Explosion.h"

#include "app/Timer.h"
#include "game/control/Game.h"
#include "render/EffectTextures.h"
#include "render/Particle.h"

#include <cstring>

float cExplosion::billboardRight[3] = {0.0f, 0.0f, 0.0f};
float cExplosion::billboardUp[3] = {0.0f, 0.0f, 0.0f};

cExplosion::cExplosion(int explosionKind) : kind(explosionKind) {
    // Nothing is drawn until Start has given the object a texture, because Render returns early on
    // a finished effect.
    finished = true;
}

cExplosion::~cExplosion() {
    Release();
}

void cExplosion::SetScale(const float* v) {
    for (int i = 0; i < 3; ++i)
        scale[i] = v[i] * 0.5f;
}

void cExplosion::GetScale(float* out) const {
    for (int i = 0; i < 3; ++i)
        out[i] = scale[i] * 2.0f;
}

void cExplosion::Start() {
    int variant = kind >= 0 && kind < EXPLOSION_TEXTURE_COUNT ? kind : 0;
    // A missing texture set stays -1: adding the variant would turn -1 and variant 2 into 1, the
    // number of some other texture.
    CopyEffectTexture(texture, g_ExplosionTexture < 0 ? -1 : g_ExplosionTexture + variant);
    texture.loop = false;
    finished = false;
}

void cExplosion::Render(unsigned ms) {
    if (finished || hidden)
        return;
    Animate(ms);
    Draw();
}

void cExplosion::Animate(unsigned ms) {
    texture.Bind(ms);
    if (!texture.running)
        Stop();
}

void cExplosion::Release() {
    texture.Free();
    std::memset(billboardRight, 0, sizeof billboardRight);
    std::memset(billboardUp, 0, sizeof billboardUp);
    finished = true;
}

void CreateExplosion(int kind, const float* position, float size) {
    if (kind == 3) {
        cParticle* sparks = new cParticle;
        sparks->Create(100);
        sparks->life = 600;
        const float sparkScale[3] = {0.3f, 1.0f, 1.0f};
        sparks->SetScale(sparkScale);
        sparks->sizeGrowth = 0.0f;
        sparks->spread = 10.0f;
        const float yellow[3] = {1.0f, 1.0f, 0.0f};
        // The change is added to the start colour: (1, 1, 0) plus (0, -1, 0) ends at (1, 0, 0),
        // red.
        const float toRed[3] = {0.0f, -1.0f, 0.0f};
        std::memcpy(sparks->startColor, yellow, sizeof yellow);
        std::memcpy(sparks->colorChange, toRed, sizeof toRed);
        sparks->SetPosition(position);
        g_Game.engine.AddEffect(sparks);
        g_Game.timedCalls.AddCall0(g_Timer.GetTime() + 0.1f, sparks, &cParticle::Stop);
        return;
    }
    cExplosion* explosion = new cExplosion(kind);
    explosion->Start();
    const float sizes[3] = {size, size, size};
    explosion->SetScale(sizes);
    explosion->SetPosition(position);
    g_Game.engine.AddEffect(explosion);
    g_Game.sound.PlaySound("sound030", false);
}
