#pragma once

#include "game/objects/GameObject.h"

// A ball.
class cBall : public cGameObject {
public:
    // The sway of a drunk ball, every non-event frame.
    void UpdateDrunk(float now);
};
