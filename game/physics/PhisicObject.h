#pragma once

#include "game/physics/Shape.h"

class cGameObject;
class cModel;

// Bits of cPhisicObject::flags.
enum BodyFlags : unsigned int {
    BF_GRAVITATION = 1,     // pulled by the registered gravitators
    BF_IMMOVABLE = 2,       // not integrated, never the tested side of a pair
    BF_CONSTANT_SPEED = 4,  // gravitation and circle exchange keep the speed
    BF_NO_COLLISION = 8,    // never tested, its contacts never answered
    BF_NO_BULLET_DRAW = 16, // skipped by the bullet overlay; the simulator ignores it
};

// Ids of the field's wall bodies.
enum WallId {
    WALL_BOTTOM = 10000,
    WALL_TOP = 10001,
    WALL_REFLECTOR = 20000,
    WALL_LEFT = 100000,
    WALL_RIGHT = 100001,
};

// Number of bodies alive.
extern int BodyCount;

// A body of the flat play-field world: position and velocity in the x-y
// plane (z is carried along for drawing), a collision shape, flags and the
// bookkeeping of one pending contact.
class cPhisicObject {
public:
    cPhisicObject(cModel* model, int id);
    virtual ~cPhisicObject();

    cPhisicObject(const cPhisicObject&) = delete;
    cPhisicObject& operator=(const cPhisicObject&) = delete;

    // Forgets the pending contact; its partner becomes prevPartner.
    void ClearHit();
    // Tells the owner about the pending contact (the partner's owner is null
    // for walls).
    void NotifyOwners();

    bool dead = false;
    cGameObject* owner = nullptr;
    cModel* model = nullptr;
    cModel* attachedModel = nullptr;
    int id = 0;
    cPhisicObject* prevPartner = nullptr;
    cPhisicObject* partner = nullptr;
    float mass = 10.0f;
    float velocity[3] = {0.0f, 0.0f, 0.0f};
    float position[3] = {0.0f, 0.0f, 0.0f};
    cShape shape;
    unsigned int flags = 0;
    float hitTime = -1.0f;
    float hitNormal[3] = {0.0f, 0.0f, 0.0f};
};

// Fit the body's shape to the model's first mesh (a model without meshes
// gives a small circle, one with several meshes is left alone).  False only
// for a null model or body.
bool FitShapeToModel(const cModel* model, cPhisicObject* body, int wanted);
// Fit the body's shape to the bounds of all meshes of the model (circle or
// box only).  False only for a null model or body.
bool FitShapeToModelBox(const cModel* model, cPhisicObject* body, int wanted);

// Place a body; its attached model (and that model's effect) follows, the
// body's own model does not.
void SetBodyPosition(cPhisicObject* body, const float* position);
void SetBodyPositionXYZ(cPhisicObject* body, float x, float y, float z);
// Place a model instance and its attached effect.
void SetModelPosition(cModel* model, const float* position);

// t = -0.5 (p.u + q.w); true when t > 0.
bool RayParameter(const float* p, const float* u, const float* q, const float* w, float& t);
