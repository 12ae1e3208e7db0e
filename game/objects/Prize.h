#pragma once

#include "game/objects/GameObject.h"

class cRacket;

// Kinds of prize a capsule carries, named after their capsule materials.
enum PrizeKind : int {
    PK_SLOW = 0,
    PK_MAGNET = 1,
    PK_TRIPLE = 2,
    PK_ZOOM = 3,
    PK_GUN = 4,
    PK_HOMING = 5,
    PK_ROCKET = 6,
    PK_SHIELD = 7,
    PK_BIGBALL = 8,
    PK_POINTS = 9,
    PK_LIFE = 10,
    PK_FLASH = 11,
    PK_MONMANY = 12,
    PK_BRICK = 13,
    PK_EXBALL = 14,
    PK_WALL = 15,
    PK_FLAME = 16,
    PK_FOLLOW = 17,
    PK_MORTAR = 18, // the last of the good kinds
    PK_FAST = 50,   // the first of the bad kinds
    PK_ATTACK = 51,
    PK_SMALL = 52,
    PK_REPAIR = 53,
    PK_BOMB = 54,
    PK_CRAZY = 55,
    PK_INVISIB = 56,
    PK_WINK = 57,
    PK_UNSTAB = 58,
    PK_ZIGZAG = 59,
    PK_NEXT = 100,   // catching it wins the level
    PK_RANDOM = 200, // takes effect as a kind drawn when it is caught
    PK_KEY = 300,    // unlocks every locked brick
};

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
