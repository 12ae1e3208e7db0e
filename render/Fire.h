#pragma once

#include "render/Effect.h"

// A flame: two crossed quads of the looping fire texture, turned by its own
// angles.
class cFire : public cEffect {
public:
    cFire() = default;
    ~cFire() override;

    void Start() override;
    void Render(unsigned ms) override;
    void Release() override;
    void SetAngles(float* x, float* y, float* z);
    void SetAngles(const float* v);
    void GetAngles(float* out) const;

    void Animate(unsigned ms);
    void Draw() const;

    float angles[3] = {0.0f, 0.0f, 0.0f}; // degrees: about Y, about X, about Z
    cTexture texture;
    bool lit = true; // drawn only while set
};
