#pragma once

#include <string>

#include "game/objects/GameObject.h"

class cRacket;

// What a hit does to a brick and what its destruction leaves (cBrick::type).
enum BrickType : int {
    BT_SIMPLE = 1,       // one hit
    BT_DOUBLE = 2,       // multi-hit: the type counts down the hits left
    BT_TRIPLE = 3,       // multi-hit
    BT_SOLID = 4,        // indestructible
    BT_BOMB = 5,         // leaves a bomb for the last player's bat
    BT_EXPLOSIVE = 6,    // sets off the explosion chain
    BT_TOP_ONLY = 7,     // breaks only when hit from above
    BT_BALL = 8,         // leaves a new ball for the last player's bat
    BT_MYSTERY = 9,      // the question-mark brick
    BT_INERT = 10,       // hits do nothing
    BT_BALL_SOURCE = 11, // every hit sends out a new ball; never breaks
    BT_SPINNING = 12,    // indestructible
};

// The kind a level record gives a brick (cBrick::brickKind).  A brick starts
// as the type of the same number, except the chameleon.
enum BrickKind : int {
    BK_SIMPLE = 1,
    BK_DOUBLE = 2,
    BK_TRIPLE = 3,
    BK_SOLID = 4,
    BK_BOMB = 5,
    BK_EXPLOSIVE = 6,
    BK_TOP_ONLY = 7,
    BK_BALL = 8,
    BK_MYSTERY = 9,
    BK_CHAMELEON = 10, // switches between BT_SIMPLE and BT_SOLID
    BK_BALL_SOURCE = 11,
    BK_SPINNING = 12,
};

// A brick of the play field.  Its type decides what a hit does (one-hit,
// multi-hit, indestructible, bomb, explosive, ball-making, top-only, mystery)
// and what its destruction leaves behind.
class cBrick : public cGameObject {
public:
    cBrick();
    ~cBrick() override;

    void Kill() override;
    void Collide(cGameObject* other) override;
    void Update(float now) override;

    // One hit by a ball, bullet, bomb or S300 missile.
    void TakeHit(cGameObject* hitter);
    void SetTexture(int number);
    // Shows the damage of multi-hit and chameleon bricks.
    void UpdateTexture();
    // The position in per cent of the field.
    void GetFieldPosition(float& px, float& py) const;
    // Overlays of the brick's type (or the key), after the body exists.
    void CreateBody();
    void SetLockModel();
    void RemoveLock();
    void ReleaseOverlays();

    std::string textureName;
    // The number given to SetTexture, whatever name it made; a save keeps it.
    int textureNumber = 0;
    int type = 0;
    int brickKind = 0;
    int scoreValue = 0;
    int prize = -1; // a PrizeKind, -1 none
    float nextSwitch = -1.0f;
    bool counts = true;
    float lastHitVelocity[3] = {0.0f, 0.0f, 0.0f};
    int lastPlayer = 0;
    cModel* overlays[3] = {nullptr, nullptr, nullptr};
    float lastUpdate = -1.0f;
    cModel* lockModel = nullptr;
    bool debris = true;
    bool spinning = false;
};

// Bricks still to be destroyed for the level end.
extern int BricksLeft;

// Whether a brick of the kind has to be destroyed to end the level.
bool CountsTowardLevelEnd(int brickKind);

// The bat of player 1 or 2; null for any other value.
cRacket* GetBatOfPlayer(int player);
// The bat a ball, bullet, S300 missile or bomb belongs to; null when it has
// none (also for a bomb whose owner is not a bat).
cRacket* GetHitterBat(const cGameObject* hitter);
