#pragma once

#include "game/objects/GameObject.h"

class cRacket;

// A prize capsule: falls under the level's gravity and is caught by a bat or
// lost below the bats.
class cPrize : public cGameObject {
public:
    explicit cPrize(int kind);

    // Creates a capsule of the kind falling from (x, y); null, with nothing
    // left behind, when the capsule model is not loaded.
    static cPrize* Spawn(float x, float y, int kind, float vx, float vy, float vz);

    void Update(float now) override;
    // Hands the prize to the bat's player when the bat catches the capsule.
    bool IsCaughtBy(cRacket* bat);

    int prizeKind;
};

// The internal name of a prize kind (also its capsule material).
const char* GetPrizeName(int kind);
// The text shown when a prize of the kind takes effect.
const char* GetPrizeDisplayName(int kind);
