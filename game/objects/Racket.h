#pragma once

#include "game/objects/GameObject.h"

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
};
