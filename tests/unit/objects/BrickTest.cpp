/*
 * Puts bricks in the path of balls, bullets, bombs and missiles and checks what a hit leaves
 * behind: the brick's type, texture and sounds, new balls, prizes, scores and the count of bricks
 * left. Most tests build the contact by hand: they add a brick and a hitter through the fixture,
 * set the body's contact normal where it matters, and call Collide directly. The last test steps
 * the simulator instead, so that the contact arises by itself. Results are read from shared
 * globals such as g_Game, BricksLeft and BallList, so tests that loop over cases either clean up
 * after each one or compare with a value taken just before the hit. A destroyed brick is only
 * marked dead, which is why its fields can still be read after Collide.
 */
#include "game/objects/Brick.h"

#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "app/Vector.h"
#include "game/physics/PhisicObject.h"
#include "platform/Random.h"
#include "render/Model.h"

namespace objects_test {
namespace {

class BrickTest : public ObjectsTest {
protected:
    // The values index the names in HitterName, and the first table test loops from BALL to
    // MISSILE. A new hitter needs a name there and a case in MakeHitter.
    enum Hitter { BALL, BULLET, BOMB, MISSILE };

    // A hitter of the bat just below the brick, as the contact answer hands
    // it over; a ball's contact normal is given by the caller.
    cGameObject* MakeHitter(Hitter hitter, cRacket* bat, float x, float y) {
        switch (hitter) {
        case BALL: {
            // Flies up and to the right at (3, 12), so the ball really travels towards a brick
            // placed above it.
            cBall* ball = AddBall(x, y, 3.0f, 12.0f, bat);
            return ball;
        }
        case BULLET:
            return AddBullet(x, y, bat);
        case BOMB:
            return AddBomb(x, y, bat);
        case MISSILE:
            return AddMissile(x, y, bat);
        }
        // Reached only for a value outside the enum; the all-hitters test asserts against it
        // before touching the body.
        return nullptr;
    }
};

const char* HitterName(int hitter) {
    // Order follows Hitter. The index is not checked, so callers must pass 0 to 3.
    static const char* const names[] = {"ball", "bullet", "bomb", "missile"};
    return names[hitter];
}

TEST_F(BrickTest, EveryTypeAgainstEveryHitter) {
    // What one hit leaves: a ball or bullet applies the type's rule; a bomb
    // or an unguided missile applies it too and then destroys the brick.  A
    // chameleon starts as a one-hit brick; an explosive brick explodes at once.
    const struct {
        int kind;
        bool diesByBall;
        // Compared only when the brick survives, so in rows with diesByBall set this value has no
        // effect.
        int typeAfterBall;
        // Despite the name, this is expected for all four hitters, because each of them belongs to
        // a bat here. Kinds 8 and 11 thus add one ball even when a bomb hits them.
        int newBallsByBall;
    } types[] = {
        {1, true, 1, 0}, {2, false, 1, 0}, {3, false, 2, 0},   {4, false, 4, 0},
        {5, true, 5, 0}, {6, true, 6, 0},  {7, false, 7, 0},   {8, true, 8, 1},
        {9, true, 9, 0}, {10, true, 1, 0}, {11, false, 11, 1}, {12, false, 12, 0},
    };
    for (const auto& t : types) {
        for (int h = BALL; h <= MISSILE; ++h) {
            SCOPED_TRACE(testing::Message() << "kind " << t.kind << " hit by " << HitterName(h));
            cRacket* bat = AddBat();
            cBrick* brick = AddBrick(t.kind, 0.0f, 10.0f);
            // Read after AddBrick, so a brick that counts is already included and its death shows
            // as a drop of one.
            const int bricksLeft = BricksLeft;
            cGameObject* hitter = MakeHitter(static_cast<Hitter>(h), bat, 0.0f, 8.5f);
            ASSERT_NE(hitter, nullptr);
            hitter->body->hitNormal[1] = -1.0f; // hit from below
            // Taken after the hitter is made: a ball hitter is itself in BallList and must not
            // pass for a new ball.
            const std::size_t balls = BallList.size();

            brick->Collide(hitter);

            const bool area = h == BOMB || h == MISSILE;
            // Area hitters overrule the type's rule. Kind 4 survives a ball and a bullet but not a
            // bomb or a missile.
            const bool dies = area || t.diesByBall;
            EXPECT_EQ(brick->dead, dies);
            if (!dies) {
                EXPECT_EQ(brick->type, t.typeAfterBall);
            }
            // Kinds 4, 11 and 12 never enter BricksLeft, so destroying one leaves the count alone.
            // A bomb on kind 2 lowers it by one, a bomb on kind 12 by nothing.
            const bool counted = t.kind != 4 && t.kind != 11 && t.kind != 12;
            EXPECT_EQ(BricksLeft, bricksLeft - (dies && counted ? 1 : 0));
            EXPECT_EQ(BallList.size(), balls + t.newBallsByBall);
            // A bullet is used up; an unguided missile and a bomb fly on.
            EXPECT_EQ(hitter->dead, h == BULLET);
            if (!brick->dead) {
                brick->Kill();
            }
            // The bat, the hitter and any ball made by the hit go as well. Kill only marks them,
            // and the sweep after the loop takes them off the list, so the next round starts with
            // no leftovers.
            for (cGameObject* object : g_Game.objects) {
                if (!object->dead) {
                    object->Kill();
                }
            }
            g_Game.RemoveDeadObjects();
            g_Game.damagedBricks.clear();
            // The count is global and would otherwise carry over into the next round.
            BricksLeft = 0;
        }
    }
}

TEST_F(BrickTest, WhatOneBallHitSoundsLike) {
    // Hit from below by a ball of the first bat: the hit's sound and, for a
    // destroyed brick, its destruction sound.
    const struct {
        int kind;
        bool locked;
        // Expected number of plays; each row has exactly one. sound010 goes with a destroyed brick
        // and with kind 11 releasing its ball, sound013 with a brick that loses one of its hits,
        // and sound014 with a hit that achieves nothing, such as kind 7 struck from below or a
        // locked brick of either kind tried.
        int sound010, sound013, sound014;
    } cases[] = {
        {1, false, 1, 0, 0},  {2, false, 0, 1, 0},  {3, false, 0, 1, 0},  {4, false, 0, 0, 1},
        {5, false, 1, 0, 0},  {7, false, 0, 0, 1},  {8, false, 1, 0, 0},  {9, false, 1, 0, 0},
        {10, false, 1, 0, 0}, {11, false, 1, 0, 0}, {12, false, 0, 0, 1}, {1, true, 0, 0, 1},
        {3, true, 0, 0, 1},
    };
    cHeardSounds sounds;
    cRacket* bat = AddBat();
    for (const auto& c : cases) {
        cBrick* brick = AddBrick(c.kind, 0.0f, 10.0f);
        if (c.locked) {
            brick->SetLockModel();
        }
        cBall* ball = AddBall(0.0f, 8.5f, 0.0f, 10.0f, bat);
        ball->body->hitNormal[1] = -1.0f;
        // Forgetting comes after the brick, lock and ball are set up, so that the counts cover the
        // Collide call alone.
        sounds.Forget();
        brick->Collide(ball);
        EXPECT_EQ(sounds.Plays("sound010"), c.sound010) << "kind " << c.kind;
        EXPECT_EQ(sounds.Plays("sound013"), c.sound013) << "kind " << c.kind;
        EXPECT_EQ(sounds.Plays("sound014"), c.sound014) << "kind " << c.kind;
        if (!brick->dead) {
            brick->Kill();
        }
        ball->Kill();
    }
}

TEST_F(BrickTest, TripleBrickShowsItsDamageAndDiesOnTheThirdHit) {
    cBrick* brick = AddBrick(3, 0.0f, 10.0f);
    cBall* ball = AddBall(0.0f, 8.5f, 0.0f, 10.0f, nullptr);
    // The last digit of the texture name follows the damage: a fresh kind 3 brick shows box050,
    // then box051 as type 2 and box052 as type 1.
    EXPECT_EQ(brick->textureName, "box050");
    brick->Collide(ball);
    EXPECT_EQ(brick->type, 2);
    EXPECT_EQ(brick->textureName, "box051");
    brick->Collide(ball);
    EXPECT_EQ(brick->type, 1);
    EXPECT_EQ(brick->textureName, "box052");
    // Listed once per hit; the oldest entry goes when two are listed.
    ASSERT_EQ(g_Game.damagedBricks.size(), 2u);
    // Both entries are this same brick, since the two hits it survived each listed it.
    EXPECT_EQ(g_Game.damagedBricks.back(), brick);
    brick->Collide(ball);
    EXPECT_TRUE(brick->dead);
}

TEST_F(BrickTest, DamagedBricksKeepTheTwoLatest) {
    // One ball serves all three bricks from where it stands. Collide takes the contact as given
    // and does not ask whether the two really touch.
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 10.0f, nullptr);
    cBrick* a = AddBrick(2, -10.0f, 10.0f);
    cBrick* b = AddBrick(2, 0.0f, 10.0f);
    cBrick* c = AddBrick(2, 10.0f, 10.0f);
    a->Collide(ball);
    b->Collide(ball);
    c->Collide(ball);
    // The third hit pushes out a, the oldest entry, and leaves b and c in the order they were hit.
    ASSERT_EQ(g_Game.damagedBricks.size(), 2u);
    EXPECT_EQ(g_Game.damagedBricks.front(), b);
    EXPECT_EQ(g_Game.damagedBricks.back(), c);
}

TEST_F(BrickTest, TopOnlyBrickDiesOnlyFromAboveInItsOwnFrame) {
    const struct {
        float angle;
        // Contact normal in world axes. It is judged after being turned back by the brick's angle:
        // with the brick at 90 degrees, (-1, 0) becomes (0, 1) and counts as from above, while (0,
        // 1) becomes a side hit.
        float nx, ny;
        bool dies;
    } cases[] = {
        {0.0f, 0.0f, 1.0f, true},    {0.0f, 0.0f, -1.0f, false},
        {0.0f, 1.0f, 0.0f, false},   {0.0f, 0.6f, 0.8f, true},
        {0.0f, 0.61f, 0.79f, false}, {90.0f, -1.0f, 0.0f, true}, // the turned top face points left
        {90.0f, 0.0f, 1.0f, false},
    };
    for (const auto& c : cases) {
        cBrick* brick = AddBrick(7, 0.0f, 10.0f);
        brick->model->angleZ = c.angle;
        // The ball falls in the same way in every case, so the outcome rests on the normal and the
        // angle alone. The pair 0.8 and 0.79 brackets the limit on the upward part of the normal.
        cBall* ball = AddBall(0.0f, 12.0f, 0.0f, -10.0f, nullptr);
        ball->body->hitNormal[0] = c.nx;
        ball->body->hitNormal[1] = c.ny;
        brick->Collide(ball);
        EXPECT_EQ(brick->dead, c.dies) << c.angle << ": " << c.nx << "," << c.ny;
    }
}

TEST_F(BrickTest, LockedBrickOnlySoundsUntilTheLockIsRemoved) {
    cBrick* brick = AddBrick(2, 0.0f, 10.0f);
    brick->SetLockModel();
    ASSERT_NE(brick->lockModel, nullptr);
    // Kept because RemoveLock clears the brick's pointer, while the model itself is only marked
    // dead and can still be checked.
    cModel* lock = brick->lockModel;
    cBall* ball = AddBall(0.0f, 8.5f, 0.0f, 10.0f, nullptr);
    brick->Collide(ball);
    // A hit on a locked brick neither lowers its type nor lists it as damaged; the same hit after
    // RemoveLock takes type 2 to 1.
    EXPECT_EQ(brick->type, 2);
    EXPECT_TRUE(g_Game.damagedBricks.empty());
    brick->RemoveLock();
    EXPECT_TRUE(lock->dead);
    EXPECT_EQ(brick->lockModel, nullptr);
    brick->Collide(ball);
    EXPECT_EQ(brick->type, 1);
}

TEST_F(BrickTest, AreaDamageReachesBricksAndNothingFurtherThanItsRadius) {
    const struct {
        Hitter hitter;
        // Distance between the two brick centres. The cases bracket the reach: between 5.4 and 5.6
        // for a bomb, and between 4.9 and 5.1 for a missile.
        float distance;
        bool dies;
    } cases[] = {
        {BOMB, 5.4f, true},     {BOMB, 5.6f, false}, {MISSILE, 4.9f, true},
        {MISSILE, 5.1f, false}, {BOMB, 3.0f, true},
    };
    for (const auto& c : cases) {
        cBrick* target = AddBrick(4, 0.0f, 10.0f); // indestructible by balls
        cBrick* other = AddBrick(4, c.distance, 10.0f);
        // The hitter sits exactly on the target, so the other brick is equally far from both and
        // the distance is unambiguous.
        cGameObject* hitter = MakeHitter(c.hitter, nullptr, 0.0f, 10.0f);
        target->Collide(hitter);
        EXPECT_TRUE(target->dead);
        EXPECT_EQ(other->dead, c.dies) << HitterName(c.hitter) << " at " << c.distance;
        EXPECT_FALSE(target->debris);
    }
}

TEST_F(BrickTest, GuidedMissileIsUsedUpShieldedBallBreaksThrough) {
    cBrick* brick = AddBrick(4, 0.0f, 10.0f);
    cStubObject robot(OK_MONSTER1);
    // Passing a target makes the missile guided. Unlike the unguided one, which flies on, it dies
    // with the hit, and it still destroys a brick that balls cannot.
    cS300* guided = AddMissile(0.0f, 8.5f, nullptr, &robot);
    brick->Collide(guided);
    EXPECT_TRUE(guided->dead);
    EXPECT_TRUE(brick->dead);

    cBrick* hard = AddBrick(4, 10.0f, 10.0f);
    cBall* ball = AddBall(10.0f, 8.5f, 0.0f, 10.0f, nullptr);
    // The shield lets a ball destroy kind 4, which an ordinary ball leaves whole, and the ball
    // survives.
    ball->SetShield(true);
    hard->Collide(ball);
    EXPECT_TRUE(hard->dead);
    EXPECT_FALSE(hard->debris);
    EXPECT_FALSE(ball->dead);
}

TEST_F(BrickTest, ExplosiveBallLeavesTheBrickToTheExplosionChain) {
    // Even an indestructible brick explodes, for the ball's player; an
    // explosive brick next to it waits in the chain for that player.
    cRacket* bat = AddBat();
    cBrick* brick = AddBrick(4, 0.0f, 10.0f);
    cBrick* neighbour = AddBrick(6, 0.0f, 12.0f); // just above
    cBall* ball = AddBall(0.0f, 8.5f, 1.0f, 10.0f, bat);
    ball->explosive = true;
    brick->Collide(ball);
    EXPECT_TRUE(brick->dead);
    EXPECT_FALSE(brick->debris);
    EXPECT_FLOAT_EQ(brick->lastHitVelocity[1], 10.0f);
    // Players are numbered from 1 but stored from 0: the first bat's score is in players[0], while
    // lastPlayer below reads 1. Zero in lastPlayer means no player.
    EXPECT_EQ(g_Game.players[0].score, brick->scoreValue);
    EXPECT_EQ(g_Game.players[1].score, 0);
    // The neighbour is only queued. Nothing in this test works through the chain, so it has to be
    // alive still.
    EXPECT_FALSE(neighbour->dead);
    ASSERT_EQ(g_Game.brickChain.size(), 1u);
    EXPECT_EQ(g_Game.brickChain.front(), neighbour);
    EXPECT_EQ(neighbour->lastPlayer, 1);
    EXPECT_FALSE(ball->dead);
}

TEST_F(BrickTest, HittersWithoutABatStillWork) {
    // A bomb without an owner and a ball without a bat: nobody scores and a
    // ball-making brick makes nothing for nobody.
    cBrick* maker = AddBrick(8, 0.0f, 10.0f);
    cBomb* bomb = AddBomb(0.0f, 10.0f, nullptr);
    maker->Collide(bomb);
    EXPECT_TRUE(maker->dead);
    // A bomb without an owner destroys the ball maker, but no ball comes out, whereas with a bat
    // behind the bomb one would.
    EXPECT_TRUE(BallList.empty());

    cBrick* releaser = AddBrick(11, 10.0f, 10.0f);
    cBall* ball = AddBall(10.0f, 8.5f, 0.0f, 10.0f, nullptr);
    releaser->Collide(ball);
    // The hitter plus the released ball. Kind 11 releases its ball even when nobody owns the
    // hitter, and the new ball then has no bat either.
    ASSERT_EQ(BallList.size(), 2u);
    EXPECT_EQ(BallList.back()->ownerBat, nullptr);

    // The releaser serves as an owner that is a game object but not a bat; the hit must cope with
    // that as well as with no owner.
    cBomb* robotBomb = AddBomb(-10.0f, 10.0f, releaser); // an owner that is not a bat
    cBrick* plain = AddBrick(1, -10.0f, 10.0f);
    plain->Collide(robotBomb);
    EXPECT_TRUE(plain->dead);
}

TEST_F(BrickTest, NewBallsOfBallBricks) {
    // A fixed seed makes draws from the game's random generator repeatable. The course check
    // further down still accepts any angle in the allowed range.
    GameSrand(7);
    cRacket* bat = AddBat();
    cBrick* releaser = AddBrick(11, 0.0f, 10.0f);
    cBall* ball = AddBall(0.0f, 8.5f, 0.0f, 10.0f, bat);
    releaser->Collide(ball);
    ASSERT_EQ(BallList.size(), 2u);
    cBall* released = BallList.back();
    EXPECT_EQ(released->ownerBat, bat);
    EXPECT_EQ(released->body->prevPartner, releaser->body);
    EXPECT_NEAR(Vec3Length(released->body->velocity), start_vel[1], 1e-4f);
    // Within 30 degrees of the hitter's course.
    EXPECT_GT(released->body->velocity[1] / start_vel[1], 0.866f - 1e-4f);

    // A ball maker sends its ball along the last hit, at the start speed.
    cBrick* maker = AddBrick(8, 10.0f, 10.0f);
    // Velocity (6, 8) has length 10 and so direction (0.6, 0.8). The new ball keeps that direction
    // but flies at start_vel[1], whatever the hitter's own speed.
    cBall* second = AddBall(10.0f, 8.5f, 6.0f, 8.0f, bat);
    maker->Collide(second);
    cBall* made = BallList.back();
    EXPECT_FLOAT_EQ(made->body->velocity[0], 0.6f * start_vel[1]);
    EXPECT_FLOAT_EQ(made->body->velocity[1], 0.8f * start_vel[1]);
    EXPECT_FLOAT_EQ(made->body->position[0], 10.0f);
    EXPECT_EQ(maker->lastPlayer, 0); // reset once dead
}

TEST_F(BrickTest, DestroyedBrickReleasesItsPrizeWithAThirdOfTheHit) {
    // The last argument is the prize kind, which the released prize must carry.
    cBrick* brick = AddBrick(1, 3.0f, 10.0f, 14);
    cBall* ball = AddBall(3.0f, 8.5f, 3.0f, 9.0f, nullptr);
    brick->Collide(ball);
    cPrize* prize = FirstPrize();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->prizeKind, 14);
    EXPECT_FLOAT_EQ(prize->body->position[0], 3.0f);
    EXPECT_FLOAT_EQ(prize->body->position[1], 10.0f);
    // A third of the ball's velocity (3, 9) is (1, 3).
    EXPECT_FLOAT_EQ(prize->body->velocity[0], 1.0f);
    EXPECT_FLOAT_EQ(prize->body->velocity[1], 3.0f);

    // The key goes to the first player at once: no capsule falls.
    cBrick* key = AddBrick(1, -3.0f, 10.0f, 300);
    // The first prize has to go before the second hit, or FirstPrize would find it and hide
    // whether the key dropped a capsule.
    prize->Kill();
    key->Collide(ball);
    EXPECT_TRUE(key->dead);
    EXPECT_EQ(FirstPrize(), nullptr);
}

TEST_F(BrickTest, NextLevelPrizeIsScheduledOnceWhenFewBricksAreLeft) {
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 10.0f, nullptr);
    cBrick* a = AddBrick(1, -10.0f, 10.0f);
    cBrick* b = AddBrick(1, 0.0f, 10.0f);
    cBrick* c = AddBrick(1, 10.0f, 10.0f);
    // Kind 12 does not count towards BricksLeft, which is therefore 3 with four bricks on the
    // field.
    cBrick* hard = AddBrick(12, 0.0f, 20.0f);
    ASSERT_EQ(BricksLeft, 3);
    // Other timed calls may already be waiting, so only the growth of the list is checked.
    const std::size_t calls = g_Game.timedCalls.GetCount();
    a->Collide(ball);
    EXPECT_EQ(BricksLeft, 2);
    EXPECT_FALSE(g_Game.nextLevelPrizeOn);
    b->Collide(ball);
    EXPECT_EQ(BricksLeft, 1);
    // Going from 3 bricks to 2 schedules nothing; going from 2 to 1 sets the flag and adds one
    // timed call.
    EXPECT_TRUE(g_Game.nextLevelPrizeOn);
    EXPECT_EQ(g_Game.timedCalls.GetCount(), calls + 1);
    hard->Kill();
    EXPECT_EQ(BricksLeft, 1);
    c->Collide(ball);
    EXPECT_EQ(BricksLeft, 0);
    // Destroying the last brick must not schedule the prize a second time.
    EXPECT_EQ(g_Game.timedCalls.GetCount(), calls + 1);
}

TEST_F(BrickTest, BossLevelsNeverScheduleTheNextLevelPrize) {
    // A boss life above zero marks a boss level. One brick is left after the hit, which is enough
    // to schedule the prize on an ordinary level.
    g_Game.bossInitLife = 100;
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 10.0f, nullptr);
    AddBrick(1, -10.0f, 10.0f);
    cBrick* b = AddBrick(1, 0.0f, 10.0f);
    b->Collide(ball);
    EXPECT_EQ(BricksLeft, 1);
    EXPECT_FALSE(g_Game.nextLevelPrizeOn);
}

TEST_F(BrickTest, MidFieldSpotsAreRecordedStrictlyInsideTwentyToEighty) {
    // px = (x + 31) / 0.62, py = (y + 27) / 0.52.
    const struct {
        float x, y;
        // Both percentages must lie strictly between 20 and 80. For x = -18, px is 13 / 0.62,
        // about 21, and is recorded; for x = 25 it is about 90 and is not. For y = 14, py is 41 /
        // 0.52, about 79.
        bool recorded;
    } cases[] = {
        {-18.6f, 0.0f, false},                       // px exactly 20
        {-18.0f, 0.0f, true},  {0.0f, 14.6f, false}, // py exactly 80
        {0.0f, 14.0f, true},   {25.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        g_Game.destroyedBrickSpots.clear();
        cBrick* brick = AddBrick(1, c.x, c.y);
        // An angle other than zero shows that the record takes it from the model.
        brick->model->angleZ = 30.0f;
        brick->Kill();
        ASSERT_EQ(g_Game.destroyedBrickSpots.size(), c.recorded ? 1u : 0u) << c.x << "," << c.y;
        if (c.recorded) {
            const LevelObjectRecord& spot = g_Game.destroyedBrickSpots.back();
            EXPECT_FLOAT_EQ(spot.x, c.x);
            EXPECT_FLOAT_EQ(spot.y, c.y);
            EXPECT_FLOAT_EQ(spot.angle, 30.0f);
            EXPECT_EQ(spot.shape, SHAPE_BOX);
            EXPECT_EQ(spot.kind, 1);
            EXPECT_EQ(spot.prize, -1);
            EXPECT_EQ(spot.lock, -1);
            EXPECT_EQ(spot.texture, 5);
        }
    }
}

TEST_F(BrickTest, ChameleonSwitchesEveryTwoSecondsFromItsFirstUpdate) {
    cBrick* brick = AddBrick(10, 0.0f, 10.0f);
    EXPECT_EQ(brick->type, 1);
    // Update takes the running time, not a step. The first call, at 1.0, switches to type 4 at
    // once and puts the next switch at 3.0, so 2.9 changes nothing and 3.1 brings type 1 back.
    brick->Update(1.0f);
    EXPECT_EQ(brick->type, 4);
    EXPECT_EQ(brick->textureName, "box030");
    brick->Update(2.9f);
    EXPECT_EQ(brick->type, 4);
    cBall* ball = AddBall(0.0f, 8.5f, 0.0f, 10.0f, nullptr);
    brick->Collide(ball);
    // In its type 4 phase the chameleon withstands the ball that would destroy it as type 1.
    EXPECT_FALSE(brick->dead);
    brick->Update(3.1f);
    EXPECT_EQ(brick->type, 1);
    EXPECT_EQ(brick->textureName, "box000");
    EXPECT_EQ(brick->model->angleZ, 0.0f); // a chameleon never turns
}

TEST_F(BrickTest, TexturesAndOverlays) {
    const struct {
        int type;
        int number;
        const char* name;
    } textures[] = {{1, 5, "box050"}, {1, 12, "box120"}, {6, 5, "box300"}};
    for (const auto& t : textures) {
        cBrick brick;
        brick.type = t.type;
        brick.SetTexture(t.number);
        EXPECT_EQ(brick.textureName, t.name);
        // A negative number leaves the current texture in place.
        brick.SetTexture(-1);
        EXPECT_EQ(brick.textureName, t.name);
    }

    const struct {
        int kind;
        int prize;
        int overlays;
        bool active;
    } overlays[] = {{1, -1, 0, false}, {5, -1, 1, true},  {8, -1, 1, true}, {9, -1, 1, true},
                    {11, -1, 3, true}, {1, 300, 1, true}, {6, -1, 0, true}};
    for (const auto& o : overlays) {
        cBrick* brick = AddBrick(o.kind, 0.0f, 10.0f, o.prize);
        int n = 0;
        for (cModel* overlay : brick->overlays) {
            // Unused overlay slots hold null, so only the filled ones are counted.
            n += overlay != nullptr ? 1 : 0;
        }
        EXPECT_EQ(n, o.overlays) << "kind " << o.kind;
        EXPECT_EQ(brick->active, o.active) << "kind " << o.kind;
        brick->Kill();
        // Kill must clear the slots, as a brick stays listed after its death and must not keep
        // pointers to its overlays.
        for (cModel* overlay : brick->overlays) {
            EXPECT_EQ(overlay, nullptr);
        }
    }
}

TEST_F(BrickTest, OrbitingBallsAndSpinningBricksTurnWithTime) {
    cBrick* orbit = AddBrick(11, 0.0f, 10.0f);
    // The first update only starts the clock; the turn is measured from 1.0, so the update at 2.0
    // covers one second.
    orbit->Update(1.0f);
    orbit->Update(2.0f); // overlays turn obj_speed_rot = 20 degrees per second
    EXPECT_FLOAT_EQ(orbit->overlays[0]->angleY, 20.0f);
    // The three balls stand 120 degrees apart around the brick, turned by 1.5 x 20.
    float expected[3] = {0.0f, 1.0f, 0.0f};
    Vec2RotateDeg(expected, 30.0f + 120.0f);
    EXPECT_NEAR(orbit->overlays[1]->position[0], expected[0], 1e-5f);
    EXPECT_NEAR(orbit->overlays[1]->position[1], 10.0f + expected[1], 1e-5f);

    cBrick* spinner = AddBrick(12, 10.0f, 10.0f);
    spinner->model->angleZ = 355.0f;
    spinner->Update(1.0f);
    // Half a second at 20 degrees per second adds 10 to 355.
    spinner->Update(1.5f);
    EXPECT_FLOAT_EQ(spinner->model->angleZ, 5.0f); // 365 brought back below 360
}

TEST_F(BrickTest, ABallInTheFieldBreaksABrickAndBouncesBack) {
    cBrick* brick = AddBrick(1, 0.0f, 10.0f);
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 20.0f, nullptr);
    float t = 0.0f;
    // Forty steps of 0.035 last 1.4 seconds, in which the ball could cover 28 units. The brick is
    // only 10 away, so the limit merely stops the loop if no contact comes.
    for (int i = 0; i < 40 && !brick->dead; ++i) {
        t += 0.035f;
        field.sim().Step(t, 0.035f);
    }
    EXPECT_TRUE(brick->dead);
    EXPECT_EQ(BricksLeft, 0);
    // The ball turns back even though the hit destroyed the brick, and the bounce keeps its speed
    // of 20.
    EXPECT_LT(ball->body->velocity[1], 0.0f);
    EXPECT_NEAR(Vec3Length(ball->body->velocity), 20.0f, 1e-3f);
}

} // namespace
} // namespace objects_test
