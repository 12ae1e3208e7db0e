#pragma once

#include "game/objects/GameObject.h"

class cBall;
class cUser;

// A player's bat.
class cRacket : public cGameObject {
public:
    // Per-frame motion, called by the frame tick in this order.
    void Move(float now);
    void Rotate(float now);
    void RotateBack(float now);
    void UpdateHitVibration(float now);
    void UpdateDrunk(float now);
    void UpdateFollow();

    // Overlays drawn by the engine while a level is played.
    void DrawHeldBallAimLines();
    void DrawTargetLines();

    // Keeps a ball on the bat's top face until it is released.
    void HoldBall(cBall* ball);

    cUser* player = nullptr;
    bool magnet = false;
    bool topContact = false; // a ball touches the top face (set by the overlap test)
    float drunkStart = -1.0f;
};
