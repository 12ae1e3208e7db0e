// Answers to contacts that need no ball or bat: momentum exchange, walls,
// shapes, and the bat's bounce direction rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Vector.h"
#include "game/control/GameConstants.h"
#include "support/PhysicsField.h"

namespace {

TEST(ResponseTest, CirclesExchangeMomentum) {
    struct Case {
        std::string name;
        unsigned flags;
        float xvx, pvx;
    };
    // X at (10, 0) onto a resting P of equal mass in line: V1 = 0, V2 = 10,
    // s = |vX| since P rests: X gets -0.5 * 10 * 10, P 10 + 0.5 * 10 * 10.
    for (const Case& c : {Case{"Plain", 0u, -50.0f, 60.0f},
                          Case{"ConstantSpeed", BF_CONSTANT_SPEED, -10.0f, 0.0f}}) {
        cPhysicsField field(false);
        cStubObject owner(OK_BRICK);
        cPhisicObject* x = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0, 0, 10, 0, &owner, c.flags);
        cPhisicObject* p =
            field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0.9f, 0, 0, 0, nullptr, c.flags);
        x->partner = p;
        p->partner = x;
        field.sim().Respond(x);
        EXPECT_FLOAT_EQ(x->velocity[0], c.xvx) << c.name;
        EXPECT_FLOAT_EQ(p->velocity[0], c.pvx) << c.name;
        EXPECT_EQ(x->velocity[1], 0.0f) << c.name;
        ASSERT_EQ(owner.collisions.size(), 1u) << c.name;
        EXPECT_EQ(owner.collisions[0], nullptr) << c.name;
        EXPECT_EQ(x->prevPartner, p) << c.name;
        EXPECT_EQ(p->prevPartner, x) << c.name;
        EXPECT_EQ(x->partner, nullptr) << c.name;
        x->owner = nullptr;
    }
}

// Bombs and S300 missiles meet circles without any exchange; a robot is told
// about the contact only after the exchange.
TEST(ResponseTest, CirclePairsWithoutExchange) {
    struct Case {
        int kindX, kindP;
        bool exchanged;
        size_t xCollides;
    };
    for (const Case& c : {Case{OK_BOMB, OK_MONSTER1, false, 1}, Case{OK_BRICK, OK_S300, false, 1},
                          Case{OK_MONSTER1, OK_BULLET, true, 1}, Case{OK_BOSS, -1, true, 1}}) {
        cPhysicsField field(false);
        cStubObject ox(c.kindX);
        cStubObject op(c.kindP);
        cPhisicObject* x = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0, 0, 10, 0, &ox);
        cPhisicObject* p =
            field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0.9f, 0, 0, 0, c.kindP < 0 ? nullptr : &op);
        x->partner = p;
        field.sim().Respond(x);
        EXPECT_EQ(x->velocity[0] != 10.0f, c.exchanged) << c.kindX << "/" << c.kindP;
        EXPECT_EQ(ox.collisions.size(), c.xCollides) << c.kindX << "/" << c.kindP;
        EXPECT_EQ(x->partner, nullptr);
        x->owner = nullptr;
        p->owner = nullptr;
    }
}

// Walls: shots die, everything else but a ball reflects silently by the
// wall's side; the circle may meet the same wall again at once.
TEST(ResponseTest, WallsReflectOrKill) {
    struct Case {
        int kind;
        int wall; // index into g_Game.walls
        float vx, vy;
        bool killed;
        float outVx, outVy;
    };
    for (const Case& c :
         {Case{OK_BULLET, 2, 0, 5, true, 0, 5}, Case{OK_BOMB, 3, 0, -5, true, 0, -5},
          Case{OK_S300, 0, -5, 0, true, -5, 0}, Case{OK_MONSTER1, 0, -3, -4, false, 3, -4},
          Case{OK_PRIZE, 1, 3, 4, false, -3, 4}, Case{OK_MONSTER2, 2, 3, 4, false, 3, -4},
          Case{-1, 3, 3, -4, false, 3, 4}}) {
        cPhysicsField field;
        cStubObject owner(c.kind);
        cPhisicObject* body = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0, 0, c.vx, c.vy,
                                            c.kind < 0 ? nullptr : &owner);
        cPhisicObject* wall = g_Game.walls[c.wall];
        body->partner = wall;
        field.sim().Respond(body);
        EXPECT_EQ(owner.kills, c.killed ? 1 : 0) << c.kind;
        EXPECT_FLOAT_EQ(body->velocity[0], c.outVx) << c.kind;
        EXPECT_FLOAT_EQ(body->velocity[1], c.outVy) << c.kind;
        EXPECT_EQ(body->partner, nullptr);
        EXPECT_EQ(body->prevPartner, nullptr);
        EXPECT_EQ(wall->prevPartner, nullptr);
        EXPECT_TRUE(owner.collisions.empty()) << "walls call no Collide";
        body->owner = nullptr;
    }
}

// A shape reflects d about the recorded normal (d' pointing out of the
// shape), at the speed from before the contact.
TEST(ResponseTest, ShapesReflectAboutTheNormal) {
    struct Case {
        int kind;
        float vx, vy, nx, ny;
        float outVx, outVy;
    };
    const float k = 0.70710677f;
    for (const Case& c : {Case{-1, 3, -4, 0, 1, 3, 4}, Case{OK_MONSTER1, 3, -4, -1, 0, -3, -4},
                          Case{OK_BULLET, 0, -5, k, k, 5, 0},
                          // Moving away from the face already: the reflection points in and is
                          // turned around as a whole.
                          Case{-1, 3, 4, 0, 1, -3, 4}}) {
        cPhysicsField field(false);
        cStubObject owner(c.kind);
        cStubObject brickOwner(OK_BRICK);
        cPhisicObject* body = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0, 1.4f, c.vx, c.vy,
                                            c.kind < 0 ? nullptr : &owner);
        cPhisicObject* brick = field.AddBody(false, SHAPE_BOX, 2, 1, 0, 0, 0, 0, &brickOwner);
        body->partner = brick;
        body->hitNormal[0] = c.nx;
        body->hitNormal[1] = c.ny;
        field.sim().Respond(body);
        EXPECT_NEAR(body->velocity[0], c.outVx, 1e-5f) << c.kind;
        EXPECT_NEAR(body->velocity[1], c.outVy, 1e-5f) << c.kind;
        EXPECT_EQ(body->prevPartner, brick);
        EXPECT_EQ(brick->prevPartner, nullptr) << "the brick had no partner of its own";
        if (c.kind >= 0) {
            ASSERT_EQ(owner.collisions.size(), 1u);
            EXPECT_EQ(owner.collisions[0], &brickOwner);
        }
        body->owner = nullptr;
        brick->owner = nullptr;
    }
}

// Bombs pass through shapes (their damage is done in Collide); an S300 with
// a target bounces, one without passes.
TEST(ResponseTest, BombsAndUnguidedMissilesPassShapes) {
    cPhysicsField field(false);
    cStubObject bomb(OK_BOMB);
    cPhisicObject* body = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0, 1.4f, 0, -5, &bomb);
    cPhisicObject* brick = field.AddBody(false, SHAPE_BOX, 2, 1, 0, 0);
    body->partner = brick;
    body->hitNormal[1] = 1.0f;
    field.sim().Respond(body);
    EXPECT_EQ(body->velocity[1], -5.0f);
    EXPECT_EQ(body->partner, nullptr);
    EXPECT_EQ(bomb.collisions.size(), 1u);
    body->owner = nullptr;
}

// Where a ball meets the bat decides where it goes: from a focus below the
// middle of the top face, or at the edge angle near either end.
TEST(ResponseTest, BatBounceDirectionAlongTheBat) {
    struct Case {
        float offset; // fraction of the half width, ball on the top face
        float dx, dy;
    };
    const float w = 3.9f;
    const float h = 1.3f;
    const float edgeX = std::cos(ra);
    const float edgeY = std::sin(ra);
    auto fromFocus = [&](float offset, float depth, bool x) {
        const float px = offset * w;
        const float py = 0.5f + depth; // ball centre 0.5 above the top face
        const float len = std::sqrt(px * px + py * py);
        return x ? px / len : py / len;
    };
    for (const Case& c :
         {Case{0.0f, 0.0f, 1.0f}, Case{0.95f, edgeX, edgeY}, Case{-0.95f, -edgeX, edgeY},
          Case{0.05f, fromFocus(0.05f, rr1, true), fromFocus(0.05f, rr1, false)},
          Case{0.5f, fromFocus(0.5f, rr2, true), fromFocus(0.5f, rr2, false)},
          Case{-0.5f, -fromFocus(0.5f, rr2, true), fromFocus(0.5f, rr2, false)},
          Case{1.5f, edgeX, edgeY}}) {
        cPhisicObject bat(nullptr, 0);
        bat.shape.type = SHAPE_BOX;
        bat.shape.size[0] = w;
        bat.shape.size[1] = h;
        bat.position[0] = 2.0f;
        bat.position[1] = -39.5f;
        cPhisicObject ball(nullptr, 1);
        ball.position[0] = 2.0f + c.offset * w;
        ball.position[1] = -39.5f + h + 0.5f;
        float d[3] = {0.0f, 0.0f, 0.0f};
        g_Game.simulator.RacketBounceDirection(&bat, &ball, d);
        EXPECT_NEAR(d[0], c.dx, 1e-5f) << c.offset;
        EXPECT_NEAR(d[1], c.dy, 1e-5f) << c.offset;
        EXPECT_NEAR(Vec3Length(d), 1.0f, 1e-6f);
    }
    EXPECT_NEAR(std::cos(ra), 0.344f, 1e-3f);
    EXPECT_NEAR(std::sin(ra), 0.939f, 1e-3f);
}

// The rk1/rk2/rr1/rr2 constants move the borders between the three rules.
TEST(ResponseTest, BatBounceConstantsMoveTheRules) {
    cPhisicObject bat(nullptr, 0);
    bat.shape.type = SHAPE_BOX;
    bat.shape.size[0] = 4.0f;
    bat.shape.size[1] = 1.0f;
    cPhisicObject ball(nullptr, 1);
    ball.position[0] = 1.0f; // a quarter of the half width
    ball.position[1] = 1.0f;
    float d[3];

    rk1 = 0.3f;
    rr1 = 1.0f; // focus at y 0
    g_Game.simulator.RacketBounceDirection(&bat, &ball, d);
    EXPECT_NEAR(d[0], std::sqrt(0.5f), 1e-6f) << "inner focus";

    rk1 = 0.1f;
    rk2 = 0.8f;
    g_Game.simulator.RacketBounceDirection(&bat, &ball, d);
    EXPECT_NEAR(d[0], std::cos(ra), 1e-6f) << "edge angle";

    rk2 = 0.1f;
    rr2 = 0.0f; // focus at y 1, level with the ball
    g_Game.simulator.RacketBounceDirection(&bat, &ball, d);
    EXPECT_NEAR(d[0], 1.0f, 1e-6f) << "middle focus";
}

TEST(ResponseTest, UnknownShapePairsAreLeftUntouched) {
    cPhysicsField field(false);
    cPhisicObject* box = field.AddBody(true, SHAPE_BOX, 1, 1, 0, 0, 1, 0);
    cPhisicObject* other = field.AddBody(false, SHAPE_BOX, 1, 1, 0.5f, 0);
    box->partner = other;
    box->hitTime = 0.0f;
    field.sim().Respond(box);
    EXPECT_EQ(box->partner, other);
    EXPECT_EQ(box->velocity[0], 1.0f);
}

} // namespace
