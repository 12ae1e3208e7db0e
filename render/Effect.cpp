/*
 * Holds what the visual effects share: position, rotation, scale and the finished flag, with
 * helpers for texture copies and quads that face the viewer. Start clears the flag; Stop and
 * Release set it, and here they free nothing.
 */
#include "render/Effect.h"

#include "game/control/Game.h"
#include "render/Explosion.h"
#include "render/Particle.h"
#include "render/ResourceManager.h"
#include "render/Shield.h"

#include <cstring>

cEffect::~cEffect() {
    g_Game.timedCalls.RemoveOwner(this);
}

void cEffect::SetPosition(float* x, float* y, float* z) {
    position[0] = *x;
    position[1] = *y;
    position[2] = *z;
}

void cEffect::SetPosition(const float* v) {
    // The size is that of the member array, so v must point to at least three floats.
    std::memcpy(position, v, sizeof position);
}

void cEffect::GetPosition(float* out) const {
    std::memcpy(out, position, sizeof position);
}

void cEffect::SetRotation(float* x, float* y, float* z) {
    rotation[0] = *x;
    rotation[1] = *y;
    rotation[2] = *z;
}

void cEffect::SetRotation(const float* v) {
    std::memcpy(rotation, v, sizeof rotation);
}

void cEffect::GetRotation(float* out) const {
    std::memcpy(out, rotation, sizeof rotation);
}

void cEffect::SetScale(const float* v) {
    std::memcpy(scale, v, sizeof scale);
}

void cEffect::GetScale(float* out) const {
    std::memcpy(out, scale, sizeof scale);
}

void cEffect::Stop() {
    finished = true;
}

void cEffect::Start() {
    finished = false;
}

void cEffect::Release() {
    finished = true;
}

bool cEffect::IsFinished() const {
    return finished;
}

void CopyEffectTexture(cTexture& copy, int index) {
    // Emptied before the index is checked, so a bad index or a null entry leaves nothing of the
    // old texture.
    copy.Free();
    if (index < 0 || index >= static_cast<int>(cResourceManager::Textures.size()))
        return;
    const cTexture* source = cResourceManager::Textures[index];
    if (!source)
        return;
    // The GL names still belong to the table entry, so the copy can draw only as long as that
    // texture exists.
    copy.names = source->names;
    copy.fileName = source->fileName;
    copy.shared = true;
    copy.frames = source->frames;
    copy.width = source->width;
    copy.height = source->height;
    copy.components = source->components;
    copy.mipmapped = source->mipmapped;
    copy.alphaTest = source->alphaTest;
    // The copy starts at the source's present frame and time, and counts on its own from there.
    copy.frame = source->frame;
    copy.frameTime = source->frameTime;
    copy.timer = source->timer;
    copy.running = source->frames > 1;
    copy.update = true;
    copy.advanceOnce = false;
}

// With right (1, 0, 0), up (0, 1, 0), half 2 and centre (5, 5, 0) the corners are (3, 3), (7, 3),
// (7, 7) and (3, 7) at z 0, counter-clockwise from the lower left.
void BillboardCorners(const float right[3], const float up[3], const float half[3],
                      const float centre[3], float corners[4][3]) {
    for (int i = 0; i < 3; ++i) {
        corners[0][i] = (-right[i] - up[i]) * half[i] + centre[i];
        corners[1][i] = (right[i] - up[i]) * half[i] + centre[i];
        corners[2][i] = (right[i] + up[i]) * half[i] + centre[i];
        corners[3][i] = (up[i] - right[i]) * half[i] + centre[i];
    }
}

// Each class has its own static pair of axes. A new class that faces the viewer this way must join
// both lists, or its axes will not follow the camera.
void SetBillboardAxes(const float right[3], const float up[3]) {
    for (float* axis :
         {cExplosion::billboardRight, cParticle::billboardRight, cShield::billboardRight})
        std::memcpy(axis, right, 3 * sizeof(float));
    for (float* axis : {cExplosion::billboardUp, cParticle::billboardUp, cShield::billboardUp})
        std::memcpy(axis, up, 3 * sizeof(float));
}
