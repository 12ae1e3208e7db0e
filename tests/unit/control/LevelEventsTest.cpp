/*
 * Runs the timed events of a level by hand: each test loads a small level into the shared g_Game,
 * sets the timers and counters it needs, then calls the event code with chosen times. A negative
 * start time or wave time stands for "not running", so tests write -1 there to keep other events
 * out. Objects made by one step stay in g_Game for the next, so the times within a test rise and
 * the order of the steps matters. Robots, explosive chains, sweeping, gravitators, teleports and
 * the camera shake are covered, partly through LevelEvents and partly by calling the objects
 * directly.
 */
#include "unit/control/RulesFixture.h"

#include "game/control/GameConstants.h"
#include "game/objects/Gravitator.h"
#include "game/objects/Monster.h"
#include "game/objects/Prize.h"
#include "game/objects/Teleport.h"
#include "render/Effect.h"
#include "render/Explosion.h"
#include "render/Model.h"
#include "render/Particle.h"
#include "render/Shield.h"

#include <algorithm>
#include <cmath>

namespace {

using rules_test::RulesFixture;

class LevelEventsTest : public RulesFixture {
protected:
    // The objects text has to end with a newline, or be empty, so that the closing "}br" stands on
    // a line of its own.
    void Load(const std::string& objects) {
        WriteLevels("L=0\nbr{\n" + objects + "}br\n");
        Play(0);
    }
    // The same time goes to the fixture and to LevelEvents; the step is fixed at 0.1 s however far
    // apart two calls are.
    void EventsAt(float now) {
        At(now);
        g_Game.LevelEvents(now, 0.1f);
    }
    // Six normal bricks across the top: enough for the first robot kind.
    static std::string Row() {
        std::string row;
        // The x values run 10, 25, 40, 55, 70, 85, in percent of the field, all at height 90.
        for (int i = 0; i < 6; ++i)
            row += "2,1," + std::to_string(10 + 15 * i) + ",90,0,-1,-1,0\n";
        return row;
    }
};

TEST_F(LevelEventsTest, HatchOpensForARobotAndClosesWhenNoneIsLeft) {
    Load(Row());
    g_Game.nextWave[0] = g_Game.nextWave[1] = -1.0f;
    // Due exactly at the time of the first call: a wave starts when its time is reached, not only
    // once it has passed.
    g_Game.nextWave[2] = 1.0f;
    EventsAt(1.0f);
    EXPECT_TRUE(g_Game.hatchOpen);
    ASSERT_EQ(1u, ObjectsOfKind<cMonster2>(OK_MONSTER2).size());
    EXPECT_EQ(1, g_Game.robotCount[2]);
    EXPECT_EQ(1, g_Game.robotsAlive);
    // The next wave is counted from the time of the call that made this one.
    EXPECT_FLOAT_EQ(1.0f + monster_delta_time[2], g_Game.nextWave[2]);
    // Out of the hatch after 1.5 s: it takes its course and leaves the count.
    EventsAt(2.6f);
    // robotsAlive counts the robots still at the hatch, not those in the field: at 2.6 the robot
    // is 1.6 s old and drops out of the count although it lives on.
    EXPECT_EQ(0, g_Game.robotsAlive);
    EXPECT_FLOAT_EQ(-1.0f, g_Game.hatchStart);
    EventsAt(2.7f); // nobody at the hatch: it closes
    EXPECT_FALSE(g_Game.hatchOpen);
    // While closing, a robot finds the hatch refusing and waits.
    EXPECT_FALSE(g_Game.OpenFrame(2.8f));
}

TEST_F(LevelEventsTest, WavesKeepTheirConditions) {
    Load(Row());
    // Boss level: nothing, whatever the times.
    g_Game.bossInitLife = 100;
    // Already overdue at 1.0, so the boss life alone holds the wave back.
    g_Game.nextWave[2] = 0.5f;
    EventsAt(1.0f);
    EXPECT_TRUE(ObjectsOfKind<cMonster2>(OK_MONSTER2).empty());
    g_Game.bossInitLife = 0;
    // Too many of the third kind: postponed by one interval.
    g_Game.robotCount[2] = max_count[2];
    // The wave left over from 0.5 is still due here; with the count at its maximum it makes no
    // robot and moves on to 1.1 plus the interval.
    EventsAt(1.1f);
    EXPECT_FLOAT_EQ(1.1f + monster_delta_time[2], g_Game.nextWave[2]);
    EXPECT_TRUE(ObjectsOfKind<cMonster2>(OK_MONSTER2).empty());
    g_Game.robotCount[2] = 0;
    // Switched off so that no robot of the third kind joins in while the other two kinds are
    // tested.
    g_Game.nextWave[2] = -1.0f;
    // The second kind needs a damaged brick.
    g_Game.nextWave[1] = 1.0f;
    EventsAt(1.2f);
    EXPECT_TRUE(ObjectsOfKind<cMonster1>(OK_MONSTER1).empty());
    g_Game.damagedBricks.push_back(ObjectsOfKind<cBrick>(OK_BRICK).front());
    // Set again, because the refused attempt at 1.2 may have moved the time on.
    g_Game.nextWave[1] = 1.0f;
    EventsAt(1.3f);
    EXPECT_EQ(1u, ObjectsOfKind<cMonster1>(OK_MONSTER1).size());
    // The first kind needs a destroyed-brick record and enough bricks left.
    LevelObjectRecord spot;
    spot.shape = SHAPE_BOX;
    spot.kind = 1;
    spot.x = 3.0f;
    spot.y = 5.0f;
    spot.prize = -1;
    g_Game.destroyedBrickSpots.push_back(spot);
    g_Game.nextWave[0] = 1.0f;
    // BricksLeft is written directly, without removing any brick. One below and one above
    // min_count are tried; the exact limit is not tested.
    BricksLeft = min_count - 1;
    EventsAt(1.4f);
    EXPECT_TRUE(ObjectsOfKind<cMonster0>(OK_MONSTER0).empty());
    BricksLeft = min_count + 1;
    // nextWave[0] is not set again after the refusal at 1.4, yet the carrier appears now: too few
    // bricks must not postpone this wave by more than the 0.1 s between the calls.
    EventsAt(1.5f);
    const auto carriers = ObjectsOfKind<cMonster0>(OK_MONSTER0);
    ASSERT_EQ(1u, carriers.size());
    ASSERT_NE(nullptr, carriers[0]->carried);
    EXPECT_FLOAT_EQ(3.0f, carriers[0]->target[0]); // world coordinates, as recorded
    EXPECT_FLOAT_EQ(5.0f, carriers[0]->target[1]);
    EXPECT_EQ(1, g_Game.robotCount[0]);
}

TEST_F(LevelEventsTest, RobotsScoreAndKeepTheirCountsSound) {
    Load(Row());
    struct Case {
        int kind, model, score;
    } cases[] = {{OK_MONSTER0, 12, 35}, {OK_MONSTER1, 11, 30}, {OK_MONSTER2, 10, 25}};
    for (const Case& c : cases) {
        // The casts give the branches of the conditional one common type; without them three
        // unrelated pointer types would not compile.
        cMonster* robot = c.kind == OK_MONSTER0   ? static_cast<cMonster*>(new cMonster0)
                          : c.kind == OK_MONSTER1 ? static_cast<cMonster*>(new cMonster1)
                                                  : static_cast<cMonster*>(new cMonster2);
        ASSERT_TRUE(g_Game.AddObject(robot, c.model, 1, SHAPE_CIRCLE, BF_CONSTANT_SPEED, 0, 0, 4, 0,
                                     0, 0, 10, true, nullptr));
        const int before = g_Game.players[0].score;
        // The count starts at 0, so a plain decrement on death would leave -1; the check below
        // wants it to stay at 0.
        g_Game.robotCount[c.kind - OK_MONSTER0] = 0; // more deaths than counted
        g_Game.robotsAlive = 1;
        robot->Collide(BallList.front());
        EXPECT_TRUE(robot->dead);
        EXPECT_EQ(before + c.score, g_Game.players[0].score) << c.kind;
        EXPECT_EQ(0, g_Game.robotCount[c.kind - OK_MONSTER0]);
        EXPECT_EQ(0, g_Game.robotsAlive); // died inside its first 1.5 s
    }
    // The repair robot leaves a seeker-missile capsule.
    const auto capsules = ObjectsOfKind<cPrize>(OK_PRIZE);
    // Three robots have died by now, one of each kind, and one capsule exists, so the other two
    // kinds leave none.
    ASSERT_EQ(1u, capsules.size());
    EXPECT_EQ(5, capsules[0]->prizeKind);
    // A prize capsule touching a robot does nothing.
    auto* robot = new cMonster2;
    ASSERT_TRUE(g_Game.AddObject(robot, 10, 1, SHAPE_CIRCLE, BF_CONSTANT_SPEED, 0, 0, 4, 0, 0, 0,
                                 10, true, nullptr));
    robot->Collide(capsules[0]);
    EXPECT_FALSE(robot->dead);
    // Successive courses of shooting robots alternate their side.
    robot->NewCourse();
    const float first = robot->body->velocity[0];
    robot->NewCourse();
    // A negative product means opposite signs; it also rules out a course with no sideways speed.
    EXPECT_LT(first * robot->body->velocity[0], 0.0f);
}

// Two parts: first the walls reverse the velocity of robots in flight, then the positions of
// dropped capsules are checked. The first part has to clear its robots and capsules, since the
// second counts capsules.
TEST_F(LevelEventsTest, RobotsTurnBackAtTheWallsAndDropWhereTheBatCanReach) {
    Load(Row());
    g_Game.nextWave[0] = g_Game.nextWave[1] = g_Game.nextWave[2] = -1.0f;
    // Robots on their course (out of the hatch), each heading out of the
    // field; the carrier on its way home may rise through the top.
    const struct Case {
        int kind;
        float x, y, vx, vy;
        bool turnsX, turnsY;
    } cases[] = {
        {OK_MONSTER2, 30.5f, 0.0f, 4.0f, -3.0f, true, false},
        {OK_MONSTER2, -35.0f, -10.0f, -4.0f, -3.0f, true, false},
        {OK_MONSTER2, 20.0f, -39.0f, 1.0f, -5.0f, false, true},
        {OK_MONSTER1, 20.0f, 25.5f, 6.0f, 8.0f, false, true},
        {OK_MONSTER1, 40.0f, 40.0f, 6.0f, 8.0f, true, true},
        {OK_MONSTER0, 0.0f, 27.0f, 0.0f, 10.0f, false, false},
    };
    for (const Case& c : cases) {
        cMonster* robot = c.kind == OK_MONSTER0   ? static_cast<cMonster*>(new cMonster0)
                          : c.kind == OK_MONSTER1 ? static_cast<cMonster*>(new cMonster1)
                                                  : static_cast<cMonster*>(new cMonster2);
        // Gives model 12, 11 or 10 for the first, second or third kind, which relies on the three
        // OK_MONSTER values being consecutive.
        ASSERT_TRUE(g_Game.AddObject(robot, 12 - (c.kind - OK_MONSTER0), 1, SHAPE_CIRCLE,
                                     BF_CONSTANT_SPEED, c.x, c.y, 4.0f, c.vx, c.vy, 0.0f, 10.0f,
                                     true, nullptr));
        // Puts the robot past its 1.5 s at the hatch: at time 1.0 it is treated as being on its
        // course.
        robot->spawnTime = -1.0f;
        robot->Update(1.0f);
        ASSERT_FALSE(robot->dead) << c.kind << " at " << c.x << ", " << c.y;
        // Just the sign may change: in the first case vx goes from 4 to -4 while vy stays at -3.
        EXPECT_FLOAT_EQ(robot->body->velocity[0], c.turnsX ? -c.vx : c.vx) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(robot->body->velocity[1], c.turnsY ? -c.vy : c.vy) << c.x << ", " << c.y;
        robot->Kill();
    }
    for (cPrize* capsule : ObjectsOfKind<cPrize>(OK_PRIZE))
        capsule->Kill(); // the repair robots' own

    // What a robot drops beyond a wall falls inside it; below the bat row
    // nothing is dropped.
    const float hw = g_Game.fieldWidth / 2.0f;
    // One place beyond the right wall, one beyond the left wall and high up, one below the bat
    // row.
    const struct Drop {
        float x, y;
        bool dropped;
    } drops[] = {{40.0f, 0.0f, true}, {-36.0f, 30.0f, true}, {5.0f, -45.0f, false}};
    for (const Drop& d : drops) {
        auto* shooter = new cMonster2;
        ASSERT_TRUE(g_Game.AddObject(shooter, 10, 1, SHAPE_CIRCLE, BF_CONSTANT_SPEED, d.x, d.y,
                                     4.0f, 0.0f, 0.0f, 0.0f, 10.0f, true, nullptr));
        auto* repairer = new cMonster1;
        ASSERT_TRUE(g_Game.AddObject(repairer, 11, 1, SHAPE_CIRCLE, BF_CONSTANT_SPEED, d.x, d.y,
                                     4.0f, 0.0f, 0.0f, 0.0f, 10.0f, true, nullptr));
        // A star, a gift and the capsule from the repair robot's death make the three expected
        // below.
        shooter->DropStar();
        shooter->DropGift();
        repairer->Kill();
        shooter->Kill();
        // Killed capsules stay in g_Game.objects until a sweep, and none runs here. The counts
        // hold because ObjectsOfKind leaves dead objects out; otherwise the last case would find
        // the six from before.
        const auto capsules = ObjectsOfKind<cPrize>(OK_PRIZE);
        EXPECT_EQ(capsules.size(), d.dropped ? 3u : 0u) << d.x << ", " << d.y;
        for (cPrize* capsule : capsules) {
            EXPECT_LT(std::fabs(capsule->body->position[0]), hw) << d.x << ", " << d.y;
            EXPECT_LT(capsule->body->position[1], g_Game.fieldHeight / 2.0f) << d.x << ", " << d.y;
            capsule->Kill();
        }
    }
}

// The count goes up when the carrier comes back to the hatch and must go down once when it leaves,
// although leaving also kills it.
TEST_F(LevelEventsTest, CarrierLeavingThroughTheHatchCountsOnce) {
    Load(Row());
    auto* robot = new cMonster0;
    ASSERT_TRUE(g_Game.AddObject(robot, 12, 1, SHAPE_CIRCLE, BF_CONSTANT_SPEED, 0, 20, 4, 0, 0, 0,
                                 10, true, nullptr));
    robot->spawnTime = -1.0f;
    // The state after the robot has gone out into the field: it no longer counts as being at the
    // hatch.
    g_Game.robotsAlive = 0;
    g_Game.hatchOpen = true;
    robot->Update(1.0f); // near the hatch on the way back: counted there
    EXPECT_TRUE(robot->backAtHatch);
    EXPECT_EQ(1, g_Game.robotsAlive);
    g_Game.robotsAlive = 2; // another robot waits at the hatch too
    robot->body->position[1] = g_Game.spawnPoint[1] + 1.0f;
    robot->Update(1.1f);
    EXPECT_TRUE(robot->dead);
    // From 2 to 1: taking the carrier off both on leaving and on dying would give 0 and forget the
    // robot still waiting.
    EXPECT_EQ(1, g_Game.robotsAlive);
}

TEST_F(LevelEventsTest, ExplosiveChainSpreadsOneGenerationPerInterval) {
    // Three explosive bricks 4% apart and a normal one beside the first.
    Load("2,6,40,60,0,-1,-1,0\n2,6,44,60,0,-1,-1,0\n2,6,48,60,0,-1,-1,0\n"
         "2,1,40,64,0,-1,-1,0\n2,1,90,90,0,-1,-1,0\n");
    // Fetched once before the first hit, in the order of the level lines, so the indices keep
    // their meaning after bricks die.
    auto bricks = ObjectsOfKind<cBrick>(OK_BRICK);
    ASSERT_EQ(5u, bricks.size());
    g_Game.OnBrickHit(1, bricks[0], 1.0f);
    EXPECT_TRUE(bricks[0]->dead);
    EXPECT_TRUE(bricks[3]->dead); // neighbour within the explosion radius
    EXPECT_FALSE(bricks[1]->dead);
    // One point for each of the two bricks gone so far; the two later explosions bring the total
    // to 4.
    EXPECT_EQ(2, g_Game.players[0].score);
    EventsAt(1.3f);
    EXPECT_FALSE(bricks[1]->dead); // not yet: the chain waits its interval
    // The second brick goes 0.6 s after the first but not after 0.3 s, and the third needs another
    // interval counted from there, so it survives this call.
    EventsAt(1.6f);
    EXPECT_TRUE(bricks[1]->dead);
    EXPECT_FALSE(bricks[2]->dead);
    EventsAt(2.2f);
    EXPECT_TRUE(bricks[2]->dead);
    EXPECT_FALSE(bricks[4]->dead);
    EXPECT_EQ(4, g_Game.players[0].score);
}

TEST_F(LevelEventsTest, NextLevelPrizeFallsFromTheSpawnPoint) {
    Load(Row());
    g_Game.DropNextLevelPrize();
    const auto capsules = ObjectsOfKind<cPrize>(OK_PRIZE);
    ASSERT_EQ(1u, capsules.size());
    EXPECT_EQ(100, capsules[0]->prizeKind);
    EXPECT_FLOAT_EQ(33.0f, capsules[0]->body->position[1]);
    g_Game.phase = GP_LEVEL_WON;
    g_Game.DropNextLevelPrize(); // only during play
    EXPECT_EQ(1u, ObjectsOfKind<cPrize>(OK_PRIZE).size());
}

TEST_F(LevelEventsTest, DeadObjectsAreSweptEveryTenSeconds) {
    Load(Row());
    // With the waves off no robot is added, so the number of objects can change through the sweep
    // alone.
    g_Game.nextWave[0] = g_Game.nextWave[1] = g_Game.nextWave[2] = -1.0f;
    g_Game.lastSweep = 0.0f;
    cBrick* brick = ObjectsOfKind<cBrick>(OK_BRICK).front();
    brick->Kill();
    // Taken after Kill: the dead brick is still in the list, and the sweep at 10.5 removes exactly
    // that one.
    const std::size_t before = g_Game.objects.size();
    EventsAt(5.0f);
    EXPECT_EQ(before, g_Game.objects.size());
    EventsAt(10.5f);
    EXPECT_EQ(before - 1, g_Game.objects.size());
}

// At 4.9 the ball, falling at 20, gets 5 added sideways: (5, -20) has length sqrt(425), about
// 20.62, and is scaled back to 20, giving about (4.85, -19.40). At 5.0 it is out of range and
// nothing changes.
TEST_F(LevelEventsTest, GravitatorTurnsBallsAwayKeepingTheirSpeed) {
    Load("2,51,50,50,0,0,0,-1\n");
    auto* gravitator = ObjectsOfKind<cGravitator>(OK_GRAVITATOR).front();
    g_Game.bats[0]->ReleaseAllBalls();
    cBall* ball = BallList.front();
    const float* c = gravitator->body->position;
    struct Case {
        float dx;
        float vx, vy; // after the update
        bool engaged;
    } cases[] = {
        {4.9f, 20.0f * 5 / std::sqrt(425.0f), -20.0f * 20 / std::sqrt(425.0f), true},
        {5.0f, 0.0f, -20.0f, false},
    };
    for (const Case& k : cases) {
        // Position and velocity are set anew for each case, because the update before has turned
        // the ball.
        ball->body->position[0] = c[0] + k.dx;
        ball->body->position[1] = c[1];
        ball->body->velocity[0] = 0.0f;
        ball->body->velocity[1] = -20.0f;
        gravitator->Update(1.0f);
        EXPECT_NEAR(k.vx, ball->body->velocity[0], 1e-4f) << k.dx;
        EXPECT_NEAR(k.vy, ball->body->velocity[1], 1e-4f) << k.dx;
        EXPECT_EQ(k.engaged, gravitator->engaged);
        EXPECT_EQ(!k.engaged, gravitator->effectModel->hidden);
    }
}

TEST_F(LevelEventsTest, TeleportMovesHoldsAndReleasesTheBall) {
    Load("2,50,20,50,0,0,0,-1\n2,50,80,50,0,0,0,-1\n");
    const auto teleports = ObjectsOfKind<cTeleport>(OK_TELEPORT);
    ASSERT_EQ(2u, teleports.size());
    g_Game.bats[0]->ReleaseAllBalls();
    cBall* ball = BallList.front();
    ball->body->velocity[0] = 0.0f;
    ball->body->velocity[1] = 10.0f;
    At(1.0);
    teleports[0]->Collide(ball);
    const float* exit = teleports[1]->body->position;
    EXPECT_FLOAT_EQ(exit[0], ball->body->position[0]);
    EXPECT_FLOAT_EQ(exit[1], ball->body->position[1]);
    EXPECT_EQ(teleports[1]->body, ball->body->prevPartner);
    EXPECT_TRUE(ball->body->flags & BF_IMMOVABLE);
    EXPECT_TRUE(ball->model->hidden);
    // The ball leaves turned by 10 degrees: (0, 10) becomes about (-1.74, 9.85). Just the x part
    // is checked.
    EXPECT_NEAR(-10.0f * std::sin(10.0f * 3.14159265f / 180), ball->body->velocity[0], 1e-4f);
    // The beam is the newest effect, hence the last in the list; it is read before anything else
    // can add one.
    cEffect* beam = g_Game.engine.effects.back();
    EXPECT_FALSE(beam->IsFinished());
    // The release is a timed call and not part of Collide; 0.01 s past the hold time avoids a
    // comparison right at the limit.
    g_Game.timedCalls.Run(1.0f + teleport_time + 0.01f);
    EXPECT_FALSE(ball->body->flags & BF_IMMOVABLE);
    EXPECT_FALSE(ball->model->hidden);
    EXPECT_TRUE(beam->IsFinished());

    // A ball that dies while held: the beam still stops.
    At(2.0);
    teleports[1]->Collide(ball);
    beam = g_Game.engine.effects.back();
    ball->Kill();
    g_Game.timedCalls.Run(2.0f + teleport_time + 0.01f);
    EXPECT_TRUE(beam->IsFinished());
}

TEST_F(LevelEventsTest, CameraShakeReturnsExactlyAndDoesNotRestart) {
    g_Game.ResetCamera();
    // Moved after the reset, so the shake has to return to where the camera stood when it began.
    g_Game.engine.cameraPos[0] = 0.25f;
    float now = 1.0f;
    g_Game.StartShake(now);
    g_Game.StartShake(1.5f); // a second hit within the shake: same shake
    EXPECT_FLOAT_EQ(1.0f, g_Game.shakeStart);
    // Runs 0.1 s past the end of the shake in 16 ms steps, so that some update falls after it and
    // can restore the camera.
    for (now = 1.0f; now < 1.0f + vibra_time + 0.1f; now += 0.016f) {
        g_Game.UpdateShake(now);
        if (now < 1.5f && now > 1.1f) {
            EXPECT_NE(0.25f, g_Game.engine.cameraPos[0]);
        }
    }
    EXPECT_FLOAT_EQ(-1.0f, g_Game.shakeStart);
    EXPECT_FLOAT_EQ(0.25f, g_Game.engine.cameraPos[0]);
    EXPECT_FLOAT_EQ(6.0f, g_Game.engine.cameraPos[1]);
    EXPECT_FLOAT_EQ(-95.0f, g_Game.engine.cameraPos[2]);
}

} // namespace
