/*
 * Arms player 1's bat by applying prizes directly and checks what its weapons launch, how
 * ammunition is counted, what the HUD shows and how each prize ends. Catching a prize arms the
 * bat, firing uses the ammunition up, and using up the last of it switches the prize off, which in
 * turn disarms the bat. The gun, the missile refills and the flame work through timed calls, so
 * the tests set the clock and run the calls due by then. Launched objects are looked up in
 * g_Game.objects by their kind.
 */
#include "game/objects/Racket.h"

#include <cmath>

#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "app/Vector.h"
#include "game/objects/Bullet.h"
#include "game/objects/Flamer.h"
#include "game/objects/Monster.h"
#include "game/objects/S300.h"
#include "game/objects/Shot.h"
#include "game/physics/PhisicObject.h"
#include "platform/Random.h"
#include "render/Model.h"
#include "render/Particle.h"
#include "ui/widgets/Label.h"

namespace objects_test {
namespace {

// Player 1's bat armed by caught prizes, with the HUD panel.
class WeaponsTest : public ObjectsTest {
protected:
    WeaponsTest() {
        AddModel("rob_001c.3ds", 2.0f, 2.0f, 2.0f);
        bat = AddBat();
    }
    cUser& player() { return g_Game.players[0]; }
    // The count comes first because the index operator would insert an entry for a kind that was
    // never caught.
    bool Active(int kind) { return player().prizes.count(kind) && player().prizes[kind]; }
    void Catch(int kind) { g_Game.ApplyPrize(kind, &player()); }
    // Firing only books a timed call; nothing is launched until the calls are run. That is why
    // tests run the same time once more after pressing fire.
    void RunAt(float seconds) {
        SetTime(seconds);
        g_Game.timedCalls.Run(seconds);
    }
    std::string Counter(int kind) {
        cLabel* icon = panel->FindPrizeIcon(kind, 1);
        // A missing icon gets a text of its own, so a failed comparison tells it apart from an
        // empty label.
        return icon != nullptr ? icon->text : "(no icon)";
    }
    // The cast is unchecked, so kind must be one whose objects really are of type T. Callers take
    // the last entry as the newest and so rely on the list keeping the order of creation.
    template <class T> static std::vector<T*> Live(int kind) {
        std::vector<T*> found;
        for (cGameObject* object : g_Game.objects) {
            if (object->kind == kind && !object->dead) {
                found.push_back(static_cast<T*>(object));
            }
        }
        return found;
    }
    static cMonster0* AddRobot(float x, float y) {
        cMonster0* robot = new cMonster0;
        // A non-fatal check, because the fatal ones of the test library can only stand in
        // functions that return void.
        EXPECT_TRUE(g_Game.AddObject(robot, 10, 0, SHAPE_CIRCLE, 0, x, y, 0.0f, 0.0f, 0.0f, 0.0f,
                                     100.0f, true, nullptr));
        return robot;
    }

    cHudPanel hud;
    // Read from hud, which must therefore be declared first; both are ready before the constructor
    // body adds the bat.
    cPanel* panel = hud.panel;
    cRacket* bat;
};

TEST_F(WeaponsTest, TheGunFiresPairsCountingOneAndEndsWhenReleasedEmpty) {
    Catch(4);
    EXPECT_EQ(num_bullets, bat->bulletsLeft);
    // Cut to two so that the gun runs empty after two pairs.
    bat->bulletsLeft = 2;
    RunAt(2.0f);
    bat->FirePrimary();
    const TimedCallHandle call = bat->gunCall;
    ASSERT_TRUE(call);
    EXPECT_NE(nullptr, bat->leftMuzzle);
    bat->FirePrimary(); // already firing: nothing new
    EXPECT_EQ(call, bat->gunCall);
    // The first pair is due at the very time of the press. Two bullets leave, but the count drops
    // by one only.
    RunAt(2.0f);
    EXPECT_EQ(2, CountLive(OK_BULLET));
    EXPECT_EQ(1, bat->bulletsLeft);
    EXPECT_EQ("1", Counter(4));
    RunAt(2.25f); // the last one still fires a pair
    EXPECT_EQ(4, CountLive(OK_BULLET));
    EXPECT_EQ(0, bat->bulletsLeft);
    RunAt(2.5f); // empty: nothing until fire is released
    EXPECT_EQ(4, CountLive(OK_BULLET));
    // An empty gun still holds its prize and icon while fire is pressed; the release below ends
    // them.
    EXPECT_TRUE(Active(4));
    EXPECT_NE(nullptr, panel->FindPrizeIcon(4, 1));

    const std::vector<cBullet*> bullets = Live<cBullet>(OK_BULLET);
    for (cBullet* bullet : bullets) {
        EXPECT_EQ(bat, bullet->ownerBat);
        // The gun's bullets are not active, while those of the flame further down are.
        EXPECT_FALSE(bullet->active);
        EXPECT_EQ(BF_CONSTANT_SPEED, bullet->body->flags);
        EXPECT_FLOAT_EQ(100.0f, bullet->body->velocity[1]);
        EXPECT_FLOAT_EQ(1.5f, bullet->body->position[2]);
        EXPECT_FLOAT_EQ(3.0f, std::fabs(bullet->body->position[0]));
    }
    // Released: the gun, its emitters and its prize end once, however the
    // end comes back into the release.
    bat->StopFire();
    EXPECT_FALSE(bat->gunCall);
    EXPECT_EQ(nullptr, bat->leftMuzzle);
    EXPECT_EQ(nullptr, bat->rightMuzzle);
    EXPECT_FALSE(Active(4));
    // -1 means unarmed, unlike 0, which is an armed gun that has run empty.
    EXPECT_EQ(-1, bat->bulletsLeft);
    EXPECT_EQ(nullptr, panel->FindPrizeIcon(4, 1));
}

TEST_F(WeaponsTest, AReleasedGunFiresAgainOnTheNextPress) {
    Catch(4);
    RunAt(2.0f);
    bat->FirePrimary();
    RunAt(2.0f);
    bat->StopFire();
    EXPECT_TRUE(Active(4));
    // The release keeps the rest of the ammunition: one pair was fired, so one is missing from the
    // full count.
    EXPECT_EQ(num_bullets - 1, bat->bulletsLeft);
    bat->FirePrimary();
    RunAt(3.0f);
    EXPECT_EQ(4, CountLive(OK_BULLET));
    // A turned bat fires along its angle.
    bat->SetAngle(30.0f);
    RunAt(3.25f);
    const std::vector<cBullet*> bullets = Live<cBullet>(OK_BULLET);
    const cBullet* last = bullets.back();
    // At 30 degrees the range factor is the cosine, about 0.87, and the speed of 100 has a
    // sideways part of -100 x 0.5 = -50; positive angles lean left.
    EXPECT_NEAR(std::cos(30.0f * 0.017453292f), last->rangeFactor, 1e-5f);
    EXPECT_NEAR(-50.0f, last->body->velocity[0], 1e-3f);
    // The level ends while the gun fires: it ends unarmed, fire stopped.
    player().AllPrizesOff();
    EXPECT_EQ(-1, bat->bulletsLeft);
    EXPECT_FALSE(bat->gunCall);
    EXPECT_EQ(nullptr, bat->leftMuzzle);
    // Ending an unarmed gun does nothing.
    player().PrizeOff(4, true);
    EXPECT_EQ(-1, bat->bulletsLeft);
    bat->DisarmGun();
    EXPECT_EQ(-1, bat->bulletsLeft);
}

TEST_F(WeaponsTest, SeekersEndAtOnceWithoutTargetsAndSkipTheDead) {
    RunAt(2.0f);
    // With no robot in the field the prize ends as it is caught: no launch time is set, and the
    // next wave is scheduled from the present time of 2.0.
    Catch(5);
    EXPECT_EQ(-1.0f, bat->homingLaunchTime);
    bat->LaunchSeeker(2.5f);
    EXPECT_EQ(0, CountLive(OK_S300));
    EXPECT_FLOAT_EQ(2.0f + time_after_dead, g_Game.nextWave[0]);

    cMonster0* robots[3] = {AddRobot(-10.0f, 10.0f), AddRobot(0.0f, 10.0f), AddRobot(10.0f, 10.0f)};
    Catch(5);
    EXPECT_TRUE(Active(5));
    EXPECT_FLOAT_EQ(0.5f, bat->homingInterval);
    // The launches count down through the three targets, from index 2 to index 0, one each half
    // second.
    EXPECT_EQ(2, bat->homingIndex);
    bat->LaunchSeeker(2.0f); // the first is due at once
    ASSERT_EQ(1, CountLive(OK_S300));
    EXPECT_EQ(robots[2], Live<cS300>(OK_S300)[0]->target);
    bat->LaunchSeeker(2.3f); // not yet
    EXPECT_EQ(1, CountLive(OK_S300));
    // Only robots[2] stays alive, so it moves from index 2 to index 0 of the living targets.
    robots[1]->Kill();
    robots[0]->Kill();       // the list of targets is now shorter than planned
    bat->LaunchSeeker(2.5f); // index 1: nobody left there
    EXPECT_EQ(1, CountLive(OK_S300));
    bat->LaunchSeeker(3.0f); // index 0: the robot that is left
    ASSERT_EQ(2, CountLive(OK_S300));
    EXPECT_EQ(robots[2], Live<cS300>(OK_S300)[1]->target);
    EXPECT_TRUE(Active(5));
    // The indices are used up, so this call launches nothing more and ends the prize.
    bat->LaunchSeeker(3.5f);
    EXPECT_FALSE(Active(5));
    EXPECT_EQ(-1.0f, bat->homingLaunchTime);
}

TEST_F(WeaponsTest, MountedMissilesFireBySidesAndRefillWhileTwoRemain) {
    Catch(6);
    ASSERT_NE(nullptr, bat->leftMissile);
    ASSERT_NE(nullptr, bat->rightMissile);
    EXPECT_EQ(BF_IMMOVABLE | BF_CONSTANT_SPEED, bat->leftMissile->body->flags);
    // The count includes the two missiles already mounted on the bat.
    EXPECT_EQ("5", Counter(6));
    float at[3];
    bat->MissileMountPoint(0, at);
    // Side 0 is the left one, 1.5 from the bat's centre; the right mount mirrors it.
    EXPECT_FLOAT_EQ(-1.5f, at[0]);
    EXPECT_FLOAT_EQ(kFrontRow - 0.5f, at[1]);
    EXPECT_FLOAT_EQ(3.0f, at[2]);

    // The mounted missiles follow the bat.
    bat->body->position[0] = 4.0f;
    // Despite its name this call places the missiles too: with the bat at 4.0 they stand at 2.5
    // and 5.5.
    bat->PlaceHeldBalls();
    EXPECT_FLOAT_EQ(2.5f, bat->leftMissile->body->position[0]);
    EXPECT_FLOAT_EQ(5.5f, bat->rightMissile->model->position[0]);

    RunAt(2.0f);
    cS300* left = bat->leftMissile;
    bat->FireMountedMissile();
    EXPECT_EQ(nullptr, bat->leftMissile);
    // The flag had kept the mounted missile in place; with it gone the simulator can move the
    // missile.
    EXPECT_EQ(0u, left->body->flags & BF_IMMOVABLE);
    EXPECT_FLOAT_EQ(33.333332f, left->body->velocity[1]);
    EXPECT_NE(nullptr, left->model->attachedEffect);
    EXPECT_EQ(4, bat->missilesLeft);
    EXPECT_EQ("4", Counter(6));
    bat->FireMountedMissile(); // right
    // The sides take turns strictly, so an empty side blocks the shot even when it could be
    // refilled from the remaining three.
    bat->FireMountedMissile(); // left is still empty: nothing, no fall back
    EXPECT_EQ(3, bat->missilesLeft);
    RunAt(3.01f); // both sides refilled
    EXPECT_NE(nullptr, bat->leftMissile);
    EXPECT_NE(nullptr, bat->rightMissile);
    bat->FireMountedMissile(); // left: 2 left, refilled
    bat->FireMountedMissile(); // right: 1 left, not refilled
    // Two were left when the left side fired, so it was refilled; after the right side fired only
    // the missile on the left remained, and there was none to mount.
    RunAt(4.02f);
    EXPECT_NE(nullptr, bat->leftMissile);
    EXPECT_EQ(nullptr, bat->rightMissile);
    EXPECT_EQ(1, bat->missilesLeft);
    // Fires the last missile, which ends the prize. All five are still flying, as the live count
    // shows.
    bat->FireMountedMissile();
    EXPECT_EQ(0, bat->missilesLeft);
    EXPECT_FALSE(Active(6));
    EXPECT_EQ(5, CountLive(OK_S300));
}

TEST_F(WeaponsTest, DisarmedMissilesLeaveNoSlotBehindAndArmAgain) {
    Catch(6);
    cS300* left = bat->leftMissile;
    player().PrizeOff(6, true);
    EXPECT_TRUE(left->dead);
    EXPECT_EQ(nullptr, bat->leftMissile);
    EXPECT_EQ(nullptr, bat->rightMissile);
    // The sweep deletes the killed missiles; the bat must not follow them.
    g_Game.RemoveDeadObjects();
    bat->PlaceHeldBalls();
    Catch(6);
    EXPECT_NE(nullptr, bat->leftMissile);
    EXPECT_NE(nullptr, bat->rightMissile);
    EXPECT_EQ(2, CountLive(OK_S300));
    // A mounted missile killed by something else is forgotten by the sweep.
    bat->rightMissile->Kill();
    // The sweep must also clear the bat's pointer, because the object behind it is deleted.
    g_Game.RemoveDeadObjects();
    EXPECT_EQ(nullptr, bat->rightMissile);
    // Points the next shot at the empty right side: nothing is fired and the count stays full.
    bat->nextSide = 1;
    bat->FireMountedMissile();
    EXPECT_EQ(num_s300, bat->missilesLeft);
}

TEST_F(WeaponsTest, DrumfireIsARingOfEightMissiles) {
    Catch(11);
    const std::vector<cS300*> ring = Live<cS300>(OK_S300);
    ASSERT_EQ(8u, ring.size());
    for (size_t i = 0; i < ring.size(); ++i) {
        SCOPED_TRACE(i);
        const cS300* m = ring[i];
        float expected[3] = {0.0f, 33.333332f, 0.0f};
        // The first missile goes straight up and each next one is turned 45 degrees further to the
        // left, so number 2 flies level to the left.
        Vec2RotateDeg(expected, 45.0f * static_cast<float>(i));
        EXPECT_NEAR(expected[0], m->body->velocity[0], 1e-3f);
        EXPECT_NEAR(expected[1], m->body->velocity[1], 1e-3f);
        // The ring starts at a fixed height in the field, not at the bat row.
        EXPECT_FLOAT_EQ(-10.0f, m->body->position[1]);
        EXPECT_FLOAT_EQ(1.5f, m->body->shape.size[0]);
        EXPECT_EQ(nullptr, m->target);
        EXPECT_EQ(bat, m->ownerBat);
        EXPECT_NE(nullptr, m->model->attachedEffect);
    }
}

TEST_F(WeaponsTest, CannonShotsArcToTheLandingBandAndBlastTheBricksAround) {
    Catch(18);
    EXPECT_EQ(num_cannon, bat->cannonShotsLeft);
    for (float batX : {-20.0f, 0.0f, 25.0f}) {
        SCOPED_TRACE(batX);
        bat->body->position[0] = batX;
        RunAt(2.0f);
        bat->FireCannon();
        std::vector<cShot*> shots = Live<cShot>(OK_SHOT);
        ASSERT_FALSE(shots.empty());
        cShot* shot = shots.back();
        // Kept out of every contact: it would deflect balls on its way.
        EXPECT_EQ(BF_NO_COLLISION, shot->body->flags);
        EXPECT_FLOAT_EQ(batX, shot->target[0]);
        // The shot lands at the bat's x but at a varying y, at most half the band's width from its
        // middle.
        EXPECT_LE(std::fabs(shot->target[1] - cannon_y), cannon_delta / 2.0f);
        // The height follows a parabola, 4s(1 - s) times cannon_h for the share s of the flight:
        // full at one half and 0.75 at one quarter. The y runs evenly from the bat row to the
        // target.
        shot->Update(2.0f + cannon_time / 2.0f);
        EXPECT_NEAR(cannon_h, shot->body->position[2], 1e-4f);
        EXPECT_NEAR((kFrontRow + shot->target[1]) / 2.0f, shot->body->position[1], 1e-3f);
        // Goes back in time, which works because Update derives the position from the time since
        // launch instead of adding steps.
        shot->Update(2.0f + cannon_time / 4.0f);
        EXPECT_NEAR(0.75f * cannon_h, shot->body->position[2], 1e-4f);
        shot->Kill();
    }
    EXPECT_EQ(std::to_string(num_cannon - 3), Counter(18));

    // The blast: bricks within the radius (inclusive, in three dimensions),
    // any kind, credited to the bat's player.
    RunAt(3.0f);
    bat->body->position[0] = 0.0f;
    bat->FireCannon();
    cShot* shot = Live<cShot>(OK_SHOT).back();
    const float landing = shot->target[1];
    cBrick* inside = AddBrick(4, cannon_radius - 0.01f, landing);
    cBrick* locked = AddBrick(1, 0.0f, landing + 1.0f);
    locked->SetLockModel();
    cBrick* outside = AddBrick(1, cannon_radius + 0.5f, landing);
    const int score = player().score;
    // At exactly the flight time the shot is still alive; it bursts only at an update after that.
    shot->Update(3.0f + cannon_time);
    EXPECT_FALSE(shot->dead);
    shot->Update(3.0f + cannon_time + 0.01f);
    EXPECT_TRUE(shot->dead);
    EXPECT_TRUE(inside->dead);
    EXPECT_TRUE(locked->dead);
    EXPECT_FALSE(outside->dead);
    // One point for each of the two bricks hit; the one outside the radius adds none.
    EXPECT_EQ(score + 2, player().score);
    // Three shots in the loop, one for the blast and this one: the test relies on num_cannon being
    // 5.
    bat->FireCannon(); // the last shot ends the prize
    EXPECT_FALSE(Active(18));
    EXPECT_EQ(0, bat->cannonShotsLeft);
    bat->FireCannon();
    // The earlier shots are dead and the refused one was never made, so only the last counts.
    EXPECT_EQ(1, CountLive(OK_SHOT));
}

TEST_F(WeaponsTest, ACannonShotLetsBallsPass) {
    Catch(18);
    RunAt(2.0f);
    bat->FireCannon();
    cShot* shot = Live<cShot>(OK_SHOT).back();
    cBall* ball =
        AddBall(shot->body->position[0] - 3.0f, shot->body->position[1] + 4.0f, 20.0f, 0.0f, bat);
    // Brings the shot down to the ball's plane and right into its path. In 0.2 seconds at speed 20
    // the ball goes 4 units, from 3 before this spot to 1 beyond it.
    SetBodyPositionXYZ(shot->body, shot->body->position[0], shot->body->position[1] + 4.0f, 0.0f);
    for (int i = 0; i < 20; ++i) {
        g_Game.simulator.Step(g_Game.simulator.time + 0.01f, 0.01f);
    }
    EXPECT_NEAR(20.0f, ball->body->velocity[0], 1e-3f);
    EXPECT_NEAR(0.0f, ball->body->velocity[1], 1e-3f);
}

TEST_F(WeaponsTest, TheFlameBurnsItsVolumeAndEndsOnceWhenEmpty) {
    Catch(16);
    cFlamer* flamer = bat->flameThrower;
    ASSERT_NE(nullptr, flamer);
    EXPECT_TRUE(flamer->active);
    EXPECT_EQ(OK_FLAMER, flamer->kind);
    EXPECT_EQ(std::to_string(static_cast<int>(flamer_volume)), Counter(16));
    RunAt(2.0f);
    // Starting makes the visible flame and books the emitting call; the first flame bullet comes
    // when the calls are run.
    flamer->Start();
    ASSERT_NE(nullptr, flamer->flame);
    EXPECT_TRUE(flamer->emitCall);
    RunAt(2.0f);
    const std::vector<cBullet*> flames = Live<cBullet>(OK_BULLET);
    ASSERT_EQ(1u, flames.size());
    EXPECT_TRUE(flames[0]->active);
    EXPECT_EQ(BF_CONSTANT_SPEED | BF_NO_BULLET_DRAW, flames[0]->body->flags);
    EXPECT_FLOAT_EQ(flamer_length, flames[0]->body->velocity[1]);
    EXPECT_FLOAT_EQ(0.0f, flames[0]->body->position[2]);

    // A flame bullet dies past its range above the bat.
    SetBodyPositionXYZ(flames[0]->body, 0.0f, kFrontRow + flamer_length - 0.1f, 0.0f);
    flames[0]->Update(2.0f);
    EXPECT_FALSE(flames[0]->dead);
    SetBodyPositionXYZ(flames[0]->body, 0.0f, kFrontRow + flamer_length + 0.1f, 0.0f);
    flames[0]->Update(2.0f);
    EXPECT_TRUE(flames[0]->dead);

    flamer->Update(2.4f); // the first half second is free
    EXPECT_FLOAT_EQ(flamer_volume, flamer->volume);
    // Each update takes the whole time since the start, not since the last update. At 3.0 that is
    // 1 second and at 4.0 it is 2, together 3 times the loss speed.
    flamer->Update(3.0f);
    EXPECT_FLOAT_EQ(flamer_volume - 1.0f * flamer_volume_dec_speed, flamer->volume);
    flamer->Update(4.0f); // the loss grows with the length of the burn
    EXPECT_FLOAT_EQ(flamer_volume - 3.0f * flamer_volume_dec_speed, flamer->volume);
    EXPECT_EQ(std::to_string(static_cast<int>(flamer->volume)), Counter(16));

    // A refill keeps it burning.
    Catch(16);
    // Catching the prize again fills up the same flame thrower rather than making a second one.
    EXPECT_EQ(flamer, bat->flameThrower);
    EXPECT_FLOAT_EQ(flamer_volume, flamer->volume);
    EXPECT_NE(nullptr, flamer->flame);

    // Used up: it stops, the prize ends and the bat forgets the flame thrower.
    flamer->volume = 0.5f;
    flamer->Update(5.0f);
    EXPECT_EQ(nullptr, flamer->flame);
    EXPECT_FALSE(flamer->emitCall);
    EXPECT_FALSE(Active(16));
    EXPECT_TRUE(flamer->dead);
    EXPECT_EQ(nullptr, bat->flameThrower);
    EXPECT_EQ(nullptr, panel->FindPrizeIcon(16, 1));
}

TEST_F(WeaponsTest, AFlameStoppedByTheReleaseBurnsAgain) {
    Catch(16);
    cFlamer* flamer = bat->flameThrower;
    RunAt(2.0f);
    flamer->Start();
    RunAt(2.0f);
    flamer->Stop();
    EXPECT_EQ(nullptr, flamer->flame);
    EXPECT_FALSE(flamer->emitCall);
    EXPECT_TRUE(Active(16)); // volume left: the prize runs on
    RunAt(2.5f);
    // Half a second later there is still just the first bullet, since the stop cancelled the
    // emitting call.
    EXPECT_EQ(1, CountLive(OK_BULLET));
    flamer->Start();
    RunAt(3.0f);
    EXPECT_EQ(2, CountLive(OK_BULLET));
    // The flame follows and turns with the bat.
    bat->SetAngle(20.0f);
    bat->body->position[0] = 6.0f;
    bat->PlaceHeldBalls();
    EXPECT_FLOAT_EQ(6.0f, flamer->body->position[0]);
    // The lower bound of the flame's velocity spread is turned by the bat's angle as well, so the
    // visible flame leans with the bat.
    float v[3] = {-2.0f, flamer_length, -2.0f};
    Vec2RotateDeg(v, 20.0f);
    EXPECT_FLOAT_EQ(v[0], flamer->flame->velocityMin[0]);
    EXPECT_FLOAT_EQ(6.0f, flamer->flame->position[0]);
    // Ending the prize from outside with volume left must also kill the flame thrower and clear
    // the bat's pointer to it.
    player().PrizeOff(16, true);
    EXPECT_TRUE(flamer->dead);
    EXPECT_EQ(nullptr, bat->flameThrower);
}

} // namespace
} // namespace objects_test
