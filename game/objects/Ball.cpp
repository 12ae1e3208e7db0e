/*
 * Creates balls, moves them through their special states and takes them out of play. CreateBall
 * builds a ball whose constructor enters it in BallList; Update then runs the magnet timeout, the
 * stepwise speed-up, the drunk sway and the bounds check, in that order. The setters switch prize
 * states and the models or effects that show them, while SplitTriple passes some of these states
 * on to two new balls. Contacts are forwarded to the touched object. Lost goes through Kill, which
 * withdraws the ball from the shared lists before the game is told.
 */
#include "game/objects/Ball.h"

#include <algorithm>
#include <cmath>

#include "app/Timer.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"
#include "render/Effect.h"
#include "render/Model.h"
#include "render/Particle.h"
#include "render/Shield.h"

std::vector<cBall*> BallList;

namespace {

template <class T> void EraseFirst(std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        list.erase(it);
    }
}

} // namespace

cBall::cBall(cRacket* bat) : ownerBat(bat) {
    active = true;
    kind = OK_BALL;
    BallList.push_back(this);
    // A bat whose balls already blink gets a blinking new ball too; the handle test prevents a
    // second toggle call, which would disturb the rhythm.
    if (bat != nullptr && bat->blinkingBalls && !blinkCall) {
        blinkCall = g_Game.timedCalls.AddCycleCall0<cBall>(g_Timer.GetTime(), delta_blink, -1.0f,
                                                           this, &cBall::ToggleVisible);
    }
}

cBall* CreateBall(cRacket* bat, const float* position, const float* velocity) {
    cBall* ball = new cBall(bat);
    if (!g_Game.AddObjectAt(ball, 0, 1, SHAPE_CIRCLE, BF_CONSTANT_SPEED, position, velocity, 500.0f,
                            true, nullptr)) {
        // The constructor has already put the ball in BallList and may have registered a blink
        // call. Both must be withdrawn before the delete, or they would keep a dangling pointer.
        EraseFirst(BallList, ball);
        g_Game.timedCalls.RemoveOwner(ball);
        delete ball;
        return nullptr;
    }
    return ball;
}

void cBall::Collide(cGameObject* other) {
    if (other == nullptr) {
        return;
    }
    switch (other->kind) {
    case OK_BRICK:
    case OK_RACKET:
    case OK_MONSTER0:
    case OK_MONSTER1:
    case OK_MONSTER2:
    case OK_BOSS:
    case OK_TELEPORT:
        other->Collide(this);
        break;
    default:
        break;
    }
}

void cBall::Update(float now) {
    // A holdTime of -1 marks a ball that is not held. After time_stick the bat lets go, and the
    // mark is cleared here even if the ball has no bat.
    if (holdTime != -1.0f && holdTime + time_stick < now) {
        if (ownerBat != nullptr) {
            ownerBat->ReleaseBall(this);
        }
        holdTime = -1.0f;
    }
    if (body == nullptr) {
        return;
    }
    const int d = g_Game.difficulty;
    if (lastSpeedUp + ball_delta_time[d] < now && (body->flags & BF_IMMOVABLE) == 0) {
        const float speed = Vec3Length(body->velocity) + delta_speed[d];
        // A step that would pass the limit is dropped, not clipped: with a limit of 50 and a step
        // of 4, a ball at 48 stays at 48. Resetting lastSpeedUp puts off the next attempt by a
        // full interval.
        if (speed > max_speed[d]) {
            lastSpeedUp = now;
            return;
        }
        // Normalizing first and then scaling changes the speed but keeps the direction.
        Vec3Normalize(body->velocity);
        Vec3ScaleInPlace(body->velocity, speed);
        lastSpeedUp = now;
    }
    UpdateDrunk(now);
    ReflectAtBounds();
}

// Tests the ball's centre against the field edges. The bottom has no test, because a ball must be
// able to leave there and be lost.
void cBall::ReflectAtBounds() {
    if (body == nullptr) {
        return;
    }
    const float halfWidth = g_Game.fieldWidth / 2.0f;
    float* v = body->velocity;
    if (body->position[0] < -halfWidth) {
        // The sign is forced rather than flipped: a ball still outside on the next frame keeps
        // heading inwards instead of being turned out again.
        v[0] = FabsF(v[0]);
        body->prevPartner = g_Game.walls[0];
    }
    if (body->position[0] > halfWidth) {
        v[0] = -FabsF(v[0]);
        body->prevPartner = g_Game.walls[1];
    }
    if (body->position[1] > g_Game.fieldHeight / 2.0f) {
        v[1] = -FabsF(v[1]);
        body->prevPartner = g_Game.walls[2];
    }
}

// Swings the ball sideways across its path by moving the body's position; the velocity is left
// alone, so speed and heading stay the same. swayOffset is the signed distance from the middle of
// the swing, and drunkTime doubles as the on switch and the time of the previous step.
void cBall::UpdateDrunk(float now) {
    if (drunkTime < 0.0f || body == nullptr) {
        return;
    }
    const float dt = now - drunkTime;
    drunkTime = now;
    const float v = ball_vel_drunk;
    const float d = delta_drunk;
    // Makes the sway speed a parabola in the offset: v in the middle, 5/6 v halfway out and v/3 at
    // the limit d, so the ball slows towards each turn.
    const float k = (v / 3.0f - v) / (d * d);
    const float step = (v + k * swayOffset * swayOffset) * dt;
    const float offset = swayOffset + swayDirection * step;
    if (FabsF(offset) > d) {
        // A step past the limit only turns the sway round. The offset is not stored, so it stays
        // within d, and the ball starts back on the next call.
        swayDirection = -swayDirection;
        return;
    }
    swayOffset = offset;
    float side[3] = {0.0f, 0.0f, 0.0f};
    Vec3NormalizeTo(body->velocity, side);
    Vec2RotateDeg(side, swayDirection * 90.0f);
    const float position[3] = {body->position[0] + side[0] * step,
                               body->position[1] + side[1] * step,
                               body->position[2] + side[2] * step};
    SetBodyPosition(body, position);
    if (drunkTrail != nullptr) {
        drunkTrail->SetPosition(body->position);
    }
}

void cBall::SetSize(int newSize) {
    if (model == nullptr) {
        return;
    }
    // Animation set and play type of each change of size.
    struct Transition {
        int set;
        int type;
    };
    // Rows are the old size, columns the new one. Opposite changes share one set played in
    // opposite directions: 1 to 2 plays set 2 forward, 2 to 1 plays it backward. The diagonal has
    // no animation.
    static const Transition kNone = {-1, 0};
    static const Transition kTable[3][3] = {
        {kNone, {1, ANIM_ONCE_BACKWARD}, {0, ANIM_ONCE_FORWARD}},
        {{1, ANIM_ONCE_FORWARD}, kNone, {2, ANIM_ONCE_FORWARD}},
        {{0, ANIM_ONCE_BACKWARD}, {2, ANIM_ONCE_BACKWARD}, kNone},
    };
    if (size >= 0 && size < 3 && newSize >= 0 && newSize < 3) {
        const Transition& t = kTable[size][newSize];
        if (t.set >= 0) {
            model->StartAnimSet(t.set, t.type);
            // The attached effect need not be a shield, hence the cast. A shield plays the same
            // transition so that it keeps fitting the ball.
            cShield* shield = dynamic_cast<cShield*>(model->attachedEffect);
            if (shield != nullptr && shield->model != nullptr) {
                shield->model->StartAnimSet(t.set, t.type);
            }
        }
    }
    size = newSize;
}

void cBall::SetShield(bool on) {
    if (shielded == on) {
        return;
    }
    shielded = on;
    if (model == nullptr) {
        return;
    }
    if (on) {
        cShield* shield = new cShield(false);
        shield->Start();
        const float scale[3] = {2.0f, 2.0f, 2.0f};
        shield->SetScale(scale);
        if (body != nullptr) {
            shield->SetPosition(body->position);
        }
        g_Game.engine.AddEffect(shield);
        // The engine list gets the effect, and the model keeps a pointer through which SetSize and
        // the switch-off below reach it.
        model->attachedEffect = shield;
        if (shield->model != nullptr && size == 0) {
            shield->model->StartAnimSet(0, ANIM_ONCE_FORWARD);
        } else if (shield->model != nullptr && size == 1) {
            shield->model->StartAnimSet(2, ANIM_ONCE_FORWARD);
        }
    } else if (model->attachedEffect != nullptr) {
        model->attachedEffect->Stop();
        model->attachedEffect = nullptr;
    }
}

void cBall::SetCrazy(bool on) {
    if (crazy == on) {
        return;
    }
    // The flag is set before the body and model are looked at, so the state holds even when
    // crazy.3ds is not loaded; the body then simply has no attached model.
    crazy = on;
    if (body == nullptr) {
        return;
    }
    if (on) {
        cModel* instance = nullptr;
        const cModel* resource = g_Game.resources.FindModel("crazy.3ds");
        if (resource != nullptr) {
            instance = new cModel;
            // The ball gets its own copy, so its animation and position do not touch the shared
            // resource.
            instance->CloneFrom(resource);
            instance->StartAnimSet(0, ANIM_LOOP_FORWARD);
            SetModelPosition(instance, body->position);
            g_Game.engine.AddModel(instance);
        }
        ReleaseModel(body->attachedModel);
        body->attachedModel = instance;
    } else {
        ReleaseModel(body->attachedModel);
        body->attachedModel = nullptr;
    }
}

// Switching on again is allowed: the sway restarts from the middle and a fresh trail replaces the
// old one. Taking the current time keeps the first step from covering time before the switch.
void cBall::SetDrunk(bool on) {
    swayOffset = 0.0f;
    drunkTime = on ? g_Timer.GetTime() : -1.0f;
    if (drunkTrail != nullptr) {
        drunkTrail->Stop();
        drunkTrail = nullptr;
    }
    if (on) {
        drunkTrail = new cParticle;
        drunkTrail->Create(300);
        drunkTrail->life = 900;
        const float scale[3] = {1.0f, 1.0f, 1.0f};
        drunkTrail->SetScale(scale);
        drunkTrail->spread = 4.0f;
        drunkTrail->startColor[0] = 0.0f;
        drunkTrail->startColor[1] = 0.5f;
        drunkTrail->startColor[2] = 0.0f;
        drunkTrail->colorChange[0] = 0.0f;
        drunkTrail->colorChange[1] = 1.0f;
        drunkTrail->colorChange[2] = 1.0f;
        drunkTrail->sizeGrowth = 1.0f;
        g_Game.engine.AddEffect(drunkTrail);
    }
}

void cBall::SetExplosive(bool on) {
    explosive = on;
    SetFirstMeshMaterial(model, on ? "box300" : "ball000");
}

void cBall::ToggleVisible() {
    if (model != nullptr) {
        model->hidden = !model->hidden;
    }
}

void cBall::SplitTriple() {
    if (body == nullptr) {
        return;
    }
    const float speed = Vec3Length(body->velocity);
    const float radius = body->shape.GetRadius();
    const float halfWidth = g_Game.fieldWidth / 2.0f;
    const float halfHeight = g_Game.fieldHeight / 2.0f;
    for (int i = 0; i < 2; ++i) {
        float p[3] = {body->velocity[0], body->velocity[1], 0.0f};
        Vec2RotateDeg(p, i == 0 ? 90.0f : -90.0f);
        p[2] = 0.0f;
        Vec3Normalize(p);
        // Half the speed added at a right angle turns the path by about 26.6 degrees. A velocity
        // of (0, 10) gives (5, 10) or (-5, 10), which is normalized and scaled back to length 10,
        // so the new balls are as fast as this one.
        float w[3] = {body->velocity[0] + 0.5f * speed * p[0],
                      body->velocity[1] + 0.5f * speed * p[1],
                      body->velocity[2] + 0.5f * speed * p[2]};
        Vec3Normalize(w);
        // Starting five radii out along the new path keeps the new balls clear of this one.
        float position[3] = {body->position[0] + 5.0f * radius * w[0],
                             body->position[1] + 5.0f * radius * w[1],
                             body->position[2] + 5.0f * radius * w[2]};
        if (position[0] < -halfWidth) {
            position[0] = -halfWidth + 2.0f;
        } else if (position[0] > halfWidth) {
            position[0] = halfWidth - 2.0f;
        } else if (position[1] < -halfHeight) {
            position[1] = -halfHeight + 2.0f;
        } else if (position[1] > halfHeight) {
            position[1] = halfHeight - 2.0f;
        }
        const float velocity[3] = {speed * w[0], speed * w[1], speed * w[2]};
        cBall* ball = CreateBall(ownerBat, position, velocity);
        if (ball == nullptr) {
            continue;
        }
        ball->SetShield(shielded);
        // Craziness is taken from the bat's current state, while shield and sway are copied from
        // this ball.
        if (ownerBat != nullptr && ownerBat->crazyBalls) {
            ball->SetCrazy(true);
        }
        if (drunkTime >= 0.0f) {
            ball->SetDrunk(true);
        }
    }
}

void cBall::Kill() {
    if (dead) {
        return;
    }
    EraseFirst(BallList, this);
    if (ownerBat != nullptr) {
        EraseFirst(ownerBat->heldBalls, this);
    }
    // The crazy model hangs on the body, so it is released before the base class takes over.
    if (crazy) {
        SetCrazy(false);
    }
    if (drunkTrail != nullptr) {
        drunkTrail->Stop();
        drunkTrail = nullptr;
    }
    cGameObject::Kill();
}

void cBall::Lost() {
    // The bat is remembered first so that the ball is not read after Kill. When OnBallLost runs,
    // BallList no longer holds this ball.
    cRacket* bat = ownerBat;
    Kill();
    if (bat != nullptr) {
        g_Game.OnBallLost(bat, false);
    }
}
