#pragma once

#include "app/TimedCall.h"
#include "game/objects/FSM.h"
#include "game/objects/Monster.h"

class cBall;
class cShield;

// The largest life, damage or points a boss file or a save gives a boss: far
// beyond any real boss's, and small enough that a level's totals fit an int.
constexpr int BOSS_VALUE_MAX = 1000000;

enum BossState { BS_GOING = 0, BS_DOWN = 1, BS_UP = 2, BS_PARABOLA = 3 };

// A boss: a large robot that roams the upper field, dives at the first
// player's bat, swoops along a parabola near the side walls and attacks with
// rockets, bullets, bombs, bad prizes and a ball-grabbing beam.  Its tuning
// comes from "boss%i.set" in the data directory; many values are given per
// difficulty.
//
// The boss is one object: the object list, the simulator, the timed calls and
// the stopwatch owner all see the same address, so nothing can reach a part of
// a boss that has been deleted.  Its state machine is a member.
class cBoss : public cMonster {
public:
    cBoss();
    ~cBoss() override;

    // Ends the death sequence: the monster kill, and the level is won once the
    // last boss is gone.
    void Kill() override;
    void Collide(cGameObject* other) override;
    // A seeker missile reached the boss.
    void Destroy() override;

    // Reads "boss%i.set" of the data directory; false when it cannot.
    bool LoadSettings(int bossId);
    // The first course once the boss is placed: roaming, downward.
    void StartGoing();
    // One step of the state machine, then the boss's own event-frame work.
    void StepStateMachine(float dt);
    void Execute(float dt);

    // Per-frame motion while the boss has life left.
    void FaceRacket();
    void UpdateParabola();

    // Conditions and actions of the transition table.
    bool IsDiveDue();
    bool IsParabolaDue();
    bool IsDiveOver();
    bool IsBackUp();
    bool IsParabolaOver();
    void StartDown();
    void StartUp();
    void StartGoingUp();

    // Attacks, all aimed at the first player's bat.
    void FireRocket();
    void FireBullet();
    void DropBomb();
    void DropPrize();
    // The live ball at or above the roaming floor nearest to the boss; null
    // when there is none.
    cBall* FindTeleportBall();
    void Teleport(cBall* ball);
    void EndTeleport(cBall* ball, cShield* beam);

    void TakeDamage(int amount);
    bool IsDying() const { return deathTimer != -1; }

    // Half the width and the height size of the body's shape; -1 for shapes
    // without them.
    float HalfWidth() const;
    float HeightSize() const;

    cFSM<cBoss> machine;

    int number = 0;
    int life = 0;
    int damageSincePrize = 0;
    int decedLifePrize = 0;
    int decLifeS300 = 0;
    int decLifeBullet = 0;
    int decLifeBall = 0;
    int moneyS300 = 0;
    int moneyBullet = 0;
    int moneyBall = 0;
    float velGoing[3] = {0.0f, 0.0f, 0.0f};
    int diveTimer = -1;
    float deltaTimeDown[3] = {0.0f, 0.0f, 0.0f};
    int parabolaTimer = -1;
    float deltaTimeParabolaDown[3] = {0.0f, 0.0f, 0.0f};
    float parabolaBound = 0.1f;
    float parabolaCoefficient = 0.0f;
    float velParabolaGoing[3] = {0.0f, 0.0f, 0.0f};
    float parabolaStart[3] = {0.0f, 0.0f, 0.0f};
    float lowPoint = 0.0f;
    float parabolaStartTime = -1.0f;
    float diveFloor = 0.0f;
    float velDown[3] = {0.0f, 0.0f, 0.0f};
    float yBound[3] = {0.0f, 0.0f, 0.0f};
    int s300Timer = -1;
    float deltaTimeS300[3] = {0.0f, 0.0f, 0.0f};
    int bulletTimer = -1;
    float deltaTimeBullet[3] = {0.0f, 0.0f, 0.0f};
    int bombTimer = -1;
    float deltaTimeBomb[3] = {0.0f, 0.0f, 0.0f};
    int prizeTimer = -1;
    float deltaTimePrize[3] = {0.0f, 0.0f, 0.0f};
    int teleportTimer = -1;
    float timeTeleport[3] = {0.0f, 0.0f, 0.0f};
    float timeTeleportDuration = -1.0f;
    int deathTimer = -1;
    int deathExplosions = 0;

    // The ball the beam holds and the beam, until the teleport ends.
    cBall* heldBall = nullptr;
    cShield* beam = nullptr;
    TimedCallHandle teleportCall;

private:
    // The difficulty as an index of the per-difficulty values.
    static int Difficulty();
    void KeepInField();
    void UpdateDeath();
    // Ends a running teleport at once (the boss dies or goes).
    void ReleaseHeldBall();
    void RestartAnimation();
};
