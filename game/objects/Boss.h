#pragma once

#include "game/objects/GameObject.h"

// A boss: a large robot that attacks the first player's bat.
class cBoss : public cGameObject {
public:
    // Per-frame motion while the boss has life left.
    void FaceRacket();
    void UpdateParabola();
    // Reads "boss%i.set" of the data directory; false when it cannot.
    bool LoadSettings(int bossId);
    void StartGoing();
    // One step of the boss's state machine and its actions.
    void StepStateMachine(float dt);

    int number = 0; // of its "boss%i.set"
    int life = 0;
};
