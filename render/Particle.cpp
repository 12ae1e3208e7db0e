#include "render/Particle.h"

#include "platform/Random.h"
#include "render/EffectTextures.h"

float cParticle::billboardRight[3] = {0.0f, 0.0f, 0.0f};
float cParticle::billboardUp[3] = {0.0f, 0.0f, 0.0f};

namespace {

// Particles launched per millisecond when not all are launched at once.
constexpr float kEmissionPerMs = 0.15f;

} // namespace

cParticle::~cParticle() {
    Release();
}

void cParticle::Stop() {
    stop = true;
}

void cParticle::Start() {}

void cParticle::Create(int n) {
    count = n > 0 ? n : 0;
    positions.assign(count * 3, 0.0f);
    velocities.assign(count * 3, 0.0f);
    ages.assign(count, -1);
    CopyEffectTexture(texture, g_ParticleTexture);
}

void cParticle::Render(unsigned ms) {
    if (finished || hidden)
        return;
    Advance(ms);
    Draw(ms);
}

void cParticle::Advance(unsigned ms) {
    quads.clear();
    if (emitAll)
        budget = static_cast<float>(count);
    else
        budget += kEmissionPerMs * static_cast<float>(ms);
    // Cleared again below as soon as one live particle is drawn.
    if (stop)
        finished = true;

    const int step = static_cast<int>(ms);
    // Ages, life and the frame time are whole milliseconds; their ratios are
    // fractions of the life and must not be taken in integers.
    const float lifeMs = static_cast<float>(life);
    for (int i = 0; i < count; ++i) {
        float* p = &positions[i * 3];
        float* v = &velocities[i * 3];
        int& age = ages[i];
        if (age == 0 && !stop) {
            // Launched: it was given its slot in the previous frame.
            p[0] = position[0];
            p[1] = position[1];
            p[2] = position[2];
            if (firstEmission && spread != 0.0f) {
                for (int axis = 0; axis < 3; ++axis) {
                    velocityMin[axis] = -spread / 2.0f;
                    velocityRange[axis] = spread;
                }
                firstEmission = false;
            }
            for (int axis = 0; axis < 3; ++axis)
                v[axis] = static_cast<float>(GameRand() % 1000) / 1000.0f * velocityRange[axis] +
                          velocityMin[axis];
            age += step;
        } else if (age > 0) {
            if (life <= 0) {
                // Without a life time a particle has nothing to show.
                age = -1;
                continue;
            }
            const float f = static_cast<float>(age) / lifeMs;
            cParticleQuad quad;
            quad.position[0] = p[0];
            quad.position[1] = p[1];
            quad.position[2] = p[2];
            quad.halfSize = scale[0] + f * sizeGrowth;
            for (int c = 0; c < 3; ++c)
                quad.color[c] = startColor[c] + f * colorChange[c];
            quad.color[3] = 1.0f - f;
            quads.push_back(quad);

            const float k = static_cast<float>(step) / lifeMs;
            for (int axis = 0; axis < 3; ++axis) {
                v[axis] += k * acceleration[axis];
                p[axis] += k * v[axis];
            }
            if (stop)
                finished = false;
            age += step;
            if (age > life)
                age = -1;
        } else if (age == -1 && budget > 0.0f) {
            age = 0;
            budget -= 1.0f;
        }
    }
}

void cParticle::Release() {
    texture.Free();
    positions.clear();
    velocities.clear();
    ages.clear();
    quads.clear();
    count = 0;
}
