/*
 * Drives a bat through key moves, key turns, spring back, drunk sway, hit dips and ball handling,
 * and compares positions, angles and velocities with values worked out by hand. The bat's timed
 * methods take the current time as an argument and keep their own start times, where -1 stands for
 * idle; the tests therefore set the game time, begin an action and then call the update with a
 * later time. Two tests near the end of the file run the bat's overlap test in the simulator, and
 * the last ones check the aim and guide lines.
 */
#include "game/objects/Racket.h"

#include <cmath>

#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "app/Vector.h"
#include "game/physics/PhisicObject.h"
#include "render/Effect.h"
#include "render/Model.h"

namespace objects_test {
namespace {

class RacketTest : public ObjectsTest {
protected:
    // With sensitivity 60 a key moves the bat at 60 x 1.5 = 90 units per second; the distances
    // expected below rest on this value.
    RacketTest() { g_Game.sensitivity[0] = 60; }
};

TEST_F(RacketTest, KeyMoveStepsWithTimeAndStopsAtTheWalls) {
    // A step is (now - start) x direction x sensitivity x 1.5; the wall test
    // looks at the position before the step.
    const struct {
        float x;
        float direction;
        float dt;
        float wantX;
    } cases[] = {
        {0.0f, 1.0f, 0.1f, 9.0f},      {0.0f, -1.0f, 0.05f, -4.5f},
        {26.0f, 1.0f, 0.1f, 35.0f}, // one step may pass the limit (26.3)
        {26.4f, 1.0f, 0.1f, 26.4f}, // beyond the limit: no step
        {-26.4f, -1.0f, 0.1f, -26.4f}, {26.4f, -1.0f, 0.1f, 17.4f},
    };
    for (const auto& c : cases) {
        cRacket* bat = AddBat(c.x);
        SetTime(1.0f);
        // The move starts at the game time, so SetTime has to come first; Move then steps by the
        // difference to its own argument.
        bat->BeginKeyMove(c.direction);
        bat->Move(1.0f + c.dt);
        EXPECT_NEAR(bat->body->position[0], c.wantX, 1e-4f) << c.x << " " << c.direction;
        // The model is placed along with the body, since the two keep separate positions.
        EXPECT_FLOAT_EQ(bat->model->position[0], bat->body->position[0]);
        // The move clock runs on even when the step was dropped.
        EXPECT_FLOAT_EQ(bat->keyMoveStart, 1.0f + c.dt);
        bat->Kill();
    }
}

// Repeating the same direction must not restart the clock, or the time since the last step would
// be lost. A reversal does restart it, at the current game time of 1.5.
TEST_F(RacketTest, BeginKeyMoveKeepsARunningMoveInTheSameDirection) {
    cRacket* bat = AddBat();
    SetTime(1.0f);
    bat->BeginKeyMove(1.0f);
    SetTime(1.5f);
    bat->BeginKeyMove(1.0f);
    EXPECT_FLOAT_EQ(bat->keyMoveStart, 1.0f);
    bat->BeginKeyMove(-1.0f);
    EXPECT_FLOAT_EQ(bat->keyMoveStart, 1.5f);
    EXPECT_EQ(bat->keyMoveDirection, -1.0f);
}

TEST_F(RacketTest, KeyTurnStopsOnlyOnceBeyondFortyFiveDegrees) {
    g_Game.batTurning = true;
    cRacket* bat = AddBat();
    SetTime(1.0f);
    bat->BeginKeyRotation(-1.0f); // a left turn key: the angle grows
    float t = 1.0f;
    float last = 0.0f;
    // Forty frames would add up to 72 degrees, so the limit is sure to be met on the way. It is
    // tested before each step, so the final angle may lie up to one step of 1.8 degrees beyond 45.
    for (int i = 0; i < 40; ++i) {
        t += 0.01f; // 1.8 degrees per frame
        bat->Rotate(t);
        last = bat->GetAngle();
    }
    EXPECT_GT(last, 45.0f);
    EXPECT_LE(last, 45.0f + 1.8f + 1e-3f);
    bat->EndKeyRotation(0.0f);
    SetTime(t);
    bat->BeginKeyRotation(1.0f);
    bat->Rotate(t + 0.01f);
    EXPECT_NEAR(bat->GetAngle(), last - 1.8f, 1e-3f); // turning back is always allowed
}

// The sway and the spring back each own the bat's angle while they run, so a key turn is refused
// and keyTurnStart stays at -1. A drunk bat refuses the spring back as well.
TEST_F(RacketTest, DrunkAndSpringingBatsIgnoreKeyTurns) {
    g_Game.batTurning = true;
    cRacket* bat = AddBat();
    SetTime(1.0f);
    bat->drunkStart = 1.0f;
    bat->BeginKeyRotation(1.0f);
    EXPECT_EQ(bat->keyTurnStart, -1.0f);
    bat->SetAngle(10.0f);
    bat->StartRotateBack(1.0f);
    EXPECT_EQ(bat->springBackStart, -1.0f);
    // Ends the sway by hand; the same StartRotateBack call that was refused above is now accepted.
    bat->drunkStart = -1.0f;

    bat->StartRotateBack(1.0f);
    ASSERT_EQ(bat->springBackStart, 1.0f);
    bat->BeginKeyRotation(1.0f);
    EXPECT_EQ(bat->keyTurnStart, -1.0f);
}

TEST_F(RacketTest, SpringBackEndsExactlyLevel) {
    g_Game.batTurning = true;
    // The start of 0.5 degrees is less than the first step of 10, so it checks that the bat stops
    // at level instead of swinging past it.
    const float starts[] = {30.0f, -30.0f, 0.5f};
    for (float start : starts) {
        cRacket* bat = AddBat();
        bat->SetAngle(start);
        bat->StartRotateBack(2.0f);
        bat->RotateBack(2.1f); // 100 degrees per second
        // Only the larger starts still have an angle left after 0.1 seconds: 30 becomes 20 and -30
        // becomes -20.
        if (std::fabs(start) > 10.0f) {
            EXPECT_NEAR(bat->GetAngle(), start - 10.0f * SignF(start), 1e-3f);
        }
        float t = 2.1f;
        for (int i = 0; i < 100 && bat->springBackStart != -1.0f; ++i) {
            t += 0.016f;
            bat->RotateBack(t);
            // While the spring runs the angle must keep the sign it started with; a change would
            // mean that a step had crossed level.
            if (bat->springBackStart != -1.0f) {
                EXPECT_EQ(SignF(bat->GetAngle()), SignF(start)) << start;
            }
        }
        // Compared exactly, because the last step has to set zero and not merely come near it.
        EXPECT_EQ(bat->GetAngle(), 0.0f) << start;
        EXPECT_EQ(bat->springBackStart, -1.0f);
        bat->Kill();
    }
}

TEST_F(RacketTest, ABallHitStartsTheDipAndTheSpringBack) {
    g_Game.batTurning = true;
    cRacket* bat = AddBat();
    cBall* ball = AddBall(0.0f, -37.0f, 0.0f, -10.0f, nullptr);
    bat->SetAngle(20.0f);
    SetTime(3.0f);
    // A key turn is already running when the ball hits, so the test can see the hit cancel it in
    // favour of the spring back.
    bat->BeginKeyRotation(1.0f);
    cHeardSounds sounds;
    // One hit plays the sound, makes this bat the ball's owner, starts the spring back from the
    // present 20 degrees and lowers body and model by 1.
    bat->Collide(ball);
    EXPECT_EQ(sounds.Plays("sound011"), 1);
    EXPECT_EQ(ball->ownerBat, bat);
    EXPECT_EQ(bat->keyTurnStart, -1.0f);
    EXPECT_EQ(bat->springBackStart, 3.0f);
    EXPECT_FLOAT_EQ(bat->springBackAngle, 20.0f);
    EXPECT_FLOAT_EQ(bat->body->position[1], kFrontRow - 1.0f);
    EXPECT_FLOAT_EQ(bat->model->position[1], kFrontRow - 1.0f);

    // A second hit during the dip does not deepen it.
    bat->Collide(ball);
    EXPECT_FLOAT_EQ(bat->body->position[1], kFrontRow - 1.0f);
    // The dip recovers by one unit per second: 0.4 seconds after the hit at 3.0 it is 0.6 deep,
    // and by 4.1 it is over and its clock is back at -1.
    bat->UpdateHitVibration(3.4f);
    EXPECT_FLOAT_EQ(bat->body->position[1], kFrontRow - 0.6f);
    bat->UpdateHitVibration(4.1f);
    EXPECT_FLOAT_EQ(bat->body->position[1], kFrontRow);
    EXPECT_FLOAT_EQ(bat->model->position[1], kFrontRow);
    EXPECT_EQ(bat->dipStart, -1.0f);

    cStubObject robot(OK_MONSTER2);
    cStubObject boss(OK_BOSS);
    // A robot is told of the contact, a boss is not, and a null partner is ignored.
    bat->Collide(&robot);
    bat->Collide(&boss);
    bat->Collide(nullptr);
    EXPECT_EQ(robot.collisions.size(), 1u);
    EXPECT_TRUE(boss.collisions.empty());
}

TEST_F(RacketTest, HeldBallsSitOnTheTopFaceAndFollowTheBat) {
    const struct {
        float ballX;
        float wantOffsetX;
    } cases[] = {{1.5f, 1.5f}, {7.0f, 3.9f}, {-9.0f, -3.9f}};
    for (const auto& c : cases) {
        cRacket* bat = AddBat(2.0f);
        cBall* ball = AddBall(2.0f + c.ballX, -36.0f, 3.0f, -4.0f, bat);
        SetTime(5.0f);
        bat->HoldBall(ball);
        EXPECT_FLOAT_EQ(ball->holdOffset[0], c.wantOffsetX);
        // The height above the bat's centre is the same for each row and does not depend on where
        // the ball came from.
        EXPECT_FLOAT_EQ(ball->holdOffset[1], 2.5f);
        EXPECT_FLOAT_EQ(ball->body->position[0], 2.0f + c.wantOffsetX);
        EXPECT_FLOAT_EQ(ball->body->position[1], kFrontRow + 2.5f);
        EXPECT_FLOAT_EQ(ball->holdTime, 5.0f);
        EXPECT_EQ(ball->body->prevPartner, bat->body);
        // A held ball is immovable, so its place comes from the bat; ReleaseBall clears the flag
        // again.
        EXPECT_NE(ball->body->flags & BF_IMMOVABLE, 0u);
        EXPECT_FLOAT_EQ(ball->model->spin, start_rot_vel);
        // The velocity (3, -4) keeps its length of 5 while held; only the direction is replaced,
        // ready for the release.
        EXPECT_NEAR(Vec3Length(ball->body->velocity), 5.0f, 1e-4f);
        EXPECT_GT(ball->body->velocity[1], 0.0f); // it will leave upward

        bat->BeginKeyMove(1.0f);
        // In 0.05 seconds the bat goes 4.5 units, from 2.0 to 6.5, and the ball with offset 1.5
        // goes along to 8.0, body and model alike.
        bat->Move(5.05f);
        EXPECT_FLOAT_EQ(ball->body->position[0], bat->body->position[0] + c.wantOffsetX);
        EXPECT_FLOAT_EQ(ball->model->position[0], ball->body->position[0]);
        bat->Kill();
        ball->Kill();
    }
}

TEST_F(RacketTest, AServedBallLeavesByTheRules) {
    // Zero speed: the start speed turned by -20 degrees; with bat turning the
    // bat's normal; otherwise the bat's bounce direction.
    const struct {
        bool turning;
        float speed;
        // The second row has bat turning and a tilt of 10 degrees but no speed: the zero speed
        // rule comes first, so the tilt has no part in the result.
        float angle;
    } cases[] = {
        {false, 0.0f, 0.0f}, {true, 0.0f, 10.0f}, {true, 12.0f, 10.0f}, {false, 12.0f, 0.0f}};
    for (const auto& c : cases) {
        g_Game.batTurning = c.turning;
        cRacket* bat = AddBat();
        bat->SetAngle(c.angle);
        cBall* ball = AddBall(2.0f, -37.0f, 0.0f, -c.speed, bat);
        bat->HoldBall(ball);
        float want[3];
        if (c.speed == 0.0f) {
            const float v[3] = {0.0f, start_vel[1], 0.0f};
            Vec2RotateDegTo(v, want, -20.0f);
        } else if (c.turning) {
            const float v[3] = {0.0f, c.speed, 0.0f};
            Vec2RotateDegTo(v, want, c.angle);
        } else {
            // Asked only after HoldBall, because the direction depends on where the ball now sits
            // on the bat. It is then scaled by the ball's speed.
            g_Game.simulator.RacketBounceDirection(bat->body, ball->body, want);
            Vec3ScaleInPlace(want, c.speed);
        }
        EXPECT_NEAR(ball->body->velocity[0], want[0], 1e-4f) << c.turning << " " << c.speed;
        EXPECT_NEAR(ball->body->velocity[1], want[1], 1e-4f) << c.turning << " " << c.speed;
        bat->Kill();
        ball->Kill();
    }
}

TEST_F(RacketTest, TurningTheBatTurnsItsHeldBalls) {
    g_Game.batTurning = true;
    cRacket* bat = AddBat();
    cBall* ball = AddBall(1.0f, -37.0f, 0.0f, 0.0f, bat);
    bat->HoldBall(ball);
    // Taken after HoldBall, which has already given the resting ball its start velocity; the turn
    // is measured from there.
    const float before[2] = {ball->body->velocity[0], ball->body->velocity[1]};
    SetTime(1.0f);
    bat->BeginKeyRotation(-1.0f);
    // 0.05 seconds at 180 degrees per second make the 9 degrees.
    bat->Rotate(1.05f); // 9 degrees
    EXPECT_NEAR(bat->GetAngle(), 9.0f, 1e-3f);
    float want[3] = {before[0], before[1], 0.0f};
    Vec2RotateDeg(want, 9.0f);
    EXPECT_NEAR(ball->body->velocity[0], want[0], 1e-4f);
    EXPECT_NEAR(ball->body->velocity[1], want[1], 1e-4f);
    // The held place turns about the bat's centre, not about the ball's own, so both the offset
    // (1.0, 2.5) and the velocity are turned by the same angle.
    float place[3] = {1.0f, 2.5f, 0.0f};
    Vec2RotateDeg(place, 9.0f);
    EXPECT_NEAR(ball->body->position[0], place[0], 1e-4f);
    EXPECT_NEAR(ball->body->position[1], kFrontRow + place[1], 1e-4f);
}

TEST_F(RacketTest, ReleasingBalls) {
    cRacket* bat = AddBat();
    cBall* a = AddBall(-1.0f, -37.0f, 0.0f, 5.0f, bat);
    cBall* b = AddBall(0.0f, -37.0f, 0.0f, 5.0f, bat);
    cBall* c = AddBall(1.0f, -37.0f, 0.0f, 5.0f, bat);
    bat->HoldBall(a);
    bat->HoldBall(b);
    bat->HoldBall(c);
    // Taking out the middle ball leaves the others in their order. Releasing it a second time,
    // when it is no longer held, changes nothing.
    bat->ReleaseBall(b);
    ASSERT_EQ(bat->heldBalls.size(), 2u);
    EXPECT_EQ(bat->heldBalls[0], a);
    EXPECT_EQ(bat->heldBalls[1], c);
    EXPECT_EQ(b->body->flags & BF_IMMOVABLE, 0u);
    bat->ReleaseBall(b);
    EXPECT_EQ(bat->heldBalls.size(), 2u);
    bat->ReleaseAllBalls();
    EXPECT_TRUE(bat->heldBalls.empty());
    EXPECT_EQ(a->body->flags & BF_IMMOVABLE, 0u);
    EXPECT_EQ(c->body->flags & BF_IMMOVABLE, 0u);

    EXPECT_TRUE(bat->HasBallInPlay());
    a->Kill();
    b->Kill();
    // This ball is still alive but no longer belongs to the bat, so with the other two dead the
    // bat has no ball in play.
    c->ownerBat = nullptr;
    EXPECT_FALSE(bat->HasBallInPlay());
}

TEST_F(RacketTest, DrunkBatSwaysBetweenItsBounds) {
    cRacket* bat = AddBat();
    bat->drunkStart = 1.0f;
    // Each update turns by the time since the previous one, which is kept here; with it at 1.0 the
    // first update covers 0.1 seconds.
    bat->drunkStepTime = 1.0f;
    bat->UpdateDrunk(1.1f); // 180 degrees per second
    EXPECT_NEAR(bat->GetAngle(), 18.0f, 1e-3f);
    // Another 0.2 seconds would lead to 18 + 36 = 54 degrees. The angle is cut to 45 and the
    // direction reversed, so the next 0.1 seconds lead down to 27.
    bat->UpdateDrunk(1.3f);
    EXPECT_FLOAT_EQ(bat->GetAngle(), 45.0f);
    EXPECT_EQ(bat->drunkDirection, -1.0f);
    bat->UpdateDrunk(1.4f);
    EXPECT_NEAR(bat->GetAngle(), 27.0f, 1e-3f);
    // Past its time the sway stops.
    bat->UpdateDrunk(21.5f);
    EXPECT_NEAR(bat->GetAngle(), 27.0f, 1e-3f);
}

TEST_F(RacketTest, AttractionTurnsOnlyFallingBallsThatWouldMiss) {
    cRacket* bat = AddBat();
    bat->attractionStart = 1.0f;
    // The miss test is t = -0.5 (P.u + left end x), a miss for t <= 0 or
    // t > 2 x half width.
    const struct {
        float x, y, vx, vy;
        bool pulled;
    } cases[] = {
        {10.0f, -10.0f, 0.0f, -20.0f, true}, // t = -3.05
        {10.0f, -2.0f, 0.0f, -20.0f, false}, // t = 0.95
        {10.0f, -10.0f, 0.0f, 20.0f, false}, // rising
        {10.0f, 5.0f, 0.0f, -20.0f, false},  // above bound_attraction
    };
    for (const auto& c : cases) {
        cBall* ball = AddBall(c.x, c.y, c.vx, c.vy, nullptr);
        EXPECT_EQ(bat->WillMissBall(ball), c.pulled);
        // The follow step must turn just those balls that WillMissBall reports, and it may change
        // their direction but not their speed of 20.
        bat->UpdateFollow();
        EXPECT_NEAR(Vec3Length(ball->body->velocity), 20.0f, 1e-4f);
        EXPECT_EQ(ball->body->velocity[0] != c.vx, c.pulled) << c.x << "," << c.y;
        if (c.pulled) {
            EXPECT_LT(ball->body->velocity[0], 0.0f); // toward the bat
        }
        // Each row's ball is removed, so the next follow step meets only its own.
        ball->Kill();
    }
}

TEST_F(RacketTest, BallsBounceOffTheBatByWhereTheyHit) {
    // A ball meeting the top face: near the middle it leaves away from a
    // focus below the face, near the ends at the edge angle.  The bat's hit
    // dip comes first, so the focus lies one dip lower.
    const float offsets[] = {0.2f, -0.3f, 1.0f, 2.0f, 3.0f, 3.6f, -3.6f, -1.0f};
    for (float offset : offsets) {
        cRacket* bat = AddBat();
        const float y = kFrontRow + 1.3f + 0.1f; // the ball reaches into the face
        cBall* ball = AddBall(offset, y, 0.0f, -10.0f, nullptr);
        field.sim().TestRacketOverlap(bat->body, 1.0f);
        // The distance from the middle as a share of the half width: 0 at the middle and 1 at the
        // ends. For 3.6 it is 3.6 / 3.9, about 0.92.
        const float u = std::fabs(offset / 3.9f);
        float want[3];
        if (u > 1.0f - rk2) {
            // In the end zone the direction no longer depends on the exact spot; only the side
            // decides its sign.
            want[0] = std::cos(ra) * SignF(offset);
            want[1] = std::sin(ra);
        } else {
            // The deeper the focus, the more nearly upright the ball leaves, so the choice of
            // depth sets how strongly an offset steers it.
            const float depth = u < rk1 ? rr1 : rr2;
            const float focus[3] = {0.0f, kFrontRow - break_vibra_delta + 1.3f - depth, 0.0f};
            const float at[3] = {offset, y, 0.0f};
            Vec3Sub(want, at, focus);
            Vec3Normalize(want);
        }
        float got[3];
        Vec3NormalizeTo(ball->body->velocity, got);
        EXPECT_NEAR(got[0], want[0], 1e-4f) << offset;
        EXPECT_NEAR(got[1], want[1], 1e-4f) << offset;
        EXPECT_NEAR(Vec3Length(ball->body->velocity), 10.0f, 1e-4f);
        EXPECT_EQ(ball->ownerBat, bat);
        EXPECT_FLOAT_EQ(bat->body->position[1], kFrontRow - break_vibra_delta);
        bat->Kill();
        ball->Kill();
        // Empties the player's slot so that the next row does not begin with the killed bat in it.
        g_Game.bats[0] = nullptr;
    }
}

TEST_F(RacketTest, ABallFallingOntoTheBatInTheFieldComesBackUp) {
    cRacket* bat = AddBat(1.0f);
    cBall* ball = AddBall(2.0f, -20.0f, 0.0f, -15.0f, nullptr);
    float t = field.sim().time;
    bool bounced = false;
    // Eighty steps are 2.8 seconds, in which the ball covers up to 42 units. The loop ends at the
    // first upward velocity, so the checks below see the ball straight after the bounce.
    for (int i = 0; i < 80 && !bounced; ++i) {
        t += 0.035f;
        // As the frame tick does: the bat's overlap test, then the step.
        field.sim().TestRacketOverlap(bat->body, t);
        field.sim().Step(t, 0.035f);
        bat->UpdateHitVibration(t);
        ASSERT_FALSE(ball->dead) << "step " << i;
        bounced = ball->body->velocity[1] > 0.0f;
    }
    EXPECT_TRUE(bounced);
    EXPECT_EQ(ball->ownerBat, bat);
    EXPECT_GT(ball->body->velocity[0], 0.0f); // right of the middle: off to the right
    EXPECT_NEAR(Vec3Length(ball->body->velocity), 15.0f, 1e-3f);
}

TEST_F(RacketTest, AimLinesEndAtTheBorderTheBallFliesToward) {
    // Field 62 x 52: side walls at +-31, top at 26.
    const struct {
        float x, y, vx, vy;
        float endX, endY;
    } cases[] = {
        {0.0f, -30.0f, 10.0f, 10.0f, 31.0f, 1.0f},  {0.0f, -30.0f, -10.0f, 10.0f, -31.0f, 1.0f},
        {0.0f, -30.0f, 1.0f, 10.0f, 5.6f, 26.0f},   // above the top at the wall: the top
        {0.0f, -30.0f, 10.0f, -10.0f, 31.0f, 1.0f}, // taken upward
        {5.0f, -30.0f, 0.005f, 10.0f, 5.0f, 26.0f}, // straight up
    };
    for (const auto& c : cases) {
        const float p[3] = {c.x, c.y, 0.0f};
        const float v[3] = {c.vx, c.vy, 0.0f};
        float end[3];
        GetAimLineEnd(p, v, end);
        EXPECT_NEAR(end[0], c.endX, 1e-4f) << c.vx << "," << c.vy;
        EXPECT_NEAR(end[1], c.endY, 1e-4f) << c.vx << "," << c.vy;
    }
    const struct {
        float length;
        std::size_t points;
    } strips[] = {{0.0f, 2}, {2.9f, 2}, {3.0f, 3}, {10.0f, 5}};
    for (const auto& c : strips) {
        const float from[3] = {1.0f, 2.0f, 0.0f};
        const float to[3] = {1.0f, 2.0f + c.length, 0.0f};
        const std::vector<float> strip = BuildDashedStrip(from, to);
        // Each point takes three floats, so index 4 is the y of the second point and size - 2 the
        // y of the last.
        ASSERT_EQ(strip.size(), 3 * c.points) << c.length;
        EXPECT_FLOAT_EQ(strip[1], 2.0f);
        if (c.points > 2) {
            EXPECT_FLOAT_EQ(strip[4], 5.0f); // 3 units along
        }
        EXPECT_FLOAT_EQ(strip[strip.size() - 2], 2.0f + c.length);
    }
}

TEST_F(RacketTest, LinesOnlyWhileTheirPrizesRun) {
    cRacket* bat = AddBat();
    cBall* held = AddBall(1.0f, -37.0f, 0.0f, 0.0f, bat);
    bat->HoldBall(held);
    AddBall(10.0f, -10.0f, 0.0f, -20.0f, bat);       // would miss the bat
    EXPECT_TRUE(bat->GetHeldBallAimLines().empty()); // a served ball, no magnet
    EXPECT_TRUE(bat->GetTargetLines().empty());
    // Both prizes run at first. Below, switching off prize 1 alone empties the aim lines although
    // prize 17 still runs.
    g_Game.players[0].prizes[1] = true;
    g_Game.players[0].prizes[17] = true;
    EXPECT_EQ(bat->GetHeldBallAimLines().size(), 1u);
    const std::vector<std::vector<float>> guides = bat->GetTargetLines();
    ASSERT_EQ(guides.size(), 1u);
    // The third value from the end is the last point's x: the guide line ends at the bat.
    EXPECT_FLOAT_EQ(guides[0][guides[0].size() - 3], bat->body->position[0]);
    g_Game.players[0].prizes[1] = false;
    EXPECT_TRUE(bat->GetHeldBallAimLines().empty());
    g_Game.players[0].prizes.clear();
}

} // namespace
} // namespace objects_test
