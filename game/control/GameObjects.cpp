// Object creation and the game's list of play-field objects.
#include "app/Log.h"
#include "game/control/Game.h"
#include "game/objects/Ball.h"
#include "game/objects/Brick.h"
#include "game/objects/Bullet.h"
#include "game/objects/GameObject.h"
#include "game/objects/S300.h"
#include "game/physics/PhisicObject.h"
#include "render/Effect.h"
#include "render/Model.h"

namespace {

struct ModelEntry {
    int index;
    const char* file;
};

// The indices have gaps (4 to 9, 30, 34 to 49), so ModelFile searches for the index instead of
// using it as a subscript.
const ModelEntry kModelTable[] = {
    {0, "ball.3ds"},           {1, "box.3ds"},       {2, "racket.3ds"},
    {3, "s300.3ds"},           {10, "rob_001c.3ds"}, {11, "rob_002b.3ds"},
    {12, "rob_003a.3ds"},      {13, "cylinder.3ds"}, {14, "pyramid.3ds"},
    {15, "half_cylinder.3ds"}, {16, "bomb.3ds"},     {17, "clasprize.3ds"},
    {18, "double.3ds"},        {19, "explos.3ds"},   {20, "frame.3ds"},
    {21, "question.3ds"},      {22, "key.3ds"},      {23, "magnetto.3ds"},
    {24, "portal.3ds"},        {25, "boss00.3ds"},   {26, "boss01.3ds"},
    {27, "boss02.3ds"},        {28, "boss03.3ds"},   {29, "boss04.3ds"},
    {31, "boss06.3ds"},        {32, "boss07.3ds"},   {33, "boss08.3ds"},
    {50, "rect.3ds"},          {51, "right.3ds"},    {52, "rotor.3ds"},
};

const char* ModelFile(int index) {
    for (const ModelEntry& entry : kModelTable) {
        if (entry.index == index) {
            return entry.file;
        }
    }
    return nullptr;
}

} // namespace

cModel* cGame::GetModel(int index) {
    const char* file = ModelFile(index);
    return file != nullptr ? resources.FindModel(file) : nullptr;
}

// A negative modelIndex asks for an object without a model. On false nothing has been created or
// linked, so the object still belongs to the caller; on true it is in the objects list, and
// RemoveDeadObjects or ResetLevel deletes it.
bool cGame::AddObject(cGameObject* object, int modelIndex, int bodyId, int shape, unsigned flags,
                      float x, float y, float z, float vx, float vy, float vz, float mass,
                      bool moving, cEffect* effect) {
    const float position[3] = {x, y, z};
    cModel* instance = nullptr;
    if (modelIndex >= 0) {
        cModel* resource = GetModel(modelIndex);
        if (resource == nullptr) {
            g_Log.Print("GAME: AddObject: model %i is not loaded - failed\n", modelIndex);
            return false;
        }
        // Each object gets an instance of its own, because position, angles and attached effect
        // are set per object and must not change the shared resource.
        instance = new cModel;
        instance->CloneFrom(resource);
        SetModelPosition(instance, position);
    }

    cPhisicObject* body = new cPhisicObject(instance, bodyId);
    if (instance != nullptr) {
        // A model of several meshes is fitted by the box of the whole model, a single mesh by the
        // model itself.
        if (instance->meshCount > 1) {
            FitShapeToModelBox(instance, body, shape);
        } else {
            FitShapeToModel(instance, body, shape);
        }
    } else {
        // With no model to measure, the body falls back to a circle of size 1; bullets, which have
        // no model, end up here.
        body->shape.type = SHAPE_CIRCLE;
        body->shape.size[0] = 1.0f;
    }
    // The bat's size is fixed and replaces the fitted one, so this has to come after the fitting
    // above.
    if (object->kind == OK_RACKET) {
        body->shape.size[0] = 3.9f;
        body->shape.size[1] = 1.3f;
    }

    // Or-ed in, so that flags the body already carries survive.
    body->flags |= flags;
    body->position[0] = x;
    body->position[1] = y;
    body->position[2] = z;
    body->velocity[0] = vx;
    body->velocity[1] = vy;
    body->velocity[2] = vz;
    body->mass = mass;
    body->model = instance;
    // Body and object point at each other from here on; contact code can get from a body to its
    // object and the rules from an object to its body.
    body->owner = object;
    object->model = instance;
    object->body = body;

    (moving ? simulator.movers : simulator.statics).push_back(body);
    objects.push_back(object);

    if (instance != nullptr) {
        if (effect != nullptr) {
            instance->attachedEffect = effect;
        }
        engine.AddModel(instance);
        // SetSize waits until the ball has its model and body and the model is with the engine.
        if (object->kind == OK_BALL) {
            static_cast<cBall*>(object)->SetSize(0);
        }
    }
    return true;
}

bool cGame::AddObjectAt(cGameObject* object, int modelIndex, int bodyId, int shape, unsigned flags,
                        const float* position, const float* velocity, float mass, bool moving,
                        cEffect* effect) {
    return AddObject(object, modelIndex, bodyId, shape, flags, position[0], position[1],
                     position[2], velocity[0], velocity[1], velocity[2], mass, moving, effect);
}

// Objects are only marked dead during play and deleted here, so pointers to them stay valid until
// this call. ForgetPurgedObjects runs first, while the dead objects still exist.
void cGame::RemoveDeadObjects() {
    ForgetPurgedObjects();
    for (auto it = objects.begin(); it != objects.end();) {
        if ((*it)->dead) {
            // The brick lists must not keep the address of a deleted brick: a
            // later object could be given the same address and pass for it.
            if ((*it)->kind == OK_BRICK) {
                cBrick* brick = static_cast<cBrick*>(*it);
                damagedBricks.remove(brick);
                brickChain.remove(brick);
            }
            delete *it;
            // erase returns the next element, so the iterator is advanced by hand only when
            // nothing was removed.
            it = objects.erase(it);
        } else {
            ++it;
        }
    }
}

// Compares addresses and never reads through the argument, so a pointer to an already deleted
// brick may be passed; it is simply not found and the answer is false.
bool cGame::IsBrickAlive(const cBrick* brick) {
    if (brick == nullptr) {
        return false;
    }
    for (const cGameObject* object : objects) {
        if (object == brick) {
            return !object->dead;
        }
    }
    return false;
}

// Yields 12 floats per bullet: two segments of two points that meet at the bullet's centre, front
// half first. DrawBullets relies on this order for its colours.
std::vector<float> cGame::GetBulletLines() const {
    std::vector<float> lines;
    for (const cGameObject* object : objects) {
        const cPhisicObject* b = object->body;
        if (object->kind != OK_BULLET || b == nullptr || b->dead ||
            (b->flags & BF_NO_BULLET_DRAW) != 0) {
            continue;
        }
        const cBullet* bullet = static_cast<const cBullet*>(object);
        const float a = bullet->rangeFactor;
        const float s = bullet->sine;
        const float x = b->position[0];
        const float y = b->position[1];
        const float z = b->position[2];
        // The trail reaches 4 units each way. A bullet at (10, 5) with sine 0 and rangeFactor 1
        // runs from (10, 9) through (10, 5) to (10, 1).
        const float points[12] = {x - 4.0f * s, y + 4.0f * a, z, x, y, z, x, y, z,
                                  x + 4.0f * s, y - 4.0f * a, z};
        lines.insert(lines.end(), points, points + 12);
    }
    return lines;
}
