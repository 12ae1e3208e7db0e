#pragma once

#include "game/objects/GameObject.h"

class cFire;
class cPhisicObject;
class cRacket;

// The S300 missile: a seeker homes in on its robot or boss after a short
// straight flight; an unguided one flies straight, blasting the bricks it
// meets, until it leaves the field.
class cS300 : public cGameObject {
public:
    explicit cS300(cRacket* owner = nullptr);

    void Kill() override;
    void Collide(cGameObject* other) override;
    void Update(float now) override;
    // A missile standing still (mounted on the bat) trails behind its nose.
    void PlaceTrailAtRest();

    float launchTime = -1.0f;
    cGameObject* target = nullptr;
    cRacket* ownerBat = nullptr;
    cFire* trail = nullptr;
    float steerTime = -1.0f;
    // The target was purged from the object list before the missile noticed
    // its death; the missile then acts as for a dead target.
    bool targetLost = false;
};

// A started flame trail, scaled (0.5, 2.0, 0.5), on the engine's effect
// list, parked far outside the field until its carrier places it.
cFire* MakeFlameTrail();
// Puts the trail behind the body along its flight: the body position minus
// the unit velocity times the length of the trail's scale, turned to the
// model angle; z is the body's.
void PlaceTrailBehind(cFire* trail, const cPhisicObject* body, float modelAngle);
// The end of a missile's flight: its flame trail stops and is let go, and it
// explodes with the size where its body is.
void BurnOut(cGameObject* missile, cFire*& trail, float explosionSize);
// Drops every pointer that S300 missiles and bats hold to an object that is
// about to be deleted; the game calls it before it deletes its dead objects.
void ForgetPurgedObjects();
