#pragma once

#include "game/objects/GameObject.h"

// Common base of the robots.
class cMonster : public cGameObject {
public:
    int score = 0; // points the killing player gets
};
