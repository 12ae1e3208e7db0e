#pragma once

#include "app/TimedCall.h"
#include "game/objects/GameObject.h"

class cBrick;
class cRacket;

// Common base of the robots: the score a robot is worth, its first course
// after leaving the hatch, its death by contact and the game's robot counts.
class cMonster : public cGameObject {
public:
    cMonster();
    void Kill() override;
    void Collide(cGameObject* other) override;
    void Update(float now) override;
    // The course a robot takes once it is out of the hatch.
    virtual void NewCourse();
    virtual void Destroy();

    int score = 0; // points the killing player gets
    float spawnTime;
};

// Brings a brick back to the spot of a destroyed one.
class cMonster0 : public cMonster {
public:
    cMonster0();
    void Kill() override;
    void Update(float now) override;
    void NewCourse() override;

    float target[3] = {0.0f, 0.0f, 0.0f};
    cBrick* carried = nullptr;
    float lowerTime = -1.0f;
    bool backAtHatch = false;

private:
    void HeadHome();
};

// Flies to damaged bricks and repairs them hit point by hit point.
class cMonster1 : public cMonster {
public:
    cMonster1();
    void Kill() override;
    void Update(float now) override;

    cBrick* targetBrick = nullptr;
    int state = 0; // 0 looking for work, 1 repairing, 2 flying to the brick
    float repairTime = -1.0f;
};

// Wanders downward dropping stars; drops gifts or fires rockets on request.
class cMonster2 : public cMonster {
public:
    cMonster2();
    void Kill() override;
    void Update(float now) override;
    void NewCourse() override;
    void DropStar();
    void DropGift();
    void StartAttack(float start);
    void StartChase(cRacket* bat, float start);
    void FireRocket(cRacket* bat);

    TimedCallHandle giftCall;
    TimedCallHandle chaseCall;
};

// A rocket (kind 11) fired from below the shooter's model at the bat, with a
// smoke trail and a flame trail when asked; null when it cannot be made.
cGameObject* LaunchRocketAtBat(const cGameObject& shooter, cRacket& bat, bool withTrail,
                               bool withFlameTrail);
