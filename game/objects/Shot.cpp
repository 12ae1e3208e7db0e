/*
 * Flies a cannon shot along a computed arc and blasts bricks where it ends. Init must run before
 * the first Update: it fixes the start, the landing spot and the start time, and Update does
 * nothing while that time is -1. Update sets the position from the elapsed time alone, without
 * using the velocity, and calls Kill at the end of the flight. Kill does the damage, so a shot
 * killed in mid-air blasts from wherever it is.
 */
#include "game/objects/Shot.h"

#include <cmath>

#include "app/Timer.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/control/User.h"
#include "game/objects/Brick.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"
#include "platform/Random.h"
#include "render/Explosion.h"
#include "render/Model.h"

cShot::cShot(cRacket* owner) : ownerBat(owner) {
    active = true;
    kind = OK_SHOT;
}

void cShot::Init() {
    startTime = g_Timer.GetTime();
    if (ownerBat == nullptr || ownerBat->body == nullptr) {
        return;
    }
    Vec3Copy(start, ownerBat->body->position);
    target[0] = start[0];
    // A draw of 0 lands at cannon_y minus half of cannon_delta, a draw of 32767 at cannon_y plus
    // half.
    target[1] = cannon_y + cannon_delta * (static_cast<float>(GameRand()) / 32767.0f - 0.5f);
    target[2] = ownerBat->body->position[2];
    // The spot is worked out for an unturned bat, then turned about the field's origin by the
    // bat's angle.
    if (g_Game.batTurning) {
        Vec2RotateDeg(target, ownerBat->GetAngle());
    }
}

void cShot::Update(float now) {
    if (startTime == -1.0f || dead || body == nullptr) {
        return;
    }
    const float batZ =
        ownerBat != nullptr && ownerBat->body != nullptr ? ownerBat->body->position[2] : 0.0f;
    const float t = (now - startTime) / cannon_time;
    if (body->position[2] < batZ || t > 1.0f) {
        startTime = -1.0f;
        Kill();
        return;
    }
    // A parabola over the straight line: 0 at both ends, cannon_h halfway.
    float d[3];
    Vec3Sub(d, target, start);
    // u runs from -1 to 1. A quarter of the way, t = 0.25 gives u = -0.5 and a height of 0.75 *
    // cannon_h.
    const float u = 2.0f * t - 1.0f;
    const float at[3] = {start[0] + d[0] * t, start[1] + d[1] * t, cannon_h - cannon_h * u * u};
    SetBodyPosition(body, at);
    SetModelPosition(model, at);
}

void cShot::Kill() {
    if (dead) {
        return;
    }
    cUser* player = ownerBat != nullptr ? ownerBat->player : nullptr;
    if (body != nullptr) {
        const float at[3] = {body->position[0], body->position[1], body->position[2]};
        for (cGameObject* object : g_Game.objects) {
            if (object->dead || object->kind != OK_BRICK || object->body == nullptr) {
                continue;
            }
            float d[3];
            Vec3Sub(d, object->body->position, at);
            // The distance includes z, so the height of the shot at its end counts against the
            // radius.
            if (Vec3Length(d) > cannon_radius) {
                continue;
            }
            cBrick* brick = static_cast<cBrick*>(object);
            if (player != nullptr) {
                // The player is recorded before Kill, so it is in place when the brick dies.
                brick->lastPlayer = player->id;
                player->AddScore(brick->scoreValue);
            }
            brick->Kill();
        }
        CreateExplosion(0, at, 12.0f);
    }
    cGameObject::Kill();
}
