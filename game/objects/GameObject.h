#pragma once

class cPhisicObject;
class cModel;

// Kinds of play-field objects.
enum ObjectKind : int {
    OK_BRICK = 1,
    OK_RACKET = 2,
    OK_BALL = 3,
    OK_BULLET = 4,
    OK_PRIZE = 5,
    OK_S300 = 6,
    OK_MONSTER0 = 7,
    OK_MONSTER1 = 8,
    OK_MONSTER2 = 9,
    OK_ROCKET = 11,
    OK_BOMB = 12,
    OK_FLAMER = 13,
    OK_SHOT = 14,
    OK_BOSS = 20,
    OK_TELEPORT = 50,
    OK_GRAVITATOR = 51,
};

// Base of every play-field object.  Removal is deferred: Kill marks the
// object dead and the game's periodic sweep deletes it.
class cGameObject {
public:
    virtual ~cGameObject() = default;
    virtual void Kill() { dead = true; }
    virtual void Collide(cGameObject* /*other*/) {}
    virtual void Update(float /*now*/) {}

    bool active = false;
    int kind = 0;
    cPhisicObject* body = nullptr;
    cModel* model = nullptr;
    bool dead = false;
};

// Timed calls aimed at a game object are dropped once it is dead.
inline bool IsTimedCallTargetDead(const cGameObject* object) {
    return object->dead;
}
