#pragma once

#include <string>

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

// Number of game objects constructed and not yet destroyed.
extern int GameObjectCount;

// Base of every play-field object.  Removal is deferred: Kill marks the
// object, its body and its model dead, and the game's periodic sweep deletes
// the object (the simulator and the engine delete the other two).
class cGameObject {
public:
    cGameObject();
    virtual ~cGameObject();

    cGameObject(const cGameObject&) = delete;
    cGameObject& operator=(const cGameObject&) = delete;

    // Releases the body and the model and drops the object's timed calls.
    virtual void Kill();
    // A contact; other is null for a wall.
    virtual void Collide(cGameObject* other);
    virtual void Update(float now);

    // Turns the model to the direction of flight.
    void FaceVelocity();

    bool active = false;
    int kind = 0;
    cPhisicObject* body = nullptr;
    cModel* model = nullptr;
    bool dead = false;
};

// The object's kind, -1 for no object (a wall).
inline int KindOf(const cGameObject* object) {
    return object != nullptr ? object->kind : -1;
}

// True for the robots and the boss; false for no object.
inline bool IsMonsterKind(const cGameObject* object) {
    return object != nullptr && (object->kind == OK_MONSTER0 || object->kind == OK_MONSTER1 ||
                                 object->kind == OK_MONSTER2 || object->kind == OK_BOSS);
}

// Timed calls aimed at a game object are dropped once it is dead.
inline bool IsTimedCallTargetDead(const cGameObject* object) {
    return object->dead;
}

// Distance of two points in the field's plane (z left out).
float PlaneDistance(const float* a, const float* b);
// Marks a model instance dead; its attached effect is stopped and unhooked.
void ReleaseModel(cModel* model);
// A new instance of a loaded model at the position, turning, queued for
// drawing; null when the resource is null.
cModel* CloneModelAt(const cModel* resource, const float* position);
// Every material group of the model's first mesh takes the named material.
void SetFirstMeshMaterial(cModel* model, const std::string& material);
// Plays a sample once.
void PlayGameSound(const char* id);
