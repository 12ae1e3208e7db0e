/*
 * Drives an enemy rocket from creation to impact. CreateRocketSS registers it with the game, then
 * each Update tests for a hit on the target bat, then for leaving the field, and otherwise moves
 * the flame along. Both endings go through Kill, which also lets go of the flame.
 */
#include "game/objects/RocketSS.h"

#include "game/control/Game.h"
#include "game/control/User.h"
#include "game/objects/Brick.h"
#include "game/objects/Racket.h"
#include "game/objects/S300.h"
#include "game/physics/PhisicObject.h"
#include "render/Fire.h"
#include "render/Model.h"

namespace {

// A rocket this close to its bat (in the field's plane) has hit it.
constexpr float kHitDistance = 5.0f;

} // namespace

cRocketSS::cRocketSS(int player, bool withTrail) : targetPlayer(player) {
    active = true;
    kind = OK_ROCKET;
    if (withTrail) {
        trail = MakeFlameTrail();
    }
}

void cRocketSS::Kill() {
    if (dead) {
        return;
    }
    // BurnOut nulls the trail member through its reference and reads the body's position, so it
    // runs ahead of the base Kill.
    BurnOut(this, trail, 10.0f);
    cGameObject::Kill();
}

void cRocketSS::Update(float) {
    if (dead || body == nullptr) {
        return;
    }
    // Any targetPlayer other than 1 selects the bat of player 2.
    cRacket* bat = GetBatOfPlayer(targetPlayer == 1 ? 1 : 2);
    if (bat != nullptr && bat->body != nullptr &&
        PlaneDistance(body->position, bat->body->position) < kHitDistance) {
        Kill();
        // A hit costs a life whatever balls are still in play.
        g_Game.OnBallLost(bat, true);
        return;
    }
    if (g_Game.IsOutsideField(body->position, 0.0f)) {
        Kill();
        return;
    }
    PlaceTrailBehind(trail, body, model != nullptr ? model->angleZ : 0.0f);
}

cGameObject* CreateRocketSS(cUser* player, const float* position, const float* velocity,
                            unsigned flags, cEffect* trail, bool withFlameTrail) {
    if (player == nullptr) {
        if (trail != nullptr) {
            trail->Stop();
        }
        return nullptr;
    }
    cRocketSS* rocket = new cRocketSS(player->id, withFlameTrail);
    if (!g_Game.AddObjectAt(rocket, 3, 0, SHAPE_CIRCLE, flags, position, velocity, 10.0f, true,
                            trail)) {
        if (trail != nullptr) {
            trail->Stop();
        }
        // The flame is already on the engine's effect list, and deleting the rocket alone would
        // leave it burning at its parking spot.
        if (rocket->trail != nullptr) {
            rocket->trail->Stop();
        }
        delete rocket;
        return nullptr;
    }
    return rocket;
}
