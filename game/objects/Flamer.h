#pragma once

#include "app/TimedCall.h"
#include "game/objects/GameObject.h"

class cParticle;

// A bat's flame thrower: burns while fire is held, emitting short-range
// flame bullets, until its volume is used up.
class cFlamer : public cGameObject {
public:
    explicit cFlamer(int playerId);

    void Kill() override;
    // Uses up the volume while burning and shows what is left on the HUD.
    void Update(float now) override;
    // Follows the bat.
    void SetPosition(const float* position);
    // Turns the flame with the bat.
    void Aim(float angle);
    // Burns while fire is held.
    void Start();
    void Stop();
    // One flame bullet.
    void EmitFlame();

    float volume;
    int player;
    cParticle* flame = nullptr;
    float burnStart = -1.0f;
    TimedCallHandle emitCall;
};
