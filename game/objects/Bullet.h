#pragma once

#include "game/objects/GameObject.h"

class cRacket;

// A machine-gun or flame-thrower bullet.
class cBullet : public cGameObject {
public:
    cRacket* ownerBat = nullptr;
};
