#pragma once

#include "game/objects/GameObject.h"

// A boss: a large robot that attacks the first player's bat.
class cBoss : public cGameObject {
public:
    // Per-frame motion while the boss has life left.
    void FaceRacket();
    void UpdateParabola();

    int life = 0;
};
