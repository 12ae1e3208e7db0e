#pragma once

#include "game/objects/GameObject.h"

// A static field object that turns the course of balls within its radius
// away from its centre, keeping their speed.  The simulator never tests a
// pair with it: it acts from its Update on event frames.
class cGravitator : public cGameObject {
public:
    cGravitator();
    void Update(float now) override;

    float radius;
    float power;
    bool engaged = false;          // some ball was in range at the last update
    cModel* effectModel = nullptr; // shown while a ball is in range
};
