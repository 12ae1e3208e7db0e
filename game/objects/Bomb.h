#pragma once

#include "game/objects/GameObject.h"

// A falling bomb of a brick, the boss or the bombardment prize.
class cBomb : public cGameObject {
public:
    explicit cBomb(cGameObject* bombOwner = nullptr);

    void Collide(cGameObject* other) override;
    void Update(float now) override;

    cGameObject* owner = nullptr; // may be null
};

// A bomb owned by the object, falling from (x, y, z).
void CreateBomb(cGameObject* owner, float x, float y, float z);
