// The level's slow clockwork, ten times a second: the hatch, the robot waves,
// object updates, explosion chains and the sweep of dead objects.
#include "app/Timer.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/objects/Boss.h"
#include "game/objects/Brick.h"
#include "game/objects/Monster.h"
#include "game/objects/Prize.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"
#include "render/Effect.h"
#include "render/Explosion.h"
#include "render/Model.h"
#include "render/Particle.h"
#include "render/Shield.h"
#include "ui/screens/Panel.h"

#include <algorithm>
#include <climits>

namespace {

// Registers a robot at the spawn point, flying down; false (robot deleted)
// when its model is not loaded.
bool AddRobot(cGame& game, cMonster* robot, int model, float z, float speed) {
    if (!game.AddObject(robot, model, 1, SHAPE_CIRCLE, BF_CONSTANT_SPEED, game.spawnPoint[0],
                        game.spawnPoint[1], z, 0.0f, -speed, 0.0f, 10.0f, true, nullptr)) {
        // Timed calls registered for the robot go before the delete; one left behind would hold a
        // pointer to freed memory.
        game.timedCalls.RemoveOwner(robot);
        delete robot;
        return false;
    }
    if (robot->model != nullptr) {
        robot->model->rotate = true;
        if (robot->model->animSetCount > 0)
            robot->model->animSets[0].Start(ANIM_LOOP_FORWARD);
    }
    return true;
}

} // namespace

// The order matters: the hatch clock is settled first, so that closing or a due wave can start a
// new movement in the same event, and the sweep comes last, when nothing here is walking the list.
// hatchStart is -1 while the hatch rests; a movement counts as finished one second after it began.
void cGame::LevelEvents(float& now, float dt) {
    if (hatchStart != -1.0f && now - hatchStart >= 1.0f)
        hatchStart = -1.0f;
    // With no robot alive the hatch closes ahead of the spawn calls. A wave due in that event
    // finds it closing, gets false from OpenFrame and has to wait at least until the movement is
    // over.
    if (robotsAlive == 0)
        CloseFrame(now);
    if (phase == GP_PLAY) {
        SpawnRobot0(now);
        SpawnRobot1(now);
        SpawnRobot2(now);
    }
    // Objects created meanwhile are appended and updated on the next event
    // frame; the list is never shortened here.
    for (cGameObject* object : objects) {
        if (object->dead)
            continue;
        if (object->active)
            object->Update(now);
        // dead is tested again because Update may have killed the boss a moment ago.
        if (object->kind == OK_BOSS && !object->dead)
            static_cast<cBoss*>(object)->StepStateMachine(dt);
    }
    UpdateBrickChain(now);
    if (now - lastSweep > 10.0f) {
        RemoveDeadObjects();
        lastSweep = now;
    }
}

// True means the hatch is open or on its way there. During a movement nothing is restarted: the
// answer is hatchOpen, which was set to the target state when the movement began. Without a hatch
// model the answer is false, so no wave can spawn.
bool cGame::OpenFrame(float now) {
    if (hatch == nullptr)
        return false;
    if (hatchStart != -1.0f)
        return hatchOpen;
    if (hatchOpen)
        return true;
    if (hatch->animSetCount > 0)
        hatch->animSets[0].Start(ANIM_ONCE_FORWARD);
    hatchOpen = true;
    hatchStart = now;
    return true;
}

// Mirror of OpenFrame: true means closed or closing, and a hatch already closed does not play its
// animation again.
bool cGame::CloseFrame(float now) {
    if (hatch == nullptr)
        return false;
    if (hatchStart != -1.0f)
        return !hatchOpen;
    if (!hatchOpen)
        return true;
    if (hatch->animSetCount > 0)
        hatch->animSets[0].Start(ANIM_ONCE_BACKWARD);
    hatchOpen = false;
    hatchStart = now;
    return true;
}

void cGame::SpawnRobot0(float now) {
    // OpenFrame stands last in the condition, so the hatch is opened only when the other tests
    // have passed: the clock has run out, a destroyed spot is waiting, no such robot is counted
    // and enough bricks remain.
    if (nextWave[0] == -1.0f || bossInitLife != 0 || destroyedBrickSpots.empty() ||
        robotCount[0] != 0 || BricksLeft < min_count || now < nextWave[0] || !OpenFrame(now))
        return;
    robotsAlive += 1;
    nextWave[0] = now + monster_delta_time[0];
    const LevelObjectRecord spot = destroyedBrickSpots.front();
    destroyedBrickSpots.pop_front();
    auto* robot = new cMonster0;
    if (!AddRobot(*this, robot, 12, 10.0f, monster_speed[0]))
        return;
    // The spot holds world coordinates.
    cBrick* brick = CreateBrick(spot, spot.x, spot.y, true);
    robot->target[0] = spot.x;
    robot->target[1] = spot.y;
    robot->target[2] = 0.0f;
    robot->lowerTime = -1.0f;
    // The count rises only when the brick exists, and it then holds back the next wave of this
    // kind, which needs a count of zero.
    if (brick != nullptr) {
        robot->carried = brick;
        robotCount[0] += 1;
    }
}

void cGame::SpawnRobot1(float now) {
    if (nextWave[1] == -1.0f || bossInitLife != 0 || damagedBricks.empty() || robotCount[1] != 0 ||
        now < nextWave[1])
        return;
    // The clock moves on before the hatch is asked, so a refusal costs this wave a whole delay;
    // the other two waves leave their clock alone and ask again at the next event.
    nextWave[1] = now + monster_delta_time[1];
    if (!OpenFrame(now))
        return;
    robotsAlive += 1;
    if (AddRobot(*this, new cMonster1, 11, 4.0f, monster_speed[1]))
        robotCount[1] += 1;
}

void cGame::SpawnRobot2(float now) {
    if (nextWave[2] == -1.0f || bossInitLife != 0 || nextWave[2] <= 0.0f || now < nextWave[2])
        return;
    if (robotCount[2] >= max_count[2]) {
        nextWave[2] = now + monster_delta_time[2];
        return;
    }
    if (!OpenFrame(now))
        return;
    robotsAlive += 1;
    auto* robot = new cMonster2;
    if (!AddRobot(*this, robot, 10, 4.0f, monster_speed[2]))
        return;
    robotCount[2] += 1;
    nextWave[2] = now + monster_delta_time[2];
    OpenFrame(now);
    // Both modes begin three seconds after the spawn; the chase goes for the first bat and is
    // dropped when there is none.
    if (robotMode == 1)
        robot->StartAttack(now + 3.0f);
    else if (robotMode == 2 && bats[0] != nullptr)
        robot->StartChase(bats[0], now + 3.0f);
}

void cGame::OnBrickHit(int player, cBrick* brick, float now) {
    if (brick == nullptr)
        return;
    // lastBrickHit starts the chain clock that UpdateBrickChain watches. lastHitPlayer has to be
    // set before ExplodeBrick, which picks the scorer from it.
    lastBrickHit = now;
    lastHitPlayer = player;
    brick->lastPlayer = player;
    ExplodeBrick(brick);
}

void cGame::ExplodeBrick(cBrick* brick) {
    if (brick == nullptr || brick->dead || brick->body == nullptr)
        return;
    float centre[3] = {0.0f, 0.0f, 0.0f};
    brick->GetFieldPosition(centre[0], centre[1]);
    cUser* scorer = &players[lastHitPlayer == 1 ? 0 : 1];
    for (cGameObject* object : objects) {
        if (object == brick || object->dead || object->kind != OK_BRICK || object->body == nullptr)
            continue;
        auto* other = static_cast<cBrick*>(object);
        float position[3] = {0.0f, 0.0f, 0.0f};
        other->GetFieldPosition(position[0], position[1]);
        float d[3];
        Vec3Sub(d, position, centre);
        const float distance = Vec3Length(d);
        // Explosive neighbours do not go off here but are queued, which keeps the blast from
        // recursing and lets it spread step by step. The search keeps a brick within reach of
        // several blasts from being queued twice.
        if (other->type == BT_EXPLOSIVE) {
            if (distance < explosion_radius_chain &&
                std::find(brickChain.begin(), brickChain.end(), other) == brickChain.end()) {
                other->lastPlayer = brick->lastPlayer;
                brickChain.push_back(other);
            }
        } else if (distance < explosion_radius) {
            scorer->AddScore(other->scoreValue);
            other->lastPlayer = brick->lastPlayer;
            CreateExplosion(0, other->body->position, 8.0f);
            float direction[3] = {other->body->position[0] - brick->body->position[0],
                                  other->body->position[1] - brick->body->position[1], 0.0f};
            Vec3Normalize(direction);
            for (int i = 0; i < 3; ++i)
                other->lastHitVelocity[i] = direction[i];
            other->debris = false;
            // Its own Kill: the bricks-left count, the prize and the sounds of
            // the brick's kind all follow.
            other->Kill();
        }
    }
    scorer->AddScore(brick->scoreValue);
    CreateExplosion(0, brick->body->position, 8.0f);
    brick->debris = false;
    brick->Kill();
}

void cGame::UpdateBrickChain(float now) {
    if (lastBrickHit == -1.0f || now - lastBrickHit < delta_explosion)
        return;
    // The size is taken before the loop, so bricks queued by these explosions wait for the next
    // round. If the queue holds A, and A reaches B and C, this round explodes A alone and the
    // round after delta_explosion takes B and C.
    std::size_t generation = brickChain.size();
    while (generation-- > 0 && !brickChain.empty()) {
        cBrick* brick = brickChain.front();
        brickChain.pop_front();
        // The brick may have been destroyed between queueing and now, so the pointer is checked
        // before ExplodeBrick reads it.
        if (IsBrickAlive(brick))
            ExplodeBrick(brick);
    }
    lastBrickHit = brickChain.empty() ? -1.0f : now;
}

void cGame::DropNextLevelPrize() {
    if (phase != GP_PLAY)
        return;
    OpenFrame(g_Timer.GetTime());
    cPrize::Spawn(spawnPoint[0], spawnPoint[1], PK_NEXT, 0.0f, 0.0f, 0.0f);
}

int cGame::GetBossLifeTotal() const {
    // However many bosses a level names, their total fits the int it is kept in.
    long long total = 0;
    for (const cGameObject* object : objects) {
        if (!object->dead && object->kind == OK_BOSS)
            total += static_cast<const cBoss*>(object)->life;
    }
    return static_cast<int>(std::min<long long>(total, INT_MAX));
}

void cGame::UpdateBossLifeBar() {
    if (gui.panel == nullptr)
        return;
    // A starting life of 0 marks a level without a boss.
    if (bossInitLife == 0) {
        gui.panel->SetBossBarVisible(false);
        return;
    }
    gui.panel->SetBossBarVisible(true);
    gui.panel->SetBossLife(static_cast<float>(GetBossLifeTotal()),
                           static_cast<float>(bossInitLife));
}
