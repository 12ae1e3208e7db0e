#pragma once

#include "game/objects/GameObject.h"

class cRacket;

// A machine-gun or flame-thrower bullet.
class cBullet : public cGameObject {
public:
    explicit cBullet(cRacket* owner = nullptr);

    void Collide(cGameObject* other) override;
    // Ends the bullet past its range above the bat.
    void Update(float now) override;

    cRacket* ownerBat = nullptr;
    float rangeFactor = 0.0f; // cosine of the firing angle
    float sine = 1.0f;        // sine of the firing angle
    bool live = true;
};
