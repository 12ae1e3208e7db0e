/*
 * Flies the S300 missile and supplies the flame and explosion helpers that rockets share. A
 * missile with a target flies straight, then bends its course toward it until it arrives or the
 * target dies; without one it keeps its velocity and acts through Collide. Targets are plain
 * pointers, so ForgetPurgedObjects must run while dead objects still exist, and targetLost carries
 * the news to the next Update.
 */
#include "game/objects/S300.h"

#include "app/Timer.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/User.h"
#include "game/objects/Bomb.h"
#include "game/objects/Monster.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"
#include "render/Debris.h"
#include "render/Explosion.h"
#include "render/Fire.h"
#include "render/Model.h"

namespace {

// Seekers fly straight this long before they home in.
constexpr float kStraightFlight = 0.7f;
// A seeker this close to its target (in the field's plane) has arrived.
constexpr float kArrival = 4.0f;

// The trail scale (0.5, 2.0, 0.5) gives sqrt(4.5), about 2.12, which is how far a trail sits
// behind its body.
float ScaleLength(const cFire* trail) {
    return Vec3Length(trail->scale);
}

bool IsRobotOrBoss(int kind) {
    return kind == OK_MONSTER0 || kind == OK_MONSTER1 || kind == OK_MONSTER2 || kind == OK_BOSS;
}

} // namespace

cFire* MakeFlameTrail() {
    cFire* trail = new cFire;
    trail->Start();
    const float scale[3] = {0.5f, 2.0f, 0.5f};
    trail->SetScale(scale);
    const float parked[3] = {10000.0f, 0.0f, 0.0f};
    trail->SetPosition(parked);
    g_Game.engine.AddEffect(trail);
    return trail;
}

// The trail comes by reference so that the carrier's own pointer becomes null; later placement
// calls then do nothing.
void BurnOut(cGameObject* missile, cFire*& trail, float explosionSize) {
    if (trail != nullptr) {
        trail->Stop();
        trail = nullptr;
    }
    if (missile->body != nullptr) {
        CreateExplosion(0, missile->body->position, explosionSize);
    }
}

void PlaceTrailBehind(cFire* trail, const cPhisicObject* body, float modelAngle) {
    if (trail == nullptr || body == nullptr) {
        return;
    }
    const float angles[3] = {0.0f, 0.0f, modelAngle};
    trail->SetAngles(angles);
    float u[3] = {0.0f, 0.0f, 0.0f};
    // For a body at (50, 30) with velocity (0, 10), u is (0, 1) and the trail lands near (50,
    // 27.88).
    Vec3NormalizeTo(body->velocity, u);
    const float length = ScaleLength(trail);
    const float at[3] = {body->position[0] - u[0] * length, body->position[1] - u[1] * length,
                         body->position[2]};
    trail->SetPosition(at);
}

cS300::cS300(cRacket* owner) : ownerBat(owner) {
    active = true;
    kind = OK_S300;
    trail = MakeFlameTrail();
}

void cS300::Kill() {
    if (dead) {
        return;
    }
    BurnOut(this, trail, 8.0f);
    cGameObject::Kill();
}

void cS300::PlaceTrailAtRest() {
    if (trail == nullptr || body == nullptr) {
        return;
    }
    const float angle = model != nullptr ? model->angleZ : 0.0f;
    const float angles[3] = {0.0f, 0.0f, angle};
    trail->SetAngles(angles);
    // Without a velocity the direction comes from the model: up, turned by its angle. At angle 0
    // the trail sits straight below the body.
    float d[3] = {0.0f, 1.0f, 0.0f};
    Vec2RotateDeg(d, angle);
    const float length = ScaleLength(trail);
    const float at[3] = {body->position[0] - d[0] * length, body->position[1] - d[1] * length,
                         body->position[2]};
    trail->SetPosition(at);
}

void cS300::Update(float now) {
    if (dead || body == nullptr) {
        return;
    }
    // A lost target still counts as a seeker, so the missile reaches the Kill below and doesn't
    // carry on as an unguided one.
    const bool seeker = target != nullptr || targetLost;
    if (launchTime == -1.0f) {
        launchTime = now;
        if (seeker) {
            PlayGameSound("sound029");
        }
    }
    float* v = body->velocity;
    if (seeker && now - launchTime < kStraightFlight) {
        PlaceTrailBehind(trail, body, model != nullptr ? model->angleZ : 0.0f);
        return;
    }
    if (seeker) {
        // The straight phase returns before steerTime is written, so the first homing step sees
        // zero elapsed time and leaves the course unchanged.
        if (steerTime == -1.0f) {
            steerTime = now;
        }
        // targetLost is tested first because target is null in that case.
        if (targetLost || target->dead || target->body == nullptr) {
            Kill();
            return;
        }
        const float* tp = target->body->position;
        const float* mp = model != nullptr ? model->position : body->position;
        float d[3] = {tp[0] - mp[0], tp[1] - mp[1], 0.0f};
        if (Vec3Length(d) < kArrival) {
            // The score is added and the debris spawned before Destroy, while the monster's data
            // is still as it was on arrival. A target that is not a cMonster gets only the
            // missile's explosion here.
            cGameObject* reached = target;
            Kill();
            cMonster* monster = dynamic_cast<cMonster*>(reached);
            if (monster != nullptr) {
                if (ownerBat != nullptr && ownerBat->player != nullptr) {
                    ownerBat->player->AddScore(monster->score);
                }
                if (reached->model != nullptr) {
                    // Debris takes the material of the first group of the first mesh, or -1 when
                    // the model has none.
                    int material = -1;
                    const cModel* m = reached->model;
                    if (m->meshCount > 0 && m->meshes != nullptr && m->meshes[0].groupCount > 0) {
                        material = m->meshes[0].groups[0].material;
                    }
                    const float angles[3] = {0.0f, m->angleY, m->angleZ};
                    SpawnDebris(m->position, 3, material, angles);
                }
                monster->Destroy();
            }
            return;
        }
        // Steering adds a pull of 200 per second toward the target, then restores the old speed,
        // so only the direction changes. At velocity (0, 40) with the target due right and 0.02 s
        // elapsed, the pull is (4, 0) and the result about (3.98, 39.8), a turn of nearly 6
        // degrees.
        const float speed = Vec3Length(v);
        Vec3Normalize(d);
        Vec3ScaleInPlace(d, 200.0f * (now - steerTime));
        Vec3Add(v, v, d);
        Vec3Normalize(v);
        v[2] = 0.0f;
        Vec3ScaleInPlace(v, speed);
        FaceVelocity();
    }
    if (v[0] == 0.0f && v[1] == 0.0f) {
        PlaceTrailAtRest();
    } else {
        PlaceTrailBehind(trail, body, model != nullptr ? model->angleZ : 0.0f);
    }
    steerTime = now;
}

void cS300::Collide(cGameObject* other) {
    if (other == nullptr) {
        return;
    }
    if (other->kind == OK_BRICK) {
        // Only an unguided missile shakes the field; the brick is told of the hit in both cases.
        if (target == nullptr && !targetLost) {
            g_Game.StartShake(g_Timer.GetTime());
        }
        other->Collide(this);
    } else if (IsRobotOrBoss(other->kind)) {
        other->Collide(this);
    }
}

void ForgetPurgedObjects() {
    for (cGameObject* object : g_Game.objects) {
        // Dead holders are skipped. For the rest, kind decides the static_cast, so it must match
        // the object's real class.
        if (object->dead) {
            continue;
        }
        if (object->kind == OK_S300) {
            cS300* missile = static_cast<cS300*>(object);
            if (missile->target != nullptr && missile->target->dead) {
                missile->target = nullptr;
                missile->targetLost = true;
            }
        } else if (object->kind == OK_BOMB) {
            cBomb* bomb = static_cast<cBomb*>(object);
            if (bomb->owner != nullptr && bomb->owner->dead) {
                bomb->owner = nullptr;
            }
        } else if (object->kind == OK_RACKET) {
            static_cast<cRacket*>(object)->ForgetDeadObjects();
        }
    }
}
