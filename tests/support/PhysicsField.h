#pragma once

// The play field as the level loader leaves it, for tests and benchmarks of
// the physics: field size, camera distance, the four walls (appended to the
// simulator's statics left, right, bottom, top and kept in g_Game.walls as
// left, right, top, bottom) and the gravity source.  The destructor deletes
// every body and clears the game's references to them.
#include <functional>
#include <memory>
#include <vector>

#include "game/control/Game.h"
#include "game/objects/Ball.h"
#include "game/objects/GameObject.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"
#include "game/physics/Simulator.h"
#include "render/Model.h"

// A model instance built in memory, without a file or a GL context: each
// mesh is the eight corners of a box.
class cStubModel {
public:
    // A box of the given full extents centred on (cx, cy, cz).
    void AddBoxMesh(float width, float height, float depth, float cx = 0.0f, float cy = 0.0f,
                    float cz = 0.0f) {
        std::vector<float> v;
        for (int corner = 0; corner < 8; ++corner) {
            v.push_back(cx + ((corner & 1) ? width : -width) / 2.0f);
            v.push_back(cy + ((corner & 2) ? height : -height) / 2.0f);
            v.push_back(cz + ((corner & 4) ? depth : -depth) / 2.0f);
        }
        vertices.push_back(v);
        // The model frees its mesh array; as an instance (shared) it leaves
        // the vertices, which stay ours.
        delete[] model.meshes;
        model.meshes = new cMesh[vertices.size()];
        for (size_t i = 0; i < vertices.size(); ++i) {
            model.meshes[i].vertexCount = static_cast<int>(vertices[i].size() / 3);
            model.meshes[i].vertices = vertices[i].data();
        }
        model.meshCount = static_cast<int>(vertices.size());
        model.shared = true;
    }

    cModel model;

private:
    std::vector<std::vector<float>> vertices;
};

// A play-field object of any kind that only records what happens to it.  Not
// for kinds whose own fields the simulator reads (balls and bats).
class cStubObject : public cGameObject {
public:
    explicit cStubObject(int objectKind) { kind = objectKind; }
    void Collide(cGameObject* other) override {
        collisions.push_back(other);
        if (onCollide) {
            onCollide(other);
        }
    }
    void Kill() override {
        ++kills;
        cGameObject::Kill();
    }

    std::vector<cGameObject*> collisions;
    int kills = 0;
    std::function<void(cGameObject*)> onCollide;
};

class cPhysicsField {
public:
    static constexpr float kBottomLine = -42.5f;

    explicit cPhysicsField(bool withWalls = true) {
        Clear();
        g_Game.fieldWidth = 62.0f;
        g_Game.fieldHeight = 52.0f;
        g_Game.engine.cameraPos[2] = -95.0f;
        g_Game.batTurning = false;
        g_Game.leftButtonDown = false;
        sim().time = 0.0f;
        sim().lastPurge = 0.0f;
        if (withWalls) {
            AddWalls();
        }
    }
    ~cPhysicsField() {
        Clear();
        BallList.clear();
        g_Game.bats[0] = nullptr;
        g_Game.bats[1] = nullptr;
    }

    cPhysicsField(const cPhysicsField&) = delete;
    cPhysicsField& operator=(const cPhysicsField&) = delete;

    static cSimulator& sim() { return g_Game.simulator; }

    void AddWalls() {
        const float w = g_Game.fieldWidth / 2.0f;
        cPhisicObject* left = AddWall(WALL_LEFT, 1.0f, 0.0f, -w);
        cPhisicObject* right = AddWall(WALL_RIGHT, -1.0f, 0.0f, w);
        cPhisicObject* bottom = AddWall(WALL_BOTTOM, 0.0f, 1.0f, kBottomLine);
        cPhisicObject* top = AddWall(WALL_TOP, 0.0f, -1.0f, g_Game.fieldHeight / 2.0f);
        g_Game.walls[0] = left;
        g_Game.walls[1] = right;
        g_Game.walls[2] = top;
        g_Game.walls[3] = bottom;
    }

    // The reflector prize's floor, one unit above the bottom line.
    cPhisicObject* AddFloorWall() {
        g_Game.floorWall = AddWall(WALL_REFLECTOR, 0.0f, 1.0f, kBottomLine + 1.0f);
        return g_Game.floorWall;
    }

    // The level's gravity source far below the field.
    cPhisicObject* AddGravitySource() {
        cPhisicObject* source = new cPhisicObject(nullptr, 1);
        source->position[0] = 0.0f;
        source->position[1] = -1000.0f;
        source->position[2] = 5.0f;
        source->mass = 200000.0f;
        sim().AddGravitator(source);
        return source;
    }

    // A body of the given shape in the moving or the static list.
    static cPhisicObject* AddBody(bool moving, int shape, float size0, float size1, float x,
                                  float y, float vx = 0.0f, float vy = 0.0f,
                                  cGameObject* owner = nullptr, unsigned flags = 0) {
        cPhisicObject* body = new cPhisicObject(nullptr, 0);
        body->shape.type = shape;
        body->shape.size[0] = size0;
        body->shape.size[1] = size1;
        body->shape.size[2] = size1;
        body->position[0] = x;
        body->position[1] = y;
        body->velocity[0] = vx;
        body->velocity[1] = vy;
        body->flags = flags;
        body->owner = owner;
        if (owner != nullptr) {
            owner->body = body;
        }
        (moving ? sim().movers : sim().statics).push_back(body);
        return body;
    }

    static cPhisicObject* AddBall(float x, float y, float vx, float vy, float radius = 0.5f,
                                  cGameObject* owner = nullptr) {
        return AddBody(true, SHAPE_CIRCLE, radius, 0.0f, x, y, vx, vy, owner, BF_CONSTANT_SPEED);
    }

    // A ball object with its body as the game gives it one (a constant-speed
    // circle of radius 0.5 and mass 500 in the moving list), without a model.
    cBall* AddBallObject(float x, float y, float vx, float vy, cRacket* bat = nullptr) {
        cBall* ball = new cBall(bat);
        objects.emplace_back(ball);
        AddBall(x, y, vx, vy, 0.5f, ball)->mass = 500.0f;
        return ball;
    }

    // Player 1's bat: a static box 3.9 by 1.3 on the front row.
    cRacket* AddBat(float x = 0.0f, float y = -39.5f) {
        cRacket* bat = new cRacket(&g_Game.players[0]);
        objects.emplace_back(bat);
        AddBody(false, SHAPE_BOX, 3.9f, 1.3f, x, y, 0.0f, 0.0f, bat)->mass = 2000.0f;
        g_Game.bats[0] = bat;
        return bat;
    }

    // Objects made by the helpers above; deleted with the field.
    std::vector<std::unique_ptr<cGameObject>> objects;

private:
    static cPhisicObject* AddWall(int id, float nx, float ny, float offset) {
        cPhisicObject* wall = new cPhisicObject(nullptr, id);
        wall->shape.type = SHAPE_WALL;
        wall->shape.size[0] = nx;
        wall->shape.size[1] = ny;
        wall->shape.size[2] = 0.0f;
        wall->shape.size[3] = offset;
        wall->flags = BF_IMMOVABLE;
        sim().statics.push_back(wall);
        return wall;
    }

    static void Clear() {
        sim().Free();
        sim().time = -1.0f;
        sim().lastPurge = -1.0f;
        sim().runState = cSimulator::RS_IDLE;
        for (cPhisicObject*& wall : g_Game.walls) {
            wall = nullptr;
        }
        g_Game.floorWall = nullptr;
    }
};
