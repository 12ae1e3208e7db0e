// Answers to the contacts the simulator finds: momentum exchange of two
// circles, reflection off walls and shapes, the bat's bounce direction, and
// the wall rules of balls (sound, lost ball, reflector floor).
#include <cmath>

#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/objects/Ball.h"
#include "game/objects/GameObject.h"
#include "game/objects/Prize.h"
#include "game/objects/Racket.h"
#include "game/objects/S300.h"
#include "game/physics/PhisicObject.h"
#include "game/physics/Simulator.h"
#include "platform/Random.h"

namespace {

// The cast relies on the kind tag alone; an owner of another kind gives null, which callers use as
// their test for a ball.
cBall* AsBall(cGameObject* object) {
    return KindOf(object) == OK_BALL ? static_cast<cBall*>(object) : nullptr;
}

cRacket* AsBat(cGameObject* object) {
    return KindOf(object) == OK_RACKET ? static_cast<cRacket*>(object) : nullptr;
}

void UnitFromTo(const float* from, const float* to, float* out) {
    Vec3Sub(out, to, from);
    Vec3Normalize(out);
}

bool IsOtherShape(int type) {
    return type == SHAPE_BOX || type == SHAPE_TRIANGLE || type == SHAPE_ROUNDED ||
           type == SHAPE_BOX2 || type == SHAPE_WEDGE;
}

void ClearBoth(cPhisicObject* x, cPhisicObject* p) {
    p->ClearHit();
    x->ClearHit();
}

// The reflector prize ends for the player of each bat once its floor is used.
void EndReflector() {
    for (cRacket* bat : g_Game.bats) {
        if (bat != nullptr && bat->player != nullptr) {
            bat->player->PrizeOff(PK_WALL, true);
        }
    }
}

} // namespace

// Sorts the pair by shape and hands the circle over in a fixed place, whichever side recorded the
// contact. RespondShape also gets the original order, since it reads the normal from x, and the
// circle's speed taken before any Collide call can alter it. A pair without a circle gets no
// answer.
void cSimulator::Respond(cPhisicObject* x) {
    cPhisicObject* p = x->partner;
    if (p == nullptr) {
        return;
    }
    const int tx = x->shape.type;
    const int tp = p->shape.type;
    if (tx == SHAPE_CIRCLE && tp == SHAPE_CIRCLE) {
        RespondCircles(x, p);
    } else if (tx == SHAPE_CIRCLE && tp == SHAPE_WALL) {
        RespondWall(x, p);
    } else if (tx == SHAPE_WALL && tp == SHAPE_CIRCLE) {
        RespondWall(p, x);
    } else if (tx == SHAPE_CIRCLE && IsOtherShape(tp)) {
        RespondShape(x, p, x, p, Vec3Length(x->velocity));
    } else if (IsOtherShape(tx) && tp == SHAPE_CIRCLE) {
        RespondShape(x, p, p, x, Vec3Length(p->velocity));
    }
}

void cSimulator::RespondCircles(cPhisicObject* x, cPhisicObject* p) {
    // A monster on the x side is not told here but after the velocity exchange, through
    // NotifyOwners.
    if (x->owner != nullptr && !IsMonsterKind(x->owner)) {
        x->owner->Collide(p->owner);
    }
    if (KindOf(x->owner) == OK_BALL && KindOf(p->owner) == OK_TELEPORT) {
        ClearBoth(x, p);
        return;
    }
    const cBall* ballX = AsBall(x->owner);
    // A shielded ball reports its contact but neither body's velocity is changed here.
    // NotifyOwners works on the pending contact, so it must precede ClearBoth.
    if (!x->dead && ballX != nullptr && ballX->shielded) {
        x->NotifyOwners();
        ClearBoth(x, p);
        return;
    }
    const cBall* ballP = AsBall(p->owner);
    if (!p->dead && ballP != nullptr && ballP->shielded) {
        p->NotifyOwners();
        ClearBoth(x, p);
        return;
    }
    // The Collide call above may have killed x, and a dead body takes no part in the exchange.
    if (x->dead) {
        ClearBoth(x, p);
        return;
    }
    const int kx = KindOf(x->owner);
    const int kp = KindOf(p->owner);
    // Missiles and bombs don't bounce off circles; their effect is left to Collide.
    if (kx == OK_S300 || kx == OK_BOMB || kp == OK_S300 || kp == OK_BOMB) {
        ClearBoth(x, p);
        return;
    }
    float vx[3];
    float vp[3];
    Vec3Copy(vx, x->velocity);
    Vec3Copy(vp, p->velocity);
    const float sx = Vec3Length(vx);
    const float sp = Vec3Length(vp);
    const float mx = x->mass;
    const float mp = p->mass;
    float a[3];
    float b[3];
    float v1[3];
    // An elastic exchange, done per component, plus a push along the line of centres. With both
    // masses 10, x at (10, 0) and p at rest to its right, v1 is (0, 0) and v2 is (10, 0). Each
    // push is 0.5 * 10 * 10 = 50, giving x (-50, 0) and p (60, 0).
    Vec3Scale(a, vx, mx - mp);
    Vec3Scale(b, vp, 2.0f * mp);
    Vec3Add(v1, a, b);
    Vec3Div(v1, v1, mx + mp);
    float v2[3];
    Vec3Add(v2, v1, vx);
    Vec3Sub(v2, v2, vp);
    const float px[3] = {x->position[0], x->position[1], 0.0f};
    const float pp[3] = {p->position[0], p->position[1], 0.0f};
    float n[3];
    UnitFromTo(px, pp, n);
    // A resting p would give x no push, so x's own speed stands in.
    const float s = sp != 0.0f ? sp : sx;
    float push[3];
    Vec3Scale(push, n, 0.5f * s * mp);
    Vec3Sub(x->velocity, v1, push);
    Vec3Scale(push, n, 0.5f * sx * mx);
    Vec3Add(p->velocity, v2, push);
    x->velocity[2] = 0.0f;
    p->velocity[2] = 0.0f;
    // The flag keeps the new direction but restores the earlier speed: in the example x ends at
    // (-10, 0). A flagged p that was at rest stays at rest, as its earlier speed is 0.
    if ((x->flags & BF_CONSTANT_SPEED) != 0) {
        Vec3Normalize(x->velocity);
        Vec3ScaleInPlace(x->velocity, sx);
    }
    if ((p->flags & BF_CONSTANT_SPEED) != 0) {
        Vec3Normalize(p->velocity);
        Vec3ScaleInPlace(p->velocity, sp);
    }
    if (IsMonsterKind(x->owner)) {
        x->NotifyOwners();
    }
    ClearBoth(x, p);
}

void cSimulator::RespondWall(cPhisicObject* c, cPhisicObject* w) {
    cBall* ball = AsBall(c->owner);
    const int kind = KindOf(c->owner);
    // RandomDeflect reads the circle's hit normal, so it runs before the contact is cleared.
    if (ball != nullptr && ball->crazy) {
        RandomDeflect(c);
    } else if (kind == OK_BOMB || kind == OK_BULLET || kind == OK_S300) {
        c->owner->Kill();
    } else {
        float* v = c->velocity;
        // Each wall forces the sign of one component instead of negating it. A circle already
        // heading back into the field, touching the wall again, is therefore not turned outward:
        // at walls[0] both -30 and 30 become 30.
        if (w == g_Game.walls[0]) {
            v[0] = FabsF(v[0]);
        } else if (w == g_Game.walls[1]) {
            v[0] = -FabsF(v[0]);
        } else if (w == g_Game.walls[2]) {
            v[1] = -FabsF(v[1]);
        } else if (w->id == WALL_REFLECTOR) {
            v[1] = FabsF(v[1]);
        } else if (w == g_Game.walls[3]) {
            v[1] = FabsF(v[1]);
        }
        if (ball != nullptr) {
            // A ball never runs along a wall: a flat course is lifted.
            const float speed = Vec3Length(v);
            float u[3];
            Vec3Copy(u, v);
            Vec3Normalize(u);
            // A unit course of (0.995, 0.1) becomes (0.995, 0.3), then about (0.957, 0.289) once
            // normalised; the ball's speed is unchanged.
            if (FabsF(u[1]) < 0.2f) {
                u[1] += 0.2f * SignF(u[1]);
            }
            Vec3Normalize(u);
            Vec3Scale(v, u, speed);
        }
    }
    // Both forget the pair, but the circle may meet the same wall again at once.
    ClearBoth(c, w);
    // ClearHit stores the wall as prevPartner, so this reset has to follow it.
    c->prevPartner = nullptr;
    // Any circle uses up the reflector, not just a ball. Returning here skips the wall sound and
    // the lost ball test.
    if (w->id == WALL_REFLECTOR) {
        EndReflector();
        return;
    }
    if (ball != nullptr) {
        g_Game.sound.PlaySound("sound014", false);
        if (w->id == WALL_BOTTOM) {
            // While a reflector floor exists, a ball that still reaches the bottom wall costs the
            // prize instead of the ball.
            if (g_Game.floorWall != nullptr) {
                EndReflector();
            } else {
                ball->Lost();
            }
        }
    }
}

// x and p are the pair as recorded, c is its circle and s its other shape. Collide comes first,
// then the contact is either dropped, leaving the velocity alone, or answered with a new direction
// at speedBefore.
void cSimulator::RespondShape(cPhisicObject* x, cPhisicObject* p, cPhisicObject* c,
                              cPhisicObject* s, float speedBefore) {
    if (x->owner != nullptr) {
        x->owner->Collide(p->owner);
    }
    cRacket* bat = AsBat(s->owner);
    if (bat != nullptr) {
        // Only a contact near the bat counts.
        const float w = s->shape.GetRadius();
        const float h = s->shape.GetSecondSize();
        float p0[3];
        // p0 is the point of the circle's edge that faces the bat's centre. It must lie within
        // three half sizes on both axes: a bat at x = 50 with half width 10 accepts 20 to 80, ends
        // excluded.
        UnitFromTo(c->position, s->position, p0);
        Vec3ScaleInPlace(p0, c->shape.GetRadius());
        Vec3Add(p0, c->position, p0);
        const float* bp = s->position;
        if (!(bp[0] - 3.0f * w < p0[0] && p0[0] < bp[0] + 3.0f * w && bp[1] - 3.0f * h < p0[1] &&
              p0[1] < bp[1] + 3.0f * h)) {
            ClearBoth(x, p);
            return;
        }
    }
    cBall* ball = AsBall(c->owner);
    // The bat is left out of this test, so a shielded ball still bounces off it.
    if (bat == nullptr) {
        const int kind = KindOf(c->owner);
        // Shielded balls pass through; bombs and unguided missiles do their
        // damage in Collide and fly on.
        if ((ball != nullptr && ball->shielded) || kind == OK_BOMB ||
            (kind == OK_S300 && static_cast<cS300*>(c->owner)->target == nullptr)) {
            ClearBoth(x, p);
            return;
        }
    }
    const float* n = x->hitNormal;
    float d[3];
    Vec3Copy(d, c->velocity);
    Vec3Normalize(d);
    float out[3];
    // The shaped bounce needs a bat that is neither turning nor drunk; otherwise it mirrors like
    // any other shape.
    if (bat != nullptr && !g_Game.batTurning && bat->drunkStart == -1.0f) {
        RacketBounceDirection(s, c, out);
    } else {
        float twice[3];
        // Mirrors the course at the normal: (0.6, -0.8) on a normal of (0, 1) gives (0.6, 0.8).
        Vec3Scale(twice, n, 2.0f * Vec3Dot(d, n));
        Vec3Sub(out, d, twice);
    }
    // Whatever the source of the direction, it must leave on the normal's side, so one pointing
    // against the normal is reversed whole.
    if (Vec3Dot(out, n) < 0.0f) {
        Vec3ScaleInPlace(out, -1.0f);
    }
    if (ball != nullptr && ball->crazy) {
        RandomDeflect(c);
    } else {
        out[2] = 0.0f;
        Vec3Normalize(out);
        Vec3Scale(c->velocity, out, speedBefore);
    }
    if (bat != nullptr && ball != nullptr) {
        // A magnet bat catches only a ball that touched its top while the left button is up.
        // topContact is then reset so that one touch can't count for a later ball.
        if (bat->magnet && bat->topContact && !g_Game.leftButtonDown) {
            bat->HoldBall(ball);
        }
        bat->topContact = false;
    }
    ClearBoth(x, p);
}

// The bounce depends on where the ball meets the bat, not on how it came in. t is the offset from
// the centre in half widths: 0 in the middle, 1 at the edge.
void cSimulator::RacketBounceDirection(const cPhisicObject* bat, const cPhisicObject* ball,
                                       float* direction) const {
    const float w = bat->shape.GetRadius();
    const float h = bat->shape.GetSecondSize();
    const float dx = ball->position[0] - bat->position[0];
    const float t = FabsF(dx / w);
    const float side = dx >= 0.0f ? 1.0f : -1.0f;
    // Near the edge the ball leaves at the fixed angle ra, in radians, mirrored to the side it
    // hit.
    if (t > 1.0f - rk2 && !(t < rk1)) {
        direction[0] = std::cos(ra) * side;
        direction[1] = std::sin(ra);
        direction[2] = 0.0f;
        return;
    }
    const float depth = t < rk1 ? rr1 : rr2;
    // Elsewhere the ball flies away from a point below the top of the bat. With a depth of 20,
    // half height 2 and the bat at (50, 5), that point is (50, -13), and a ball at (56, 8) leaves
    // along about (0.27, 0.96). A greater depth makes the bounce steeper.
    const float focus[3] = {bat->position[0], bat->position[1] + h - depth, 0.0f};
    UnitFromTo(focus, ball->position, direction);
}

void cSimulator::RandomDeflect(cPhisicObject* body) {
    // A draw of 0 gives -90 degrees and 32767 gives +90, so the new course lies within a quarter
    // turn of the hit normal. The speed is kept.
    const float angle = static_cast<float>(GameRand()) / 32767.0f * 180.0f - 90.0f;
    const float speed = Vec3Length(body->velocity);
    float dir[3];
    Vec3Copy(dir, body->hitNormal);
    Vec2RotateDegTo(body->hitNormal, dir, angle);
    Vec3Normalize(dir);
    Vec3Scale(body->velocity, dir, speed);
}
