#pragma once

#include "render/Effect.h"

#include <vector>

// One particle as drawn in a frame: a billboard of that half size and colour.
struct cParticleQuad {
    float position[3];
    float halfSize;
    float color[4];
};

// A particle system: billboards launched from the effect's position, moving
// with their own velocity and the system's acceleration, changing colour,
// transparency and size over their life.  After Stop no particle is launched
// and the system finishes when the last one has died.
class cParticle : public cEffect {
public:
    cParticle() = default;
    ~cParticle() override;

    // Ends the emission; the system finishes once its particles are gone.
    void Stop() override;
    void Start() override;
    void Render(unsigned ms) override;
    void Release() override;
    // n particles, all free, with the particle texture.
    void Create(int n);

    // One frame of emission, motion and ageing; fills `quads` with the
    // particles to draw this frame.
    void Advance(unsigned ms);
    void Draw(unsigned ms);

    int count = 0;
    std::vector<float> positions;  // 3 per particle
    std::vector<float> velocities; // 3 per particle: distance per life time
    std::vector<int> ages;         // ms; -1 = free, 0 = launches next frame
    cTexture texture;
    bool stop = false;
    float budget = 0.0f; // particles that may still be launched
    bool emitAll = false;
    bool firstEmission = true;
    int life = 0; // ms
    float spread = 0.0f;
    float velocityMin[3] = {0.0f, 0.0f, 0.0f};
    float velocityRange[3] = {0.0f, 0.0f, 0.0f};
    float acceleration[3] = {0.0f, 0.0f, 0.0f};
    float startColor[3] = {0.0f, 0.0f, 0.0f};
    float colorChange[3] = {0.0f, 0.0f, 0.0f}; // over the whole life
    float sizeGrowth = 0.0f;                   // over the whole life
    std::vector<cParticleQuad> quads;          // the frame's particles

    // The camera's axes, copied every frame.
    static float billboardRight[3];
    static float billboardUp[3];
};
