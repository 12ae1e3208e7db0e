/*
 * Checks what game objects have in common: the global count of living objects, what Kill releases,
 * the test for monster kinds and the turning of a model to its flight. Balls and bricks from the
 * fixture stand in for objects in general. Kill only marks an object, its body and its models as
 * dead, so the tests can go on reading them afterwards.
 */
#include "game/objects/GameObject.h"

#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "game/physics/PhisicObject.h"
#include "render/Effect.h"
#include "render/Model.h"
#include "render/Particle.h"
#include "render/Shield.h"

namespace objects_test {
namespace {

class GameObjectTest : public ObjectsTest {};

// Receives a timed call without being a game object, to show that killing the ball leaves other
// receivers' calls alone.
class cTarget {
public:
    void Fire() { ++fired; }
    int fired = 0;
};

TEST_F(GameObjectTest, EveryConstructionCountsAndEveryDestructionUncounts) {
    // Counts are compared with this start value, so objects that already exist do not matter.
    const int before = GameObjectCount;
    cGameObject* a = new cPrize(1);
    cGameObject* b = new cBrick;
    cGameObject* c = new cRacket(nullptr);
    EXPECT_EQ(GameObjectCount, before + 3);
    delete b;
    EXPECT_EQ(GameObjectCount, before + 2);
    delete a;
    delete c;
    EXPECT_EQ(GameObjectCount, before);
}

TEST_F(GameObjectTest, KillReleasesBodyModelAttachedModelAndTimedCalls) {
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 10.0f, nullptr);
    ASSERT_NE(ball, nullptr);
    // Kill clears the ball's own pointers, so the body and model are remembered here to check
    // their state afterwards.
    cPhisicObject* body = ball->body;
    cModel* model = ball->model;
    cShield* glow = new cShield(false);
    glow->Start();
    g_Game.engine.AddEffect(glow);
    model->attachedEffect = glow;
    cModel* attached = new cModel;
    g_Game.engine.AddModel(attached);
    body->attachedModel = attached;
    g_Game.timedCalls.AddCycleCall0<cBall>(2.0f, 1.0f, -1.0f, ball, &cBall::ToggleVisible);
    cTarget other;
    g_Game.timedCalls.AddCall0<cTarget>(2.0f, &other, &cTarget::Fire);

    cGameObject* base = ball;
    base->Kill();

    EXPECT_TRUE(ball->dead);
    EXPECT_EQ(ball->body, nullptr);
    EXPECT_EQ(ball->model, nullptr);
    EXPECT_TRUE(body->dead);
    EXPECT_EQ(body->owner, nullptr);
    EXPECT_EQ(body->model, nullptr);
    EXPECT_EQ(body->attachedModel, nullptr);
    EXPECT_TRUE(attached->dead);
    EXPECT_TRUE(model->dead);
    EXPECT_EQ(model->attachedEffect, nullptr);
    EXPECT_TRUE(glow->IsFinished());
    EXPECT_EQ(g_Game.timedCalls.GetCount(), 1u); // only the other object's call is left
    // A second base Kill finds nothing to release.
    ball->cGameObject::Kill();
    // The qualified call skips the ball's own Kill and runs the base version with body and model
    // already null.
    EXPECT_TRUE(ball->dead);
}

TEST_F(GameObjectTest, KillThroughTheBaseRunsTheBricksOwnKill) {
    cBrick* brick = AddBrick(1, 0.0f, 10.0f);
    AddBrick(1, 10.0f, 10.0f);
    ASSERT_EQ(BricksLeft, 2);
    static_cast<cGameObject*>(brick)->Kill();
    // Kill has to be virtual: the base version alone would leave the count at 2.
    EXPECT_EQ(BricksLeft, 1);
    brick->Kill(); // killing a dead brick again must not count it twice
    EXPECT_EQ(BricksLeft, 1);
}

TEST_F(GameObjectTest, IsMonsterKindHoldsForRobotsAndTheBossOnly) {
    EXPECT_FALSE(IsMonsterKind(nullptr));
    const struct {
        int kind;
        bool monster;
    } cases[] = {{OK_BRICK, false},   {OK_RACKET, false},   {OK_BALL, false},
                 {OK_BULLET, false},  {OK_S300, false},     {OK_MONSTER0, true},
                 {OK_MONSTER1, true}, {OK_MONSTER2, true},  {OK_ROCKET, false},
                 {OK_BOSS, true},     {OK_TELEPORT, false}, {OK_GRAVITATOR, false}};
    for (const auto& c : cases) {
        cStubObject object(c.kind);
        EXPECT_EQ(IsMonsterKind(&object), c.monster) << "kind " << c.kind;
    }
}

TEST_F(GameObjectTest, FaceVelocityTurnsTheModelToTheFlight) {
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 1.0f, nullptr);
    ASSERT_NE(ball, nullptr);
    const struct {
        float vx, vy;
        // Zero points up and right turns are negative: flying right gives -90, and (3, 3) gives
        // -45.
        float angleZ;
    } cases[] = {
        {0.0f, 5.0f, 0.0f},     {5.0f, 0.0f, -90.0f},  {-5.0f, 0.0f, 90.0f},
        {0.0f, -5.0f, -180.0f}, {0.0f, 0.0f, -180.0f}, // at rest: the last direction stays
        {3.0f, 3.0f, -45.0f},
    };
    for (const auto& c : cases) {
        ball->body->velocity[0] = c.vx;
        ball->body->velocity[1] = c.vy;
        // Set to a value other than zero so that the reset by FaceVelocity shows.
        ball->model->angleY = 7.0f;
        ball->FaceVelocity();
        EXPECT_NEAR(ball->model->angleZ, c.angleZ, 0.01f) << c.vx << "," << c.vy;
        EXPECT_EQ(ball->model->angleY, 0.0f);
        // NaN is the one value that differs from itself.
        EXPECT_FALSE(ball->model->angleZ != ball->model->angleZ); // never NaN
    }
    // An almost vertical flight.
    ball->body->velocity[0] = 1e-8f;
    ball->body->velocity[1] = 1.0000001f;
    ball->FaceVelocity();
    // Rounding can push the ratio of the upward speed to the whole just above 1, where an arc
    // cosine gives NaN. NaN would fail this comparison too.
    EXPECT_NEAR(ball->model->angleZ, 0.0f, 0.01f);
}

} // namespace
} // namespace objects_test
