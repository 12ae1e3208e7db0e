/*
 * Drives rockets, bombs and missiles by hand through Update and Collide, and checks whom they cost
 * a life, when they die and where their trail sits. The physics simulation is not stepped here, so
 * a body stays where a test puts it, and time moves on through the argument of Update. The objects
 * live in the global g_Game, whose players, bats and shake time carry over from one table row to
 * the next unless a test resets them. Contacts are checked with stub objects that record who was
 * handed to them.
 */
#include "game/objects/Bomb.h"
#include "game/objects/RocketSS.h"
#include "game/objects/S300.h"

#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "app/Vector.h"
#include "game/objects/Monster.h"
#include "game/physics/PhisicObject.h"
#include "render/Fire.h"
#include "render/Model.h"
#include "render/Particle.h"

namespace objects_test {
namespace {

// The helpers return plain pointers to objects held in g_Game.objects. The base fixture's
// destructor deletes that whole list, so a test must not delete them itself.
class MissilesTest : public ObjectsTest {
protected:
    MissilesTest() {
        AddModel("rob_001c.3ds", 2.0f, 2.0f, 2.0f);
        // The tests read -1 as "no shake has started". g_Game outlives a test, so the value is set
        // both before and after each one; otherwise a hit in one test would look like a shake in
        // the next.
        g_Game.shakeStart = -1.0f;
    }
    ~MissilesTest() override { g_Game.shakeStart = -1.0f; }

    // A robot that carries bricks, standing at (x, y).
    static cMonster0* AddRobot(float x, float y) {
        cMonster0* robot = new cMonster0;
        EXPECT_TRUE(g_Game.AddObject(robot, 10, 0, SHAPE_CIRCLE, 0, x, y, 0.0f, 0.0f, 0.0f, 0.0f,
                                     100.0f, true, nullptr));
        return robot;
    }

    // A seeker of the bat flying up from (x, y) at the target.
    static cS300* AddSeeker(cRacket* bat, float x, float y, cGameObject* target) {
        // The target is set before AddObject, so the missile is already a seeker when it enters
        // the game. Its speed is 25 straight up, and the homing test relies on that number.
        cS300* missile = new cS300(bat);
        missile->target = target;
        EXPECT_TRUE(g_Game.AddObject(missile, 3, 0, SHAPE_CIRCLE, BF_CONSTANT_SPEED, x, y, 0.0f,
                                     0.0f, 25.0f, 0.0f, 10.0f, true, nullptr));
        return missile;
    }

    // The player number starts at 1, so player 1 is players[0]. The rocket flies straight down,
    // and the result is null when CreateRocketSS makes none, which the callers check first.
    static cRocketSS* AddRocket(int player, float x, float y, bool flame = false) {
        const float position[3] = {x, y, 0.0f};
        const float velocity[3] = {0.0f, -33.333332f, 0.0f};
        return static_cast<cRocketSS*>(CreateRocketSS(&g_Game.players[player - 1], position,
                                                      velocity, BF_CONSTANT_SPEED | BF_NO_COLLISION,
                                                      nullptr, flame));
    }

    // The tests find a bomb through the object list. The search runs from the back and does not
    // skip dead bombs, so it is the order of the list that picks the new bomb over those killed in
    // earlier table rows. Returns null when the list holds no bomb.
    static cBomb* LastBomb() {
        for (auto it = g_Game.objects.rbegin(); it != g_Game.objects.rend(); ++it) {
            if ((*it)->kind == OK_BOMB) {
                return static_cast<cBomb*>(*it);
            }
        }
        return nullptr;
    }
};

// The limit is a distance of 5 from the bat: with the bat at -39.5, a rocket at -34.6 hits and one
// at -34.4 does not. Two balls stay in play, which shows that the life is lost without losing a
// ball.
TEST_F(MissilesTest, ARocketNearTheBatCostsALifeWhateverBallsRemain) {
    const struct {
        float y;
        bool hit;
    } cases[] = {{kFrontRow + 4.9f, true}, {kFrontRow + 5.1f, false}, {kFrontRow + 1.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        // Brings the lives back to 3, so that each row can expect exactly 2 or 3 whatever the row
        // before it cost.
        ResetPlay();
        cRacket* bat = AddBat();
        AddBall(0.0f, 0.0f, 0.0f, 10.0f, bat);
        AddBall(5.0f, 0.0f, 0.0f, 10.0f, bat);
        cRocketSS* rocket = AddRocket(1, 0.0f, c.y);
        ASSERT_NE(nullptr, rocket);
        EXPECT_EQ(OK_ROCKET, rocket->kind);
        EXPECT_TRUE(rocket->active);
        rocket->Update(2.0f);
        EXPECT_EQ(c.hit, rocket->dead);
        EXPECT_EQ(c.hit ? 2 : 3, g_Game.players[0].lives);
        // Killed objects stay in the list until the fixture deletes them. Killing the live ones
        // keeps the bat, balls and rocket of this row from acting in the next.
        for (cGameObject* object : g_Game.objects) {
            if (!object->dead) {
                object->Kill();
            }
        }
    }
}

TEST_F(MissilesTest, ARocketLeavingTheFieldIsKilledAndItsTrailStops) {
    AddBat();
    cRocketSS* rocket = AddRocket(1, 10.0f, 0.0f, true);
    ASSERT_NE(nullptr, rocket);
    // Kept in a local because the rocket clears its own pointer when it dies, while the test still
    // has to ask the fire whether it has finished.
    cFire* trail = rocket->trail;
    ASSERT_NE(nullptr, trail);
    rocket->Update(2.0f);
    // Behind the rocket along its flight, by the length of the trail's scale.
    const float behind = Vec3Length(trail->scale);
    // The rocket flies down from (10, 0), so behind it means a larger y and the same x.
    EXPECT_NEAR(10.0f, trail->position[0], 1e-4f);
    EXPECT_NEAR(behind, trail->position[1], 1e-4f);
    EXPECT_FALSE(rocket->dead);

    // Half a unit past half the field height, on the side the rocket came from: leaving at the top
    // kills it too, and the lives stay at 3 because no bat was near.
    SetBodyPositionXYZ(rocket->body, 10.0f, g_Game.fieldHeight / 2.0f + 0.5f, 0.0f);
    rocket->Update(2.1f);
    EXPECT_TRUE(rocket->dead);
    EXPECT_EQ(nullptr, rocket->trail);
    EXPECT_TRUE(trail->IsFinished());
    EXPECT_EQ(3, g_Game.players[0].lives);
}

TEST_F(MissilesTest, ARocketWithoutItsModelIsNotMadeAndLeavesNothing) {
    AddBat();
    RemoveModel("s300.3ds");
    auto* particles = new cParticle;
    g_Game.engine.AddEffect(particles);
    // The count of game objects must be the same after both failed calls, which rules out a
    // half-built rocket left behind. The particles handed to the failed call are told to stop, so
    // they do not go on without a rocket.
    const int before = GameObjectCount;
    const float position[3] = {0.0f, 0.0f, 0.0f};
    const float velocity[3] = {0.0f, -1.0f, 0.0f};
    EXPECT_EQ(nullptr, CreateRocketSS(&g_Game.players[0], position, velocity, 0, particles, true));
    EXPECT_EQ(nullptr, CreateRocketSS(nullptr, position, velocity, 0, nullptr));
    EXPECT_EQ(before, GameObjectCount);
    EXPECT_TRUE(particles->stop);
}

TEST_F(MissilesTest, ABombIsAFallingBodyOfItsOwner) {
    cRacket* bat = AddBat();
    CreateBomb(bat, 3.0f, 10.0f, 4.0f);
    cBomb* bomb = LastBomb();
    ASSERT_NE(nullptr, bomb);
    EXPECT_TRUE(bomb->active);
    EXPECT_EQ(bat, bomb->owner);
    EXPECT_EQ(BF_GRAVITATION, bomb->body->flags);
    EXPECT_FLOAT_EQ(mass_bomb, bomb->body->mass);
    EXPECT_FLOAT_EQ(4.0f, bomb->body->position[2]);
    // The bomb starts at rest with gravitation as its sole flag, so it needs a place among the
    // simulator's movers to fall at all.
    EXPECT_EQ(0.0f, Vec3Length(bomb->body->velocity));
    EXPECT_NE(g_Game.simulator.movers.end(), std::find(g_Game.simulator.movers.begin(),
                                                       g_Game.simulator.movers.end(), bomb->body));
    RemoveModel("bomb.3ds");
    const size_t count = g_Game.objects.size();
    CreateBomb(nullptr, 0.0f, 0.0f, 0.0f); // no model: no bomb
    EXPECT_EQ(count, g_Game.objects.size());
}

// The bats stand at -39.5 and -35.5. A bomb at -37.5 is 2 from both, and the first bat takes it;
// at -33 it is 6.5 from the first and 2.5 from the second. At x = 20 neither bat is in reach, and
// -49.4 and -49.6 lie 9.9 and 10.1 below the lower row.
TEST_F(MissilesTest, BombsHitTheFirstBatBeforeTheSecondAndFallOut) {
    const struct {
        float x, y;
        int firstLives, secondLives;
        bool dead;
    } cases[] = {
        {0.0f, -37.5f, 2, 3, true},   // within 4 of both bats: the first one only
        {0.0f, -33.0f, 3, 2, true},   // within 4 of the second bat only
        {0.0f, -20.0f, 3, 3, false},  // still falling
        {20.0f, -49.4f, 3, 3, false}, // below the bats, not yet out
        {20.0f, -49.6f, 3, 3, true},  // more than 10 below the lower row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ResetPlay();
        cRacket* first = AddBat();
        // AddBat serves player 1 only, so the second bat is built here and entered in g_Game.bats
        // by hand.
        cRacket* second = new cRacket(&g_Game.players[1]);
        ASSERT_TRUE(g_Game.AddObject(second, 2, 0, SHAPE_BOX, 0, 0.0f, -35.5f, 0.0f, 0.0f, 0.0f,
                                     0.0f, 10.0f, false, nullptr));
        g_Game.bats[1] = second;
        AddBall(-20.0f, 0.0f, 0.0f, 10.0f, first);
        AddBall(-15.0f, 0.0f, 0.0f, 10.0f, second);
        CreateBomb(nullptr, c.x, c.y, 0.0f);
        cBomb* bomb = LastBomb();
        ASSERT_NE(nullptr, bomb);
        bomb->Update(2.0f);
        EXPECT_EQ(c.dead, bomb->dead);
        EXPECT_EQ(c.firstLives, g_Game.players[0].lives);
        EXPECT_EQ(c.secondLives, g_Game.players[1].lives);
        // Both players start with 3 lives, so a sum below 6 means that a bat was hit. The screen
        // must shake in just those rows, and the shake time is then reset for the next row.
        EXPECT_EQ(c.firstLives + c.secondLives < 6, g_Game.shakeStart != -1.0f);
        g_Game.shakeStart = -1.0f;
        for (cGameObject* object : g_Game.objects) {
            if (!object->dead) {
                object->Kill();
            }
        }
        g_Game.bats[1] = nullptr;
    }
}

TEST_F(MissilesTest, ABombHandsItsContactToBricksAndRobotsOnly) {
    cRacket* bat = AddBat();
    // The stubs live on the stack and are not added to g_Game, since the fixture would delete them
    // with the other objects.
    cStubObject brick(OK_BRICK);
    cStubObject robot(OK_MONSTER2);
    cStubObject prize(OK_PRIZE);
    CreateBomb(bat, 0.0f, 0.0f, 0.0f);
    cBomb* bomb = LastBomb();
    bomb->Collide(&brick);
    bomb->Collide(&robot);
    bomb->Collide(&prize);
    bomb->Collide(nullptr);
    EXPECT_EQ(std::vector<cGameObject*>{bomb}, brick.collisions);
    EXPECT_EQ(std::vector<cGameObject*>{bomb}, robot.collisions);
    EXPECT_TRUE(prize.collisions.empty());
}

TEST_F(MissilesTest, AnUnguidedMissileFliesStraightAndShakesOnABrick) {
    cRacket* bat = AddBat();
    cS300* missile = new cS300(bat);
    ASSERT_TRUE(g_Game.AddObject(missile, 3, 0, SHAPE_CIRCLE, BF_CONSTANT_SPEED, 0.0f, 0.0f, 0.0f,
                                 12.0f, 16.0f, 0.0f, 10.0f, true, nullptr));
    EXPECT_TRUE(missile->active);
    EXPECT_EQ(OK_S300, missile->kind);
    // Runs to almost 2 seconds after the first update, well past the moment when a seeker starts
    // to turn, so a missile without a target is shown to keep its course.
    for (float t = 2.0f; t < 4.0f; t += 0.1f) {
        missile->Update(t);
    }
    EXPECT_FLOAT_EQ(12.0f, missile->body->velocity[0]);
    EXPECT_FLOAT_EQ(16.0f, missile->body->velocity[1]);
    // The trail sits behind the missile along its flight.
    const float behind = Vec3Length(missile->trail->scale);
    // The velocity (12, 16) has length 20 and direction (0.6, 0.8). The trail lies the other way,
    // measured from the missile, which is still at the origin.
    EXPECT_NEAR(-0.6f * behind, missile->trail->position[0], 1e-4f);
    EXPECT_NEAR(-0.8f * behind, missile->trail->position[1], 1e-4f);

    cStubObject brick(OK_BRICK);
    missile->Collide(&brick);
    EXPECT_EQ(1u, brick.collisions.size());
    EXPECT_NE(-1.0f, g_Game.shakeStart);
}

// Without a velocity there is no flight direction, so the trail's place has to come from the
// model's angle. At 90 degrees the nose points to -x and the trail sits at 5 plus its length.
TEST_F(MissilesTest, AMountedMissileTrailsBehindItsNose) {
    cS300* missile = new cS300(nullptr);
    ASSERT_TRUE(g_Game.AddObject(missile, 3, 0, SHAPE_CIRCLE, BF_IMMOVABLE, 5.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, 10.0f, true, nullptr));
    missile->model->angleZ = 90.0f; // nose toward -x
    missile->Update(2.0f);
    const float behind = Vec3Length(missile->trail->scale);
    EXPECT_NEAR(5.0f + behind, missile->trail->position[0], 1e-4f);
    EXPECT_NEAR(0.0f, missile->trail->position[1], 1e-4f);
    EXPECT_FLOAT_EQ(90.0f, missile->trail->angles[2]);
}

TEST_F(MissilesTest, ASeekerFliesStraightThenHomesAndDestroysItsTarget) {
    cRacket* bat = AddBat();
    cMonster0* robot = AddRobot(-20.0f, 15.0f);
    cS300* seeker = AddSeeker(bat, 0.0f, 0.0f, robot);
    // The first update starts the straight flight. It still holds 0.65 seconds later and is over
    // by 0.8, and the turn changes the direction but keeps the speed of 25.
    seeker->Update(2.0f);
    seeker->Update(2.65f);
    EXPECT_FLOAT_EQ(0.0f, seeker->body->velocity[0]); // still straight
    seeker->Update(2.75f);
    seeker->Update(2.8f);
    EXPECT_LT(seeker->body->velocity[0], 0.0f); // turned toward the robot
    EXPECT_NEAR(25.0f, Vec3Length(seeker->body->velocity), 1e-3f);
    EXPECT_FALSE(robot->dead);

    // Within 4 of the target: no contact is needed.
    const float near[3] = {-17.0f, 13.0f, 0.0f};
    // The offset to the robot at (-20, 15) is (3, 2), about 3.6 long and so inside the limit of 4.
    // Body and model are moved together to keep them at one place.
    SetBodyPosition(seeker->body, near);
    SetModelPosition(seeker->model, near);
    seeker->Update(2.9f);
    EXPECT_TRUE(seeker->dead);
    EXPECT_TRUE(robot->dead);
    EXPECT_EQ(robot->score, g_Game.players[0].score);
}

// The sweep sets the seeker's target to null, the same value an unguided missile has. The seeker
// must still die once its straight flight is over, so a null target alone must not turn it into an
// unguided one.
TEST_F(MissilesTest, ASeekerWhoseTargetDiesFirstIsKilledWithoutPoints) {
    cRacket* bat = AddBat();
    // Killed during the straight flight; then the sweep deletes it before the
    // seeker looks at it again.
    for (bool purged : {false, true}) {
        SCOPED_TRACE(purged);
        cMonster0* robot = AddRobot(-20.0f, 15.0f);
        cS300* seeker = AddSeeker(bat, 0.0f, 0.0f, robot);
        seeker->Update(2.0f);
        robot->Kill();
        if (purged) {
            g_Game.RemoveDeadObjects();
            EXPECT_EQ(nullptr, seeker->target);
        }
        seeker->Update(2.5f);
        EXPECT_FALSE(seeker->dead); // straight flight goes on
        seeker->Update(2.8f);
        EXPECT_TRUE(seeker->dead);
        EXPECT_EQ(0, g_Game.players[0].score);
    }
}

TEST_F(MissilesTest, AMissileHandsItsContactToBricksRobotsAndTheBoss) {
    cS300* missile = new cS300(nullptr);
    ASSERT_TRUE(g_Game.AddObject(missile, 3, 0, SHAPE_CIRCLE, 0, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f,
                                 10.0f, true, nullptr));
    for (int kind : {OK_BRICK, OK_MONSTER0, OK_MONSTER1, OK_MONSTER2, OK_BOSS, OK_BALL, OK_PRIZE}) {
        SCOPED_TRACE(kind);
        // A fresh stub for each kind keeps the expected count at exactly one or zero.
        cStubObject other(kind);
        missile->Collide(&other);
        EXPECT_EQ(kind != OK_BALL && kind != OK_PRIZE, other.collisions.size() == 1u);
    }
    missile->Collide(nullptr);
    missile->Kill();
    EXPECT_TRUE(missile->dead);
    EXPECT_EQ(nullptr, missile->trail);
}

} // namespace
} // namespace objects_test
