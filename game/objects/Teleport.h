#pragma once

#include "game/objects/GameObject.h"

class cBall;
class cShield;

// A portal: a ball that touches it comes out of the partner portal after a
// short hold under a beam between the two.
class cTeleport : public cGameObject {
public:
    cTeleport();
    void Collide(cGameObject* other) override;
    // Ends the hold of a teleported ball and the beam.
    void Release(cBall* ball, cShield* beam);

    cTeleport* partner = nullptr;
};

// The direction from q to p in degrees; +-90 when they are (nearly) above
// each other.
float AngleTo(const float* p, const float* q);
