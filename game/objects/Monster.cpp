/*
 * Moves the three kinds of robot, settles what happens when they are hit or leave, and launches
 * the rockets fired at a bat. The base Update looks for contact with the bats and, 1.5 seconds
 * after creation, gives the robot its course; each derived Update runs it first and must then test
 * dead, because that contact may have killed the robot. The robots share counters in g_Game:
 * robotCount per kind, nextWave per kind, and robotsAlive, which here follows the robots still
 * busy at the hatch rather than all living ones. Kill has to keep these balanced however a robot
 * ends.
 */
#include "game/objects/Monster.h"

#include "app/Timer.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/objects/Ball.h"
#include "game/objects/Brick.h"
#include "game/objects/Bullet.h"
#include "game/objects/Prize.h"
#include "game/objects/Racket.h"
#include "game/objects/RocketSS.h"
#include "game/objects/S300.h"
#include "game/physics/PhisicObject.h"
#include "platform/Random.h"
#include "render/Debris.h"
#include "render/Effect.h"
#include "render/Explosion.h"
#include "render/Model.h"
#include "render/Particle.h"
#include "render/Shield.h"

#include <algorithm>
#include <cmath>

namespace {

// Shared by all robots of the third kind, so that successive ones set off to opposite sides.
float monster2Sign = 1.0f;

// Index 0..2 of the robot counts for kinds 7..9; -1 for any other kind (the
// boss reuses the base class and has no count).
int RobotIndex(int kind) {
    return kind >= OK_MONSTER0 && kind <= OK_MONSTER2 ? kind - OK_MONSTER0 : -1;
}

void LowerAlive() {
    // Several paths give a count back, so it is held at zero.
    if (g_Game.robotsAlive > 0)
        g_Game.robotsAlive -= 1;
}

float Random01() {
    return GameRand() / 32767.0f;
}

// velocity = unit vector from the body toward (x, y) in the plane, times speed.
void HeadFor(cPhisicObject* body, float x, float y, float speed) {
    // From (0, 0) toward (3, 4) at speed 10 the length is 5, the factor 2 and the velocity (6, 8).
    // A body already on the point is stopped, which avoids a division by zero.
    float d[3] = {x - body->position[0], y - body->position[1], 0.0f};
    const float length = Vec3Length(d);
    if (length > 0.0f)
        Vec3Scale(body->velocity, d, speed / length);
    else
        body->velocity[0] = body->velocity[1] = body->velocity[2] = 0.0f;
}

void ResetAnimation(cModel* model, int set) {
    if (model != nullptr && model->animSetCount > set)
        model->animSets[set].Reset();
}

cUser* PlayerOfBat(const cRacket* bat) {
    return bat != nullptr ? bat->player : nullptr;
}

// How far a dropped capsule is kept from the walls: about its radius.
constexpr float kCapsuleMargin = 1.5f;

// A robot that has taken its course stays over the field: at a side wall or
// the bottom it turns back in.  The top is left open to the carrier, whose
// way home leads up through the hatch.
void KeepInField(cMonster& robot) {
    cPhisicObject* body = robot.body;
    const float r = body->shape.size[0];
    const float hw = g_Game.fieldWidth / 2.0f;
    float* v = body->velocity;
    // The sign is forced, not flipped: a robot that needs several updates to come back inside
    // would otherwise turn round on each of them.
    if (body->position[0] < r - hw)
        v[0] = std::fabs(v[0]);
    else if (body->position[0] > hw - r)
        v[0] = -std::fabs(v[0]);
    if (body->position[1] < BAT_FRONT_ROW + r)
        v[1] = std::fabs(v[1]);
    else if (robot.kind != OK_MONSTER0 && body->position[1] > g_Game.fieldHeight / 2.0f - r)
        v[1] = -std::fabs(v[1]);
}

// A capsule a robot drops falls where the bat can reach it: one dropped
// beyond a side wall or above the top is moved in; below the bat row it
// could never be caught and is not dropped.
void DropCapsule(const cPhisicObject* body, int kind, float vy) {
    const float hw = g_Game.fieldWidth / 2.0f - kCapsuleMargin;
    // In a field 60 wide the limit is 28.5, so a robot at x = 31 drops its capsule at 28.5.
    const float x = std::max(-hw, std::min(body->position[0], hw));
    const float y = std::min(body->position[1], g_Game.fieldHeight / 2.0f - kCapsuleMargin);
    if (!(y >= BAT_FRONT_ROW))
        return;
    cPrize::Spawn(x, y, kind, 0.0f, vy, 0.0f);
}

} // namespace

// spawnTime holds the creation time during the first 1.5 seconds and -1 afterwards; the other
// methods read -1 as having left the hatch.
cMonster::cMonster() : spawnTime(g_Timer.GetTime()) {
    active = true;
}

// Ends the robot on contact with a bat, ball, bullet, S300 missile or bomb and ignores walls and
// other objects. The points go to the player whose bat owns the hitter; a bomb gives none.
void cMonster::Collide(cGameObject* other) {
    if (other == nullptr)
        return;
    cUser* player = nullptr;
    switch (other->kind) {
    case OK_RACKET:
        player = static_cast<cRacket*>(other)->player;
        break;
    case OK_BALL:
        player = PlayerOfBat(static_cast<cBall*>(other)->ownerBat);
        break;
    case OK_BULLET:
        player = PlayerOfBat(static_cast<cBullet*>(other)->ownerBat);
        // The bullet is spent by the hit, while the other hitters are left as they are.
        other->Kill();
        break;
    case OK_S300:
        player = PlayerOfBat(static_cast<cS300*>(other)->ownerBat);
        break;
    case OK_BOMB:
        break;
    default:
        return;
    }
    if (player != nullptr)
        player->AddScore(score);
    g_Game.tips.RequestTip("tip0");
    // The explosion and the debris take their place from the body and the model, so both come
    // before Kill releases these.
    if (body != nullptr)
        CreateExplosion(0, body->position, 8.0f);
    if (model != nullptr) {
        const float angles[3] = {0.0f, model->angleY, model->angleZ};
        int material = -1;
        if (model->meshCount > 0 && model->meshes[0].groupCount > 0)
            material = model->meshes[0].groups[0].material;
        SpawnDebris(model->position, 3, material, angles);
    }
    Kill();
}

void cMonster::Update(float now) {
    // dead and body are tested again for the second bat, since contact with the first kills the
    // robot and its score must not be given twice.
    for (int i = 0; i < 2 && !dead && body != nullptr; ++i) {
        cRacket* bat = g_Game.bats[i];
        if (bat == nullptr || bat->body == nullptr)
            continue;
        // Both are treated as circles: they touch when their centres are closer than the sum of
        // the radii.
        if (PlaneDistance(body->position, bat->body->position) <
            body->shape.size[0] + bat->body->shape.size[0])
            Collide(bat);
    }
    if (dead)
        return;
    // Kill gives back the hatch count only while spawnTime is not -1, so lowering the count and
    // setting -1 belong together; otherwise one robot would be counted out twice.
    if (spawnTime != -1.0f && now - spawnTime >= 1.5f) {
        NewCourse();
        LowerAlive();
        spawnTime = -1.0f;
    }
    if (spawnTime == -1.0f && RobotIndex(kind) >= 0 && body != nullptr)
        KeepInField(*this);
}

// Does not test dead itself. The overrides below do so before calling it, which keeps the counters
// from falling twice for one robot.
void cMonster::Kill() {
    const int index = RobotIndex(kind);
    if (index >= 0 && g_Game.robotCount[index] > 0)
        g_Game.robotCount[index] -= 1;
    if (g_Game.bats[0] != nullptr && g_Game.bats[0]->player != nullptr)
        g_Game.bats[0]->player->CountMonsterKill();
    if (spawnTime != -1.0f)
        LowerAlive();
    cGameObject::Kill();
}

// Does nothing by default; the second kind of robot picks its movement in its own Update instead.
void cMonster::NewCourse() {}

// Ends the robot without the score, explosion and debris of Collide.
void cMonster::Destroy() {
    Kill();
}

cMonster0::cMonster0() {
    kind = OK_MONSTER0;
    score = 35;
}

void cMonster0::NewCourse() {
    if (body != nullptr)
        HeadFor(body, target[0], target[1], monster_speed[0]);
}

// Aims 20 below the hatch, not at it; on reaching that point Update sends the robot straight up.
// The caller must have checked the body.
void cMonster0::HeadHome() {
    HeadFor(body, g_Game.spawnPoint[0], g_Game.spawnPoint[1] - 20.0f, monster_speed[0]);
}

void cMonster0::Kill() {
    if (dead)
        return;
    // The brick may have been destroyed in the meantime, so the pointer is used only after
    // IsBrickAlive confirms it. A brick still carried goes down with the robot.
    if (carried != nullptr && g_Game.IsBrickAlive(carried))
        carried->Kill();
    carried = nullptr;
    g_Game.nextWave[0] += 10.0f;
    // A robot that counted itself at the hatch on its way back leaves that
    // count once, however it ends.
    if (backAtHatch && spawnTime == -1.0f) {
        // With spawnTime at -1 the base Kill leaves the count alone, so it is lowered here.
        LowerAlive();
        backAtHatch = false;
    }
    cMonster::Kill();
}

// Works in phases: carry the brick to the target, lower it in place, fly home empty, wait for the
// hatch and leave. carried and lowerTime tell which phase is on.
void cMonster0::Update(float now) {
    cMonster::Update(now);
    if (dead || body == nullptr)
        return;
    FaceVelocity();
    const float* spawn = g_Game.spawnPoint;
    const float r = body->shape.size[0];

    // The brick was destroyed on the way or while being lowered. In the second case the robot had
    // been made immovable, so the flag must go before it can fly home.
    if (carried != nullptr && !g_Game.IsBrickAlive(carried)) {
        carried = nullptr;
        body->flags &= ~static_cast<unsigned>(BF_IMMOVABLE);
        HeadHome();
        spawnTime = -1.0f;
        return;
    }
    if (carried != nullptr && lowerTime >= 0.0f) {
        // At most one step of 0.25 a call, more than 0.03 seconds apart: lowering from z = 4 to 0
        // takes 16 steps, about half a second or longer.
        if (now - lowerTime > 0.03f) {
            cPhisicObject* brickBody = carried->body;
            brickBody->position[2] -= 0.25f;
            if (carried->model != nullptr)
                carried->model->position[2] = brickBody->position[2];
            lowerTime = now;
            if (brickBody->position[2] <= target[2]) {
                // The last step may overshoot, so the brick is set exactly on the target.
                SetBodyPosition(brickBody, target);
                if (carried->model != nullptr)
                    SetModelPosition(carried->model, target);
                // From here the brick belongs to the field; were the pointer kept, the death of
                // the robot would destroy the placed brick.
                carried = nullptr;
                body->flags &= ~static_cast<unsigned>(BF_IMMOVABLE);
                lowerTime = -1.0f;
                HeadHome();
                ResetAnimation(model, 1);
            }
        }
        return;
    }
    if (carried != nullptr) {
        // Taking the target's own z cancels the height, so only the distance in the plane counts.
        const float atTarget[3] = {body->position[0], body->position[1], target[2]};
        float d[3];
        Vec3Sub(d, atTarget, target);
        if (Vec3Length(d) < 1.0f) {
            if (model != nullptr)
                model->StartAnimSet(1, ANIM_LOOP_FORWARD);
            body->flags |= BF_IMMOVABLE;
            lowerTime = now;
            // The brick moves to its final x and y at once but keeps its height, from which the
            // phase above lowers it.
            SetBodyPositionXYZ(carried->body, target[0], target[1], carried->body->position[2]);
            // From now on this is the height at which the lowering ends.
            target[2] = 0.0f;
            if (carried->model != nullptr)
                SetModelPosition(carried->model, carried->body->position);
        } else {
            // Rises from 4 - r to 10 - r during the first 1.5 seconds: with r = 2, after 0.75
            // seconds z is 3 + 4 - 2 = 5, and the brick hangs r lower at 3.
            if (spawnTime != -1.0f && now - spawnTime < 1.5f)
                body->position[2] = (now - spawnTime) / 1.5f * 6.0f + 4.0f - r;
            SetBodyPositionXYZ(carried->body, body->position[0], body->position[1],
                               body->position[2] - r);
            if (carried->model != nullptr)
                SetModelPosition(carried->model, carried->body->position);
        }
    } else if (PlaneDistance(body->position, spawn) < 15.0f) {
        // The robot is held in place and asks again on each update until the hatch is open. It
        // then counts itself once; without backAtHatch it would add one on every update spent near
        // the hatch.
        if (!g_Game.OpenFrame(now)) {
            body->flags |= BF_IMMOVABLE;
        } else if (!backAtHatch) {
            body->flags &= ~static_cast<unsigned>(BF_IMMOVABLE);
            g_Game.robotsAlive += 1;
            backAtHatch = true;
        }
    }

    if (body->position[1] > spawn[1]) {
        if (carried != nullptr) {
            carried->Kill();
            carried = nullptr;
        }
        // Leaving through the hatch: it leaves the hatch count here, once.
        LowerAlive();
        // Cleared before Kill, which would otherwise lower the count a second time.
        backAtHatch = false;
        // The hatch closes only when no other robot is still counted there.
        if (g_Game.robotsAlive == 0)
            g_Game.CloseFrame(now);
        Kill();
        return;
    }
    const float home[3] = {spawn[0], spawn[1] - 20.0f, 0.0f};
    // With the hatch at y = 60 this point is at y = 40; within 3 of it the robot turns straight
    // up, and 15 below the hatch the waiting above begins.
    if (carried == nullptr && PlaneDistance(body->position, home) < 3.0f) {
        body->velocity[0] = 0.0f;
        body->velocity[1] = monster_speed[0];
        body->velocity[2] = 0.0f;
    }
}

cMonster1::cMonster1() {
    kind = OK_MONSTER1;
    score = 30;
}

void cMonster1::Kill() {
    if (dead)
        return;
    g_Game.nextWave[1] += 10.0f;
    g_Game.sound.StopSound("sound041");
    // Needs the body's position, so it comes before the base Kill releases the body.
    if (body != nullptr)
        DropCapsule(body, PK_HOMING, 0.0f);
    cMonster::Kill();
}

// Repairs damaged bricks. State 0 looks for one, state 2 flies to it and state 1 restores it;
// losing the brick in state 2 or 1 leads back to 0.
void cMonster1::Update(float now) {
    cMonster::Update(now);
    if (dead || body == nullptr || spawnTime != -1.0f)
        return;
    if (Vec3Length(body->velocity) > 0.0f)
        FaceVelocity();
    switch (state) {
    case 0:
        if (g_Game.damagedBricks.empty()) {
            // A new direction is chosen only at a standstill, so a drifting robot keeps its
            // course. Neither part is negative at first; KeepInField turns the robot at the edges.
            if (Vec3Length(body->velocity) == 0.0f) {
                float v[3] = {Random01(), Random01(), 0.0f};
                const float length = Vec3Length(v);
                if (length > 0.0f)
                    Vec3Scale(body->velocity, v, monster_speed[1] / length);
            }
        } else {
            cBrick* brick = g_Game.damagedBricks.front();
            // Taken off the list even if the brick turns out to be gone, so outdated entries
            // disappear one per update and the next brick gets its turn.
            g_Game.damagedBricks.pop_front();
            if (g_Game.IsBrickAlive(brick) && brick->body != nullptr) {
                targetBrick = brick;
                state = 2;
                HeadFor(body, brick->body->position[0], brick->body->position[1], monster_speed[1]);
            }
        }
        break;
    case 2:
        if (!g_Game.IsBrickAlive(targetBrick) || targetBrick->body == nullptr) {
            // State 0 starts a random drift only from zero velocity, so the old course is cleared
            // here.
            body->velocity[0] = body->velocity[1] = body->velocity[2] = 0.0f;
            targetBrick = nullptr;
            state = 0;
        } else if (PlaneDistance(body->position, targetBrick->body->position) < 3.0f) {
            state = 1;
            repairTime = now;
            body->velocity[0] = body->velocity[1] = body->velocity[2] = 0.0f;
            if (model != nullptr)
                model->StartAnimSet(1, ANIM_LOOP_FORWARD);
            g_Game.sound.PlaySound("sound041", true);
        }
        break;
    case 1:
        if (!g_Game.IsBrickAlive(targetBrick)) {
            state = 0;
            targetBrick = nullptr;
            g_Game.sound.StopSound("sound041");
            repairTime = -1.0f;
            ResetAnimation(model, 0);
        } else if (targetBrick->type < targetBrick->brickKind) {
            const float step = delta_time_repair[g_Game.difficulty];
            if (now - repairTime > step) {
                // Advanced by the step and not set to now, so the time by which an update comes
                // late is not lost: with a step of 2, a repair done at 2.1 leaves the next due
                // after 4.
                repairTime += step;
                targetBrick->type += 1;
                targetBrick->UpdateTexture();
            }
        } else {
            repairTime = -1.0f;
            targetBrick = nullptr;
            state = 0;
            g_Game.sound.StopSound("sound041");
            ResetAnimation(model, 1);
        }
        break;
    default:
        break;
    }
}

cMonster2::cMonster2() {
    kind = OK_MONSTER2;
    score = 25;
    // Stars begin 10 seconds after creation. Once the robot is killed, its timed calls are dropped
    // with it.
    g_Game.timedCalls.AddCycleCall0<cMonster2>(g_Timer.GetTime() + 10.0f,
                                               stars_delta_time[g_Game.difficulty], -1.0f, this,
                                               &cMonster2::DropStar);
}

void cMonster2::NewCourse() {
    if (body == nullptr)
        return;
    // The course leads sideways and at most 45 degrees down. The x part of 50 keeps the length
    // from being zero, so the division below needs no test.
    float v[3] = {50.0f * monster2Sign, -50.0f * Random01(), 0.0f};
    monster2Sign = -monster2Sign;
    const float length = Vec3Length(v);
    Vec3Scale(body->velocity, v, monster_speed[2] / length);
}

void cMonster2::Kill() {
    if (dead)
        return;
    g_Game.nextWave[2] += 10.0f;
    cMonster::Kill();
}

void cMonster2::Update(float now) {
    cMonster::Update(now);
    if (!dead && spawnTime == -1.0f)
        FaceVelocity();
}

void cMonster2::DropStar() {
    if (!dead && body != nullptr)
        DropCapsule(body, PK_POINTS, -snow_speed);
}

void cMonster2::DropGift() {
    if (!dead && body != nullptr)
        DropCapsule(body, PK_POINTS, 0.0f);
}

// Starts the gifts once; while the handle is set, further calls change nothing.
void cMonster2::StartAttack(float start) {
    if (giftCall)
        return;
    giftCall = g_Game.timedCalls.AddCycleCall0<cMonster2>(start, time_good_delta, -1.0f, this,
                                                          &cMonster2::DropGift);
}

// The bat is fixed by the first call: a later one with another bat is ignored while the handle is
// set.
void cMonster2::StartChase(cRacket* bat, float start) {
    if (chaseCall)
        return;
    chaseCall = g_Game.timedCalls.AddCycleCall1<cMonster2, cRacket*>(
        start, time_crazy_delta, -1.0f, this, &cMonster2::FireRocket, bat);
}

void cMonster2::FireRocket(cRacket* bat) {
    if (dead || body == nullptr || model == nullptr || bat == nullptr || bat->body == nullptr)
        return;
    LaunchRocketAtBat(*this, *bat, true, false);
}

// Fires a rocket at the place where the bat is now and returns it, or null when the shooter lacks
// a body or model or the bat has no body. The flight starts 2.2 below the shooter's model, while
// the direction is measured between the two bodies.
cGameObject* LaunchRocketAtBat(const cGameObject& shooter, cRacket& bat, bool withTrail,
                               bool withFlameTrail) {
    if (shooter.body == nullptr || shooter.model == nullptr || bat.body == nullptr)
        return nullptr;
    cParticle* trail = nullptr;
    if (withTrail) {
        trail = new cParticle;
        trail->Create(300);
        trail->life = 1500;
        const float trailScale[3] = {0.2f, 1.0f, 1.0f};
        trail->SetScale(trailScale);
        trail->spread = 4.0f;
        trail->startColor[0] = 1.0f;
        trail->colorChange[1] = 1.0f;
        trail->colorChange[2] = 1.0f;
        trail->sizeGrowth = 2.0f;
        trail->Start();
        g_Game.engine.AddEffect(trail);
    }
    const float* from = shooter.model->position;
    const float position[3] = {from[0], from[1] - 2.2f, from[2]};
    float aim[3] = {bat.body->position[0] - shooter.body->position[0],
                    bat.body->position[1] - shooter.body->position[1], 0.0f};
    const float length = Vec3Length(aim);
    // Straight down is kept if both bodies are at the same point. Otherwise a bat 30 to the right
    // and 40 below gives a length of 50 and a velocity of about (20, -26.7), the same speed.
    float velocity[3] = {0.0f, -33.333332f, 0.0f};
    if (length > 0.0f)
        Vec3Scale(velocity, aim, 33.333332f / length);
    // Flag 8: without it the rocket would bounce off bricks on its way to the
    // bat.
    cGameObject* rocket = CreateRocketSS(
        bat.player, position, velocity, BF_CONSTANT_SPEED | BF_NO_COLLISION, trail, withFlameTrail);
    if (rocket != nullptr && rocket->model != nullptr) {
        rocket->model->rotate = true;
        rocket->FaceVelocity();
    }
    return rocket;
}
