#pragma once

#include "game/objects/GameObject.h"

class cRacket;

// The S300 missile: a guided one flies at its target, an unguided one
// explodes on the first brick.
class cS300 : public cGameObject {
public:
    cGameObject* target = nullptr;
    cRacket* ownerBat = nullptr;
};
