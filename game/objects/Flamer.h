#pragma once

#include "game/objects/GameObject.h"

// A bat's flame thrower.
class cFlamer : public cGameObject {
public:
    // Follows the bat.
    void SetPosition(const float* position);
    // Turns the flame with the bat.
    void Aim(float angle);
    // Burns while fire is held.
    void Start();
    void Stop();
};
