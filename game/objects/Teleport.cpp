/*
 * Moves a ball to the partner portal at once, then holds it there, hidden and immovable, under a
 * beam. Collide starts the hold and queues Release in g_Game.timedCalls for teleport_time later;
 * Release stops the beam and frees the ball. The queue carries raw pointers across that delay, so
 * Release looks the ball up in the object list before using it.
 */
#include "game/objects/Teleport.h"

#include "app/Timer.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/objects/Ball.h"
#include "game/physics/PhisicObject.h"
#include "render/Effect.h"
#include "render/Explosion.h"
#include "render/Model.h"
#include "render/Particle.h"
#include "render/Shield.h"

#include <cmath>

// For p = (0, 5) and q = (0, 0) the result is 90; for p = (5, 0) it is 0. Equal points give -90.
float AngleTo(const float* p, const float* q) {
    if (std::fabs(p[0] - q[0]) <= 0.05f)
        return p[1] > q[1] ? 90.0f : -90.0f;
    return std::atan2(p[1] - q[1], p[0] - q[0]) * 180.0f / 3.14159265f;
}

cTeleport::cTeleport() {
    kind = OK_TELEPORT;
    active = false;
}

void cTeleport::Collide(cGameObject* other) {
    if (other == nullptr || other->kind != OK_BALL || partner == nullptr ||
        partner->body == nullptr || other->body == nullptr || body == nullptr)
        return;
    auto* ball = static_cast<cBall*>(other);
    cPhisicObject* b = ball->body;
    cPhisicObject* exit = partner->body;
    SetBodyPosition(b, exit->position);
    if (ball->model != nullptr)
        SetModelPosition(ball->model, exit->position);
    // Both fields name the exit because ClearHit, run after the contact, copies partner into
    // prevPartner. Setting prevPartner alone would see it overwritten.
    b->prevPartner = exit;
    b->partner = exit;
    Vec2RotateDeg(b->velocity, 10.0f);
    // The velocity is kept through the hold, and Release clears this flag to let the ball move
    // again.
    b->flags |= BF_IMMOVABLE;
    if (ball->model != nullptr)
        ball->model->hidden = true;

    auto* beam = new cShield(true);
    beam->Start();
    float between[3];
    Vec3Sub(between, exit->position, body->position);
    between[2] = 0.0f;
    // For portals at (0, 0) and (30, 40) the length is 50, the scale (50, 5, 5), the angle about
    // 53 degrees and the beam's x and y (15, 17.5).
    const float length = Vec3Length(between);
    const float scale[3] = {length, 0.1f * length, 0.1f * length};
    beam->SetScale(scale);
    beam->rotation[0] = 0.0f;
    beam->rotation[1] = 0.0f;
    beam->rotation[2] = AngleTo(exit->position, body->position);
    const float position[3] = {(exit->position[0] + body->position[0]) / 2.0f,
                               (exit->position[1] + body->position[1]) / 2.0f - 0.05f * length,
                               b->position[2] / 2.0f};
    beam->SetPosition(position);
    g_Game.engine.AddEffect(beam);

    g_Game.timedCalls.AddCall2<cTeleport, cBall*, cShield*>(g_Timer.GetTime() + teleport_time, this,
                                                            &cTeleport::Release, ball, beam);
    PlayGameSound("sound302");
}

void cTeleport::Release(cBall* ball, cShield* beam) {
    // The beam stops whether or not the ball lived through the hold, or the
    // engine would keep drawing it for the rest of the level.
    if (beam != nullptr)
        beam->Stop();
    bool alive = false;
    // Only the address is compared here: the ball may have been deleted during the hold, so it
    // must not be read until it is found in the list.
    for (cGameObject* object : g_Game.objects) {
        if (object == ball)
            alive = !object->dead;
    }
    if (!alive)
        return;
    if (ball->body != nullptr)
        ball->body->flags &= ~static_cast<unsigned>(BF_IMMOVABLE);
    if (ball->model != nullptr)
        ball->model->hidden = false;
}
