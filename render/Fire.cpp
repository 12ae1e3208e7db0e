/*
 * Runs a looping flame: Start sets up the texture from the shared fire texture, and Render passes
 * the milliseconds to it before drawing.
 */
#include "render/Fire.h"

#include "render/EffectTextures.h"

#include <cstring>

cFire::~cFire() {
    Release();
}

void cFire::Start() {
    CopyEffectTexture(texture, g_FireTexture);
    texture.loop = true;
    finished = false;
}

void cFire::Render(unsigned ms) {
    if (finished || hidden || !lit)
        return;
    Animate(ms);
    Draw();
}

void cFire::Animate(unsigned ms) {
    texture.Bind(ms);
}

void cFire::Release() {
    texture.Free();
}

void cFire::SetAngles(float* x, float* y, float* z) {
    angles[0] = *x;
    angles[1] = *y;
    angles[2] = *z;
}

// Reads three floats from v, in the order about Y, about X, about Z.
void cFire::SetAngles(const float* v) {
    std::memcpy(angles, v, sizeof angles);
}

void cFire::GetAngles(float* out) const {
    std::memcpy(out, angles, sizeof angles);
}
