#pragma once

#include "game/objects/GameObject.h"

class cEffect;
class cFire;
class cUser;

// A rocket of a robot or the boss, flying at a player's bat.
class cRocketSS : public cGameObject {
public:
    cRocketSS(int targetPlayer, bool withTrail);

    void Kill() override;
    void Update(float now) override;

    int targetPlayer = 1;
    cFire* trail = nullptr;
};

// A rocket aimed at the bat of the player (kind 11) with the body flags,
// flying from the position with the velocity, the particle trail as its
// attached effect and, when asked, a flame trail of its own; null when it
// cannot be made (no player, or the rocket model is not loaded).
cGameObject* CreateRocketSS(cUser* player, const float* position, const float* velocity,
                            unsigned flags, cEffect* trail, bool withFlameTrail = false);
