#pragma once

#include "render/Effect.h"

class cModel;

// A turning shield: either a billboard of the lightning texture, or a
// half-transparent instance of the shield model turning about Y at 50 degrees
// per second.
class cShield : public cEffect {
public:
    explicit cShield(bool billboard);
    ~cShield() override;

    using cEffect::SetPosition;
    // Billboard: stored 2 units higher.  Model: moves the model instance and
    // the model's attached effect.
    void SetPosition(const float* v) override;
    // The stored scale is half the given one (the billboard's half size).
    void SetScale(const float* v) override;
    void GetScale(float* out) const override;
    void Start() override;
    void Render(unsigned ms) override;
    void Release() override;

    // Advances the turn or the texture animation.
    void Animate(unsigned ms);
    void Draw(unsigned ms);

    float angle = 0.0f; // degrees
    cTexture texture;
    bool billboard;
    cModel* model = nullptr; // own instance in model mode

    // The camera's axes, copied every frame.
    static float billboardRight[3];
    static float billboardUp[3];
};
