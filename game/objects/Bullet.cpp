/*
 * Bullets hand their contacts to bricks and monsters, whose own Collide settles the hit, and end
 * once they are more than flamer_length times rangeFactor above the bat's present height.
 */
#include "game/objects/Bullet.h"

#include "game/control/GameConstants.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"

cBullet::cBullet(cRacket* owner) : ownerBat(owner) {
    kind = OK_BULLET;
}

void cBullet::Collide(cGameObject* other) {
    if (other != nullptr && (other->kind == OK_BRICK || IsMonsterKind(other))) {
        other->Collide(this);
    }
}

void cBullet::Update(float) {
    if (dead || body == nullptr || ownerBat == nullptr || ownerBat->body == nullptr) {
        return;
    }
    if (body->position[1] > ownerBat->body->position[1] + flamer_length * rangeFactor) {
        Kill();
    }
}
