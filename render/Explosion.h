#pragma once

#include "render/Effect.h"

// An animated billboard that plays one of the explosion textures once and
// then finishes.
class cExplosion : public cEffect {
public:
    explicit cExplosion(int kind);
    ~cExplosion() override;

    // The stored scale is half the given one: it is the billboard's half size.
    void SetScale(const float* v) override;
    void GetScale(float* out) const override;
    void Start() override;
    void Render(unsigned ms) override;
    void Release() override;

    // Advances the animation and binds its frame; stops the effect once the
    // animation has played through.
    void Animate(unsigned ms);
    void Draw() const;

    cTexture texture;
    int kind;

    // The camera's axes, copied every frame.
    static float billboardRight[3];
    static float billboardUp[3];
};

// An explosion at the position: kind 3 is a short burst of sparks (the size
// is not used, no sound); every other kind an explosion billboard of that
// size with the sound "sound030".  The effect goes onto the game engine's
// effect list.
void CreateExplosion(int kind, const float* position, float size);
