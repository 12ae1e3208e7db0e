#pragma once

#include <string>

#include "game/objects/GameObject.h"

class cRacket;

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
    int prize = -1; // 300 is the key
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

// The bat of player 1 or 2; null for any other value.
cRacket* GetBatOfPlayer(int player);
// The bat a ball, bullet, S300 missile or bomb belongs to; null when it has
// none (also for a bomb whose owner is not a bat).
cRacket* GetHitterBat(const cGameObject* hitter);
