#pragma once

#include "game/objects/GameObject.h"

class cRacket;

// A cannon shot: flies in an arc from the bat to a spot of the field and
// destroys the bricks around the spot where it comes down.
class cShot : public cGameObject {
public:
    explicit cShot(cRacket* owner);

    void Kill() override;
    void Update(float now) override;
    // Takes off from the bat toward the landing band.
    void Init();

    cRacket* ownerBat;
    float start[3] = {0.0f, 0.0f, 0.0f};
    float target[3] = {0.0f, 0.0f, 0.0f};
    float startTime = -1.0f; // -1 while not flying
};
