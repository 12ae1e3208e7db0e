/*
 * On each update, live balls inside the radius get a push away from the centre and are scaled back
 * to their old speed. The engaged flag makes the sound and the effect model react only when the
 * first ball enters and the last one leaves.
 */
#include "game/objects/Gravitator.h"

#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/objects/Ball.h"
#include "game/physics/PhisicObject.h"
#include "render/Model.h"

cGravitator::cGravitator() : radius(gravitator_radius), power(gravitator_power) {
    kind = OK_GRAVITATOR;
    active = true;
}

void cGravitator::Update(float) {
    if (body == nullptr)
        return;
    const float centre[3] = {body->position[0], body->position[1], 0.0f};
    bool inRange = false;
    for (cBall* ball : BallList) {
        if (ball->dead || ball->body == nullptr)
            continue;
        float d[3];
        Vec3Sub(d, ball->body->position, centre);
        d[2] = 0.0f;
        const float distance = Vec3Length(d);
        if (distance >= radius)
            continue;
        float* v = ball->body->velocity;
        const float speed = Vec3Length(v);
        // A ball exactly at the centre has no direction to be pushed in; it keeps its course but
        // still counts as in range.
        if (distance > 0.0f) {
            float push[3];
            // Dividing by the distance makes the push equally strong anywhere inside the radius.
            // With power 5, a ball right of the centre moving at (0, 10) becomes (5, 10), then
            // about (4.5, 8.9) at speed 10.
            Vec3Scale(push, d, power / distance);
            float turned[3];
            Vec3Add(turned, v, push);
            const float length = Vec3Length(turned);
            if (length > 0.0f)
                Vec3Scale(v, turned, speed / length);
        }
        if (!engaged) {
            PlayGameSound("sound303");
            if (effectModel != nullptr)
                effectModel->hidden = false;
            engaged = true;
        }
        inRange = true;
    }
    if (!inRange && engaged) {
        if (effectModel != nullptr)
            effectModel->hidden = true;
        engaged = false;
    }
}
