#pragma once

#include <vector>

#include "app/TimedCall.h"
#include "game/objects/GameObject.h"

class cParticle;
class cRacket;

// A ball.  Its body is a constant-speed circle; the ball itself speeds up in
// steps, keeps inside the field and carries the states that prizes switch
// (size, shield, crazy model, drunk sway, explosive, blinking).
class cBall : public cGameObject {
public:
    explicit cBall(cRacket* bat);

    void Kill() override;
    // Hands a contact to the touched object, which applies the rules.
    void Collide(cGameObject* other) override;
    void Update(float now) override;

    // The sway of a drunk ball, every non-event frame.
    void UpdateDrunk(float now);
    // Safety net behind the side and top walls.
    void ReflectAtBounds();
    // 0 normal, 1 bigger, 2 smaller.
    void SetSize(int newSize);
    void SetShield(bool on);
    void SetCrazy(bool on);
    void SetDrunk(bool on);
    void SetExplosive(bool on);
    // Two more balls fly off to either side of this one.
    void SplitTriple();
    void ToggleVisible();
    // The ball went through the bottom of the field.
    void Lost();

    cRacket* ownerBat;
    bool shielded = false; // passes through bricks
    float lastSpeedUp = 0.0f;
    float holdTime = -1.0f; // when the magnet caught the ball; -1 not held
    float holdOffset[3] = {0.0f, 0.0f, 0.0f};
    int size = 2;
    bool crazy = false; // wall and shape contacts deflect at random
    float drunkTime = -1.0f;
    float swayDirection = 1.0f;
    float swayOffset = 0.0f;
    cParticle* drunkTrail = nullptr;
    TimedCallHandle blinkCall;
    bool explosive = false;
};

// The live balls in creation order.
extern std::vector<cBall*> BallList;

// A new ball of the bat (which may be null) added to the game at the position
// with the velocity; null, with nothing left behind, when the ball model is
// not loaded.
cBall* CreateBall(cRacket* bat, const float* position, const float* velocity);
