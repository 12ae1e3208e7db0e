/*
 * Moves and turns a player's bat and carries along whatever sits on it: held balls, gun, muzzle
 * flashes, missiles and flame thrower. Key and hit handlers only record a start time, and the
 * per-frame methods turn the time since then into motion; a start time of -1 means that motion is
 * off. The body's position leads and the model is set from it, while the turn lives in the model
 * alone. A held ball is stored as an offset in the bat's own frame, so PlaceHeldBalls must run
 * after a move or turn. The last part works out the aim and attraction lines drawn over the field.
 */
#include "game/objects/Racket.h"

#include <algorithm>
#include <cmath>

#include "app/Timer.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/control/User.h"
#include "game/objects/Ball.h"
#include "game/objects/Flamer.h"
#include "game/objects/Prize.h"
#include "game/physics/PhisicObject.h"
#include "render/Effect.h"
#include "render/Model.h"
#include "render/Particle.h"

namespace {

void PlaceBallModel(cBall* ball) {
    if (ball->model != nullptr && ball->body != nullptr) {
        SetModelPosition(ball->model, ball->body->position);
    }
}

} // namespace

cRacket::cRacket(cUser* owner) : player(owner) {
    active = true;
    kind = OK_RACKET;
}

// The bat only points at its held balls; clearing the list does not delete them.
cRacket::~cRacket() {
    prizeHudSlots.clear();
    heldBalls.clear();
}

float cRacket::HalfWidth() const {
    return body != nullptr ? body->shape.GetRadius() : -1.0f;
}

float cRacket::GetAngle() const {
    return model != nullptr ? model->angleZ : 0.0f;
}

void cRacket::SetAngle(float degrees) {
    if (model != nullptr) {
        model->angleZ = degrees;
    }
}

namespace {

// Player 2 uses the second setting; any other id, or a bat without a player, uses the first.
float Sensitivity(const cRacket* bat) {
    const int index = bat->player != nullptr && bat->player->id == 2 ? 1 : 0;
    return static_cast<float>(g_Game.sensitivity[index]);
}

} // namespace

// Running these steps again with the same time adds no motion: Move and Rotate advance by the time
// since their last stamp, and RotateBack computes its angle from the start of the spring.
void cRacket::Update(float now) {
    Move(now);
    Rotate(now);
    RotateBack(now);
    LaunchSeeker(now);
}

void cRacket::Move(float now) {
    if (keyMoveStart == -1.0f || body == nullptr) {
        return;
    }
    const float d = (now - keyMoveStart) * keyMoveDirection * Sensitivity(this) * 1.5f;
    // Stamped before the border tests, so time spent pushing against a wall does not build up into
    // a jump later.
    keyMoveStart = now;
    const float hw = HalfWidth();
    const float x = body->position[0];
    const float half = g_Game.fieldWidth / 2.0f;
    // Tested on the position before the step: in a field 100 wide with a half width of 5, a move
    // to the left is refused once x is below -44.2.
    if (d < 0.0f && 0.8f - half + hw > x) {
        return;
    }
    if (d > 0.0f && half - hw - 0.8f < x) {
        return;
    }
    body->position[0] = x + d;
    lastStep = d;
    lastStepTime = now;
    SetModelPosition(model, body->position);
    PlaceHeldBalls();
}

// A repeated press in the same direction must not restart the clock, or the time since the last
// Move would be lost.
void cRacket::BeginKeyMove(float direction) {
    if (keyMoveStart != -1.0f && keyMoveDirection == direction) {
        return;
    }
    keyMoveStart = g_Timer.GetTime();
    keyMoveDirection = direction;
}

// A positive key direction lowers the angle. Keys have no effect while the bat is drunk or
// springing back, since those motions set the angle themselves.
void cRacket::Rotate(float now) {
    if (IsDrunk() || keyTurnStart == -1.0f || springBackStart != -1.0f) {
        return;
    }
    const float d = -((now - keyTurnStart) * keyTurnDirection * Sensitivity(this) * step_rot);
    keyTurnStart = now;
    const float angle = GetAngle();
    // The limit looks at the angle before the step, so the last step may end slightly past 45;
    // turning back toward level stays possible from there.
    if ((d < 0.0f && angle < -45.0f) || (d > 0.0f && angle > 45.0f)) {
        return;
    }
    SetAngle(angle + d);
    // Turns the stored launch velocities by the same amount, so each held ball keeps its launch
    // direction relative to the bat.
    RotateHeldBalls(d);
    PlaceHeldBalls();
    if (body != nullptr) {
        g_Game.simulator.TestRacketOverlap(body, now);
    }
    UpdateAttachments();
}

void cRacket::BeginKeyRotation(float direction) {
    if (IsDrunk() || (keyTurnStart != -1.0f && keyTurnDirection == direction) ||
        springBackStart != -1.0f) {
        return;
    }
    keyTurnStart = g_Timer.GetTime();
    keyTurnDirection = direction;
}

// Direction 0 ends a turn either way. Releasing the key of the opposite direction is ignored, so
// it cannot stop a turn the other key has since begun.
void cRacket::EndKeyRotation(float direction) {
    if (IsDrunk() || keyTurnStart == -1.0f) {
        return;
    }
    if (direction == 0.0f || direction == keyTurnDirection) {
        keyTurnStart = -1.0f;
        keyTurnDirection = 0.0f;
    }
}

void cRacket::StartRotateBack(float now) {
    if (IsDrunk() || springBackStart != -1.0f || GetAngle() == 0.0f) {
        return;
    }
    springBackStart = now;
    springBackAngle = GetAngle();
}

// The angle comes from the saved start, not from the previous frame: from 30 degrees at a speed of
// 100 per second, it is 20 after 0.1 s. The sign makes a negative angle climb toward zero in the
// same way.
void cRacket::RotateBack(float now) {
    if (IsDrunk() || springBackStart == -1.0f) {
        return;
    }
    const float sign = springBackAngle < 0.0f ? -1.0f : 1.0f;
    const float old = GetAngle();
    const float angle = springBackAngle - (now - springBackStart) * sign * speed_rot_back;
    SetAngle(angle);
    RotateHeldBalls(angle - old);
    PlaceHeldBalls();
    // Never past level: the frame that crosses zero leaves the bat at zero.
    if ((angle < 0.0f) != (springBackAngle < 0.0f)) {
        SetAngle(0.0f);
        StopRotateBack();
    }
}

// Has an effect only while bat turning is enabled and the bat is not drunk.
void cRacket::StopRotateBack() {
    if (!IsDrunk() && g_Game.batTurning && springBackStart != -1.0f) {
        springBackStart = -1.0f;
        springBackAngle = -1.0f;
    }
}

void cRacket::Collide(cGameObject* other) {
    if (other == nullptr) {
        return;
    }
    if (other->kind == OK_BALL) {
        const float now = g_Timer.GetTime();
        static_cast<cBall*>(other)->ownerBat = this;
        // Rotate does not restamp the key turn during the spring back, so a turn left running
        // would afterwards count all that time as one large step.
        keyTurnStart = -1.0f;
        keyTurnDirection = 0.0f;
        StartRotateBack(now);
        PlayGameSound("sound011");
        StartHitVibration(now);
    } else if (other->kind == OK_MONSTER0 || other->kind == OK_MONSTER1 ||
               other->kind == OK_MONSTER2) {
        // Contact with a robot is settled by the robot's own Collide.
        other->Collide(this);
    }
}

void cRacket::StartHitVibration(float now) {
    // A second hit during a dip is ignored; otherwise the lowered height would be saved as the
    // rest height and the bat would sink for good.
    if (dipStart != -1.0f || body == nullptr) {
        return;
    }
    dipStart = now;
    dipRestHeight = body->position[1];
    body->position[1] -= break_vibra_delta;
    if (model != nullptr) {
        model->position[1] = body->position[1];
    }
}

void cRacket::UpdateHitVibration(float now) {
    if (dipStart == -1.0f || body == nullptr) {
        return;
    }
    // The climb is linear: with a dip of 1 and a speed of 10, the bat is 0.6 below its rest height
    // after 0.04 s. It ends on the saved height exactly, so repeated hits cause no drift.
    const float t = (now - dipStart) * vel_break_vibra;
    if (t <= break_vibra_delta) {
        body->position[1] = dipRestHeight - (break_vibra_delta - t);
    } else {
        dipStart = -1.0f;
        body->position[1] = dipRestHeight;
    }
    if (model != nullptr) {
        model->position[1] = body->position[1];
    }
}

// Fixes the ball to the bat and prepares its launch. The velocity set here stays on the ball while
// BF_IMMOVABLE holds it in place, and it is what the ball leaves with when released.
void cRacket::HoldBall(cBall* ball) {
    if (ball == nullptr || ball->body == nullptr || body == nullptr) {
        return;
    }
    cPhisicObject* b = ball->body;
    b->flags |= BF_IMMOVABLE;
    ball->holdTime = g_Timer.GetTime();
    b->prevPartner = body;
    heldBalls.push_back(ball);

    const float angle = GetAngle();
    float offset[3];
    Vec3Sub(offset, b->position, body->position);
    // Undoes the bat's turn, so the offset is measured along the bat's own axes and can be turned
    // again to any later angle.
    Vec2RotateDeg(offset, -angle);
    const float hw = HalfWidth();
    if (FabsF(offset[0]) > hw) {
        // A ball caught past an end is pulled in to it: 6 units out on a half width of 5 becomes
        // 5.
        offset[0] = hw * SignF(offset[0]);
    }
    offset[1] = 2.5f;
    Vec3Scale(ball->holdOffset, offset, 1.0f);

    // Uses the fixed row rather than the body's height, which a hit dip may have lowered at this
    // moment.
    const float row = player != nullptr && player->id == 2 ? BAT_BACK_ROW : BAT_FRONT_ROW;
    float turned[3];
    Vec3Scale(turned, offset, 1.0f);
    Vec2RotateDeg(turned, angle);
    const float place[3] = {body->position[0] + turned[0], row + turned[1],
                            body->position[2] + turned[2]};
    SetBodyPosition(b, place);
    PlaceBallModel(ball);
    if (ball->model != nullptr) {
        ball->model->rotate = true;
        ball->model->spin = start_rot_vel;
    }

    const float speed = Vec3Length(b->velocity);
    // A ball without speed is a fresh serve: it gets the difficulty's start speed, tilted 20
    // degrees off vertical. A moving ball keeps its speed and changes only direction.
    if (speed == 0.0f) {
        b->velocity[0] = 0.0f;
        b->velocity[1] = start_vel[g_Game.difficulty];
        b->velocity[2] = 0.0f;
        Vec2RotateDeg(b->velocity, -20.0f);
    } else if (g_Game.batTurning) {
        b->velocity[0] = 0.0f;
        b->velocity[1] = speed;
        b->velocity[2] = 0.0f;
        Vec2RotateDeg(b->velocity, angle);
    } else {
        float direction[3];
        g_Game.simulator.RacketBounceDirection(body, b, direction);
        Vec3Normalize(direction);
        Vec3Scale(b->velocity, direction, speed);
    }
}

void cRacket::ReleaseAllBalls() {
    for (cBall* ball : heldBalls) {
        if (ball->body != nullptr) {
            ball->body->flags &= ~static_cast<unsigned>(BF_IMMOVABLE);
        }
    }
    heldBalls.clear();
}

// A ball not held by this bat is left alone, so its immovable flag is not cleared by mistake.
void cRacket::ReleaseBall(cBall* ball) {
    auto it = std::find(heldBalls.begin(), heldBalls.end(), ball);
    if (it == heldBalls.end()) {
        return;
    }
    heldBalls.erase(it);
    if (ball->body != nullptr) {
        ball->body->flags &= ~static_cast<unsigned>(BF_IMMOVABLE);
    }
}

// One live ball of this bat flying free is enough to make this false, even if others are held.
// With nothing held it is false as well.
bool cRacket::IsWaitingToServe() const {
    if (heldBalls.empty()) {
        return false;
    }
    for (const cBall* ball : BallList) {
        if (ball->ownerBat == this && !ball->dead &&
            std::find(heldBalls.begin(), heldBalls.end(), ball) == heldBalls.end()) {
            return false;
        }
    }
    return true;
}

bool cRacket::CanBeHit(float now) const {
    return now >= hitGraceEnd && !IsWaitingToServe();
}

// Held balls count here too, unlike the free ones IsWaitingToServe looks for.
bool cRacket::HasBallInPlay() const {
    for (const cBall* ball : BallList) {
        if (ball->ownerBat == this) {
            return true;
        }
    }
    return false;
}

// Places each ball afresh from its stored offset, so rounding does not add up. An offset of (3,
// 2.5) on a level bat at (10, -39.5) puts the ball at (13, -37).
void cRacket::PlaceHeldBalls() {
    if (body == nullptr) {
        return;
    }
    const float angle = GetAngle();
    for (cBall* ball : heldBalls) {
        if (ball->dead || ball->body == nullptr) {
            continue;
        }
        float offset[3];
        Vec3Scale(offset, ball->holdOffset, 1.0f);
        if (angle != 0.0f) {
            Vec2RotateDeg(offset, angle);
        }
        float place[3];
        Vec3Add(place, body->position, offset);
        SetBodyPosition(ball->body, place);
        PlaceBallModel(ball);
    }
    if (model != nullptr && model->attachedEffect != nullptr) {
        // The glow sits 0.5 below a level bat. At 45 degrees both parts of the turned vector are
        // about 0.35 long, and the scaling moves the glow about 1.34 sideways and 1.06 down.
        float g[3] = {0.0f, -0.5f, 0.0f};
        Vec2RotateDeg(g, angle);
        g[0] *= -3.8f;
        g[1] *= 2.0f * FabsF(angle) / 45.0f + 1.0f;
        float place[3];
        Vec3Add(place, model->position, g);
        cEffect* glow = model->attachedEffect;
        glow->SetPosition(place);
        glow->rotation[0] = 0.0f;
        glow->rotation[1] = 0.0f;
        glow->rotation[2] = angle;
    }
    UpdateAttachments();
    UpdateMountedMissiles();
    if (flameThrower != nullptr && angle != 0.0f) {
        flameThrower->Aim(angle);
    }
}

// Turns velocities only; PlaceHeldBalls moves the balls themselves, so callers set the angle and
// then use both.
void cRacket::RotateHeldBalls(float degrees) {
    for (cBall* ball : heldBalls) {
        if (!ball->dead && ball->body != nullptr) {
            Vec2RotateDeg(ball->body->velocity, degrees);
        }
    }
}

void cRacket::UpdateAttachments() {
    if (body == nullptr) {
        return;
    }
    const float x = body->position[0];
    const float y = body->position[1];
    if (leftMuzzle != nullptr) {
        const float at[3] = {x - 3.2f, y + 1.0f, -2.0f};
        leftMuzzle->SetPosition(at);
    }
    if (rightMuzzle != nullptr) {
        const float at[3] = {x + 3.2f, y + 1.0f, -2.0f};
        rightMuzzle->SetPosition(at);
    }
    if (gunModel != nullptr) {
        const float at[3] = {x, y, 0.0f};
        SetModelPosition(gunModel, at);
        gunModel->angleY = 0.0f;
        gunModel->angleZ = GetAngle();
    }
    if (flameThrower != nullptr) {
        flameThrower->SetPosition(body->position);
    }
}

void cRacket::UpdateDrunk(float now) {
    if (!IsDrunk()) {
        return;
    }
    if (now - drunkStart > time_drunk) {
        // Ending the effect goes through the player, so the prize is switched off there as well.
        if (player != nullptr) {
            player->PrizeOff(PK_UNSTAB, true);
        }
        return;
    }
    float a = GetAngle() + (now - drunkStepTime) * racket_vel_drunk * drunkDirection;
    if (FabsF(a) > bound_drunk) {
        // Brought back to the bound before reversing; otherwise a shorter next step could leave
        // the angle still outside and flip the direction again.
        a = a < 0.0f ? -bound_drunk : bound_drunk;
        drunkDirection = -drunkDirection;
    }
    SetAngle(a);
    UpdateMountedMissiles();
    drunkStepTime = now;
}

// Bends the path of falling balls that would miss toward the bat. The speed is measured before the
// pull is added and restored after, so only the direction changes.
void cRacket::UpdateFollow() {
    if (attractionStart == -1.0f || body == nullptr) {
        return;
    }
    for (cBall* ball : BallList) {
        if (ball->dead || ball->body == nullptr ||
            std::find(g_Game.objects.begin(), g_Game.objects.end(), ball) == g_Game.objects.end() ||
            !WillMissBall(ball)) {
            continue;
        }
        float* v = ball->body->velocity;
        float pull[3];
        Vec3Sub(pull, body->position, ball->body->position);
        Vec3Normalize(pull);
        Vec3ScaleInPlace(pull, force_attraction * force_attraction);
        const float speed = Vec3Length(v);
        Vec3Add(v, v, pull);
        Vec3Normalize(v);
        Vec3ScaleInPlace(v, speed);
    }
}

bool cRacket::WillMissBall(const cBall* ball) const {
    if (ball == nullptr || ball->body == nullptr || body == nullptr) {
        return false;
    }
    const cPhisicObject* b = ball->body;
    if (b->velocity[1] >= 0.0f || b->position[1] > bound_attraction) {
        return false;
    }
    float u[3] = {0.0f, 0.0f, 0.0f};
    Vec3NormalizeTo(b->velocity, u);
    const float hw = HalfWidth();
    const float left[3] = {body->position[0] - hw, 0.0f, 0.0f};
    const float along[3] = {1.0f, 0.0f, 0.0f};
    float t = 0.0f;
    RayParameter(b->position, u, left, along, t);
    // t runs from the bat's left end, so a hit lies above 0 and up to the full width: with a half
    // width of 5, 4 is a hit and 11 a miss.
    return t <= 0.0f || t > 2.0f * hw;
}

void GetAimLineEnd(const float* position, const float* velocity, float* end) {
    const float halfWidth = g_Game.fieldWidth / 2.0f;
    const float halfHeight = g_Game.fieldHeight / 2.0f;
    end[2] = position[2];
    const float vx = velocity[0];
    // A nearly vertical path goes straight to the top, which also keeps vx near zero out of the
    // division below.
    if (FabsF(vx) <= 0.01f) {
        end[0] = position[0];
        end[1] = halfHeight;
        return;
    }
    // Taken upward whatever the ball does now.
    const float vy = FabsF(velocity[1]);
    const float wall = vx >= 0.0f ? halfWidth : -halfWidth;
    // Height at which the path reaches the side wall. With half sizes 50 and 40, from (0, -37) at
    // velocity (10, 20) it is 63, above the field, so the line ends at (38.5, 40); at (20, 10) it
    // is -12 and the line ends on the wall.
    const float y = (wall - position[0]) * vy / vx + position[1];
    if (y > halfHeight) {
        end[0] = (halfHeight - position[1]) * vx / vy + position[0];
        end[1] = halfHeight;
    } else {
        end[0] = wall;
        end[1] = y;
    }
}

// A length of 10 gives the start, points at 3, 6 and 9, and the end: 5 points, 15 floats. Equal
// ends give just two points, and the length test avoids dividing by zero.
std::vector<float> BuildDashedStrip(const float* from, const float* to) {
    float d[3];
    Vec3Sub(d, to, from);
    const float length = Vec3Length(d);
    const int n = static_cast<int>(length / 3.0f);
    std::vector<float> points(from, from + 3);
    if (length > 0.0f) {
        Vec3ScaleInPlace(d, 1.0f / length);
    }
    for (int i = 1; i <= n; ++i) {
        const float s = 3.0f * static_cast<float>(i);
        for (int k = 0; k < 3; ++k) {
            points.push_back(from[k] + d[k] * s);
        }
    }
    points.insert(points.end(), to, to + 3);
    return points;
}

namespace {

bool PrizeOn(const cUser* player, int kind) {
    if (player == nullptr) {
        return false;
    }
    // Looks the kind up without adding it to the map; a missing entry counts as off.
    auto it = player->prizes.find(kind);
    return it != player->prizes.end() && it->second;
}

} // namespace

std::vector<std::vector<float>> cRacket::GetHeldBallAimLines() const {
    std::vector<std::vector<float>> lines;
    if (heldBalls.empty() || !PrizeOn(player, 1)) {
        return lines;
    }
    for (const cBall* ball : heldBalls) {
        if (ball->dead || ball->body == nullptr) {
            continue;
        }
        float end[3];
        GetAimLineEnd(ball->body->position, ball->body->velocity, end);
        if (FabsF(ball->body->velocity[0]) <= 0.01f && body != nullptr) {
            end[0] = body->position[0];
        }
        lines.push_back(BuildDashedStrip(ball->body->position, end));
    }
    return lines;
}

// Applies the same ball tests as UpdateFollow, so the lines mark the balls the attraction would
// bend.
std::vector<std::vector<float>> cRacket::GetTargetLines() const {
    std::vector<std::vector<float>> lines;
    if (!PrizeOn(player, 17) || body == nullptr) {
        return lines;
    }
    for (const cBall* ball : BallList) {
        if (ball->dead || ball->body == nullptr ||
            std::find(g_Game.objects.begin(), g_Game.objects.end(), ball) == g_Game.objects.end() ||
            !WillMissBall(ball)) {
            continue;
        }
        lines.push_back(BuildDashedStrip(ball->body->position, body->position));
    }
    return lines;
}
