#include "game/objects/Bomb.h"

#include "app/Timer.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"
#include "render/Explosion.h"
#include "render/Model.h"

namespace {

// A bomb this close to a bat (in the field's plane) hits it.
constexpr float kHitDistance = 4.0f;
// A bomb this far below the lower bat row has fallen out of play.
constexpr float kFallOut = 10.0f;

} // namespace

cBomb::cBomb(cGameObject* bombOwner) : owner(bombOwner) {
    active = true;
    kind = OK_BOMB;
}

void cBomb::Collide(cGameObject* other) {
    if (other != nullptr && (other->kind == OK_BRICK || IsMonsterKind(other))) {
        other->Collide(this);
    }
}

void cBomb::Update(float now) {
    if (dead || body == nullptr) {
        return;
    }
    // Player 1's bat is tested first: a bomb between both bats hits only it.
    for (cRacket* bat : g_Game.bats) {
        if (bat == nullptr || bat->body == nullptr ||
            PlaneDistance(body->position, bat->body->position) >= kHitDistance) {
            continue;
        }
        g_Game.StartShake(now);
        CreateExplosion(0, body->position, 10.0f);
        Kill();
        g_Game.OnBallLost(bat, true);
        return;
    }
    if (body->position[1] < BAT_FRONT_ROW - kFallOut) {
        Kill();
    }
}

void CreateBomb(cGameObject* owner, float x, float y, float z) {
    cBomb* bomb = new cBomb(owner);
    if (!g_Game.AddObject(bomb, 16, 0, SHAPE_CIRCLE, BF_GRAVITATION, x, y, z, 0.0f, 0.0f, 0.0f,
                          mass_bomb, true, nullptr)) {
        delete bomb;
        return;
    }
    if (bomb->model != nullptr && bomb->model->animSetCount > 0) {
        bomb->model->animSets[0].Start(3);
    }
    PlayGameSound("sound131");
}
