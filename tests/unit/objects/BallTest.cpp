/*
 * Drives a ball through its speed-up, bounds, sway, split, death, shield, contacts and stick time,
 * and checks the result in its body, model and lists. Most tests place a ball with AddBall, set
 * the fields that matter, call one method and read the state back. That state is shared through
 * g_Game and BallList, so the table-driven tests that make a ball per case kill it before the next
 * one. The last two tests step the simulation itself and carry its own clock on instead of
 * starting at zero.
 */
#include "game/objects/Ball.h"

#include <cmath>

#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "app/Vector.h"
#include "game/physics/PhisicObject.h"
#include "render/Effect.h"
#include "render/Model.h"
#include "render/Particle.h"
#include "render/Shield.h"

namespace objects_test {
namespace {

class BallTest : public ObjectsTest {};

TEST_F(BallTest, SpeedStepsUpToTheMaximum) {
    // Normal difficulty: a step of 0.1 every 0.15 s up to 50.
    const struct {
        float speed;
        float lastStep;
        float now;
        bool held;
        float expected;
    } cases[] = {
        {40.0f, 1.0f, 1.16f, false, 40.1f},  {40.0f, 1.0f, 1.14f, false, 40.0f},
        {49.95f, 1.0f, 1.2f, false, 49.95f}, {49.9f, 1.0f, 1.2f, false, 50.0f},
        {40.0f, 1.0f, 5.0f, true, 40.0f},
    };
    // The first two cases put the clock just past and just short of the 0.15 s interval. From
    // 49.95 a step would give 50.05, so it is refused and the speed stays, while from 49.9 it
    // lands on 50 and is taken.
    for (const auto& c : cases) {
        // The direction (0.6, 0.8) has length 1, so the speed equals c.speed, and the ratio of the
        // components must stay 0.75 through any change of speed.
        cBall* ball = AddBall(0.0f, 0.0f, 0.6f * c.speed, 0.8f * c.speed, nullptr);
        ball->lastSpeedUp = c.lastStep;
        // An immovable body gains no speed, even 4 s after the last step.
        if (c.held) {
            ball->body->flags |= BF_IMMOVABLE;
        }
        ball->Update(c.now);
        EXPECT_NEAR(Vec3Length(ball->body->velocity), c.expected, 1e-4f)
            << c.speed << " at " << c.now;
        EXPECT_NEAR(ball->body->velocity[0] / ball->body->velocity[1], 0.75f, 1e-5f);
        ball->Kill();
    }
}

TEST_F(BallTest, AStepBeyondTheMaximumSkipsTheSwayAndTheBoundsCheck) {
    // The ball is past the left bound and flying outward, so a bounds check would turn vx at once.
    // The step due from 49.95 would pass 50, and Update then ends before the sway and the check.
    cBall* ball = AddBall(-31.5f, 0.0f, -0.6f * 49.95f, 0.8f * 49.95f, nullptr);
    ball->drunkTime = 1.0f;
    ball->Update(1.2f);
    EXPECT_LT(ball->body->velocity[0], 0.0f); // not reflected this time
    EXPECT_EQ(ball->swayOffset, 0.0f);
    // The refused step still restarted the interval: 0.05 s later none is due, so this update gets
    // as far as the bounds check.
    ball->Update(1.25f);
    EXPECT_GT(ball->body->velocity[0], 0.0f);
}

TEST_F(BallTest, BoundsReflectBehindTheSideAndTopWalls) {
    const struct {
        float x, y, vx, vy;
        float wantVx, wantVy;
        int wall; // index into the game's walls, -1 none
    } cases[] = {
        {-31.5f, 0.0f, -3.0f, 4.0f, 3.0f, 4.0f, 0}, {31.5f, 0.0f, 3.0f, 4.0f, -3.0f, 4.0f, 1},
        {0.0f, 26.5f, 3.0f, 4.0f, 3.0f, -4.0f, 2},  {0.0f, -45.0f, 3.0f, -4.0f, 3.0f, -4.0f, -1},
        {-31.5f, 0.0f, 3.0f, 4.0f, 3.0f, 4.0f, 0},
    };
    // At y = -45 nothing happens, since the bottom has no reflection. In the last case the ball is
    // past the left wall but already flying inward: its velocity must not be turned out again, yet
    // the wall is still noted as the previous partner.
    for (const auto& c : cases) {
        cBall* ball = AddBall(c.x, c.y, c.vx, c.vy, nullptr);
        ball->ReflectAtBounds();
        EXPECT_FLOAT_EQ(ball->body->velocity[0], c.wantVx) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(ball->body->velocity[1], c.wantVy) << c.x << "," << c.y;
        EXPECT_EQ(ball->body->prevPartner, c.wall >= 0 ? g_Game.walls[c.wall] : nullptr);
        ball->Kill();
    }
}

TEST_F(BallTest, DrunkSwaySlowsTowardItsEndsAndTurnsThere) {
    // v = 10, d = 1: the sway speed is 10 in the middle and 10/3 at the ends.
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 20.0f, nullptr);
    // drunkTime holds the time of the last sway update, so the call at 1.01 covers 0.01 s: 0.01 *
    // 10 = 0.1. For an upward flight a positive offset lies toward negative x.
    ball->drunkTime = 1.0f;
    ball->UpdateDrunk(1.01f);
    EXPECT_NEAR(ball->swayOffset, 0.1f, 1e-5f);
    // Sideways to the flight, the velocity unchanged.
    EXPECT_NEAR(ball->body->position[0], -0.1f, 1e-5f);
    EXPECT_NEAR(ball->body->position[1], 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ball->body->velocity[1], 20.0f);

    ball->swayOffset = 0.99f;
    ball->UpdateDrunk(1.02f); // speed at 0.99 is about 3.47: 0.0347 would pass the end
    // A step that would pass the end is not shortened: the offset stays at 0.99 and the direction
    // alone changes, so the way back begins with the next update.
    EXPECT_FLOAT_EQ(ball->swayOffset, 0.99f);
    EXPECT_EQ(ball->swayDirection, -1.0f);
    ball->UpdateDrunk(1.03f);
    EXPECT_NEAR(ball->swayOffset, 0.99f - 0.01f * (10.0f - 6.6667f * 0.9801f), 1e-4f);

    // Once switched off, the sway must leave the position alone, although almost a second has
    // passed since the last update.
    ball->SetDrunk(false);
    const float x = ball->body->position[0];
    ball->UpdateDrunk(2.0f);
    EXPECT_EQ(ball->body->position[0], x);
}

TEST_F(BallTest, SplitTripleSendsTwoBallsToEitherSide) {
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 10.0f, nullptr);
    ASSERT_FLOAT_EQ(ball->body->shape.GetRadius(), 0.5f);
    ball->SplitTriple();
    ASSERT_EQ(BallList.size(), 3u);
    // The new directions are (-1, 2) and (1, 2) divided by the root of 5. Times the speed 10 that
    // gives 4.472 and 8.944; times a distance of 2.5, five times the radius, it gives 1.118 and
    // 2.236.
    const float want[2][4] = {{-1.118f, 2.236f, -4.472f, 8.944f}, {1.118f, 2.236f, 4.472f, 8.944f}};
    for (int i = 0; i < 2; ++i) {
        const cPhisicObject* b = BallList[1 + i]->body;
        EXPECT_NEAR(b->position[0], want[i][0], 1e-3f);
        EXPECT_NEAR(b->position[1], want[i][1], 1e-3f);
        EXPECT_NEAR(b->velocity[0], want[i][2], 1e-3f);
        EXPECT_NEAR(b->velocity[1], want[i][3], 1e-3f);
    }
    EXPECT_FLOAT_EQ(ball->body->velocity[0], 0.0f);
    EXPECT_FLOAT_EQ(ball->body->velocity[1], 10.0f);
}

TEST_F(BallTest, SplitTripleKeepsNewBallsInsideTheField) {
    // Near the left wall one new ball would start outside: it moves in to x = -29.
    cBall* ball = AddBall(-30.5f, 0.0f, -10.0f, 0.0f, nullptr);
    ball->SetShield(true);
    ball->drunkTime = 1.0f;
    ball->SplitTriple();
    ASSERT_EQ(BallList.size(), 3u);
    int corrected = 0;
    for (int i = 1; i < 3; ++i) {
        const cBall* split = BallList[i];
        corrected += split->body->position[0] == -29.0f ? 1 : 0;
        // The shield and the sway pass on to the new balls.
        EXPECT_TRUE(split->shielded);
        EXPECT_GE(split->drunkTime, 0.0f);
    }
    EXPECT_EQ(corrected, 2);
}

TEST_F(BallTest, KillRemovesExactlyThatBallFromTheListsAndEndsItsStates) {
    cRacket* bat = AddBat();
    cBall* a = AddBall(0.0f, -36.0f, 0.0f, 10.0f, bat);
    cBall* b = AddBall(1.0f, -36.0f, 0.0f, 10.0f, bat);
    cBall* c = AddBall(2.0f, -36.0f, 0.0f, 10.0f, bat);
    // All three are held so that the middle one can be killed: its neighbours must stay in both
    // lists, in their old order.
    bat->HoldBall(a);
    bat->HoldBall(b);
    bat->HoldBall(c);
    b->SetCrazy(false);
    b->SetDrunk(true);
    // Kill clears b->drunkTrail, so the pointer is kept here to look at the trail afterwards. The
    // ball itself can still be read after Kill, which takes it out of the lists without deleting
    // it.
    cParticle* trail = b->drunkTrail;
    b->Kill();
    ASSERT_EQ(BallList.size(), 2u);
    EXPECT_EQ(BallList[0], a);
    EXPECT_EQ(BallList[1], c);
    ASSERT_EQ(bat->heldBalls.size(), 2u);
    EXPECT_EQ(bat->heldBalls[0], a);
    EXPECT_EQ(bat->heldBalls[1], c);
    EXPECT_TRUE(trail->stop); // emits no more; the engine deletes it once its particles die
    EXPECT_EQ(b->drunkTrail, nullptr);
}

TEST_F(BallTest, BlinkingBatsGiveBlinkingBalls) {
    cRacket* bat = AddBat();
    // The flag has to be set before the ball is made, because the ball takes its blinking from the
    // bat at that moment.
    bat->blinkingBalls = true;
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 10.0f, bat);
    ASSERT_TRUE(static_cast<bool>(ball->blinkCall));
    SetTime(1.0f);
    g_Game.timedCalls.Run(1.0f);
    EXPECT_TRUE(ball->model->hidden);
    g_Game.timedCalls.Run(2.0f);
    EXPECT_FALSE(ball->model->hidden);
    // Kill must also cancel the pending blink call, or it would later run for a dead ball.
    ball->Kill();
    EXPECT_EQ(g_Game.timedCalls.GetCount(), 0u);
}

TEST_F(BallTest, ShieldAndCrazyModelFollowTheirSwitches) {
    AddModel("crazy.3ds", 1.0f, 1.0f, 1.0f);
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 10.0f, nullptr);
    ball->SetShield(true);
    cEffect* shield = ball->model->attachedEffect;
    ASSERT_NE(shield, nullptr);
    float scale[3];
    shield->GetScale(scale);
    EXPECT_FLOAT_EQ(scale[0], 2.0f);
    // Switching on a shield that is already on keeps the same effect instead of attaching a second
    // one.
    ball->SetShield(true);
    EXPECT_EQ(ball->model->attachedEffect, shield);
    ball->SetShield(false);
    EXPECT_TRUE(shield->IsFinished());
    EXPECT_EQ(ball->model->attachedEffect, nullptr);
    EXPECT_FALSE(ball->shielded);

    ball->SetCrazy(true);
    cModel* crazy = ball->body->attachedModel;
    ASSERT_NE(crazy, nullptr);
    ball->SetCrazy(false);
    // The model is marked dead and unhooked from the body but not yet deleted, so the saved
    // pointer can still be read.
    EXPECT_TRUE(crazy->dead);
    EXPECT_EQ(ball->body->attachedModel, nullptr);
}

TEST_F(BallTest, ContactsAreHandedToTheTouchedObject) {
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 10.0f, nullptr);
    const struct {
        int kind;
        bool handed;
    } cases[] = {{OK_BRICK, true},  {OK_MONSTER0, true}, {OK_MONSTER2, true},
                 {OK_BOSS, true},   {OK_TELEPORT, true}, {OK_BULLET, false},
                 {OK_PRIZE, false}, {OK_S300, false},    {OK_GRAVITATOR, false}};
    for (const auto& c : cases) {
        cStubObject other(c.kind);
        ball->Collide(&other);
        EXPECT_EQ(other.collisions.size(), c.handed ? 1u : 0u) << "kind " << c.kind;
    }
    // A contact without a partner has to be accepted as well.
    ball->Collide(nullptr);
}

TEST_F(BallTest, HeldBallIsReleasedAfterTheStickTime) {
    cRacket* bat = AddBat();
    cBall* ball = AddBall(0.0f, -37.0f, 0.0f, 10.0f, bat);
    // The hold starts at 2.0: after 2.9 s the ball still sticks, after 3.1 s it is let go. A
    // holdTime of -1 marks a ball that is not held.
    SetTime(2.0f);
    bat->HoldBall(ball);
    ball->Update(4.9f);
    EXPECT_EQ(bat->heldBalls.size(), 1u);
    EXPECT_NE(ball->body->flags & BF_IMMOVABLE, 0u);
    ball->Update(5.1f);
    EXPECT_TRUE(bat->heldBalls.empty());
    EXPECT_EQ(ball->body->flags & BF_IMMOVABLE, 0u);
    EXPECT_EQ(ball->holdTime, -1.0f);
}

TEST_F(BallTest, BallInTheWalledFieldKeepsItsSpeedAndStaysInside) {
    const struct { float vx, vy; } cases[] = {{13.0f, 17.0f}, {-21.0f, 5.0f}, {2.0f, 29.0f}};
    for (const auto& c : cases) {
        // A floor closes the open bottom, through which the ball would otherwise be lost during
        // the 3000 steps, 105 s in all.
        AddFloorWallOnce();
        cBall* ball = AddBall(0.0f, 0.0f, c.vx, c.vy, nullptr);
        const float speed = Vec3Length(ball->body->velocity);
        float t = field.sim().time;
        for (int i = 0; i < 3000; ++i) {
            t += 0.035f;
            field.sim().Step(t, 0.035f);
            ASSERT_FALSE(ball->dead) << "step " << i;
            ASSERT_LE(std::fabs(ball->body->position[0]), 31.0f) << "step " << i;
            ASSERT_LE(ball->body->position[1], 26.0f) << "step " << i;
            ASSERT_GE(ball->body->position[1], cPhysicsField::kBottomLine) << "step " << i;
            // The tolerance is 0.1 percent, about 0.02 at these speeds, so even one speed step of
            // 0.1 would fail here.
            ASSERT_NEAR(Vec3Length(ball->body->velocity), speed, 1e-3f * speed) << "step " << i;
        }
        ball->Kill();
    }
}

TEST_F(BallTest, ABallThroughTheBottomIsLost) {
    // The bat stands at x = 20, out of the way of the ball falling at x = 0.
    cRacket* bat = AddBat(20.0f);
    cBall* ball = AddBall(0.0f, -30.0f, 0.0f, -20.0f, bat);
    float t = field.sim().time;
    // Forty steps are 1.4 s, enough for a fall of 28 units from y = -30. The loop ends early once
    // the ball is dead.
    for (int i = 0; i < 40 && !ball->dead; ++i) {
        t += 0.035f;
        field.sim().Step(t, 0.035f);
    }
    EXPECT_TRUE(ball->dead);
    // The bat's last ball: the player loses a life and the bat holds a new one.
    EXPECT_EQ(g_Game.players[0].lives, 2);
    ASSERT_EQ(BallList.size(), 1u);
    EXPECT_NE(BallList.front(), ball);
    ASSERT_EQ(bat->heldBalls.size(), 1u);
    EXPECT_EQ(bat->heldBalls.front(), BallList.front());
}

} // namespace
} // namespace objects_test
