#pragma once

#include "game/objects/GameObject.h"

class cRacket;

// A ball.
class cBall : public cGameObject {
public:
    // The sway of a drunk ball, every non-event frame.
    void UpdateDrunk(float now);
    // The ball went through the bottom of the field.
    void Lost();

    cRacket* ownerBat = nullptr;
    bool shielded = false; // passes through bricks
    bool crazy = false;    // wall and shape contacts deflect at random
};
