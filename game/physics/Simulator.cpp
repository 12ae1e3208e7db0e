/*
 * Moves the bodies of the play field, finds contacts that involve a circle, and hands due contacts
 * to Respond. In each sub-step of Step a first pass applies gravitation and runs the pair filters
 * and shape tests, which only record partner, time and normal on the bodies; a second pass answers
 * and moves. Two pair walks, chosen by plainPairWalk, end in the same shape tests. Balls and bats
 * stand apart: TestRacketOverlap records and answers in one go. Dead bodies keep their place in
 * the lists until PurgeDead deletes them at the end of a Step.
 */
#include "game/physics/Simulator.h"

#include <algorithm>
#include <cmath>

#include "app/Log.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/objects/GameObject.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"
#include "render/Model.h"

namespace {

bool IsWall(const cPhisicObject* body) {
    return body->shape.type == SHAPE_WALL;
}

float ModelAngle(const cPhisicObject* body) {
    return body->model != nullptr ? body->model->angleZ : 0.0f;
}

float Distance(const float* a, const float* b) {
    float d[3];
    Vec3Sub(d, a, b);
    return Vec3Length(d);
}

// Turns a point about a centre by the given degrees, in place.
void RotateAbout(float* p, const float* centre, float degrees) {
    float d[3];
    Vec3Sub(d, p, centre);
    Vec2RotateDeg(d, degrees);
    Vec3Add(p, centre, d);
}

// The point of circle c nearest the centre of body b.
void NearestPointToward(const cPhisicObject* c, const cPhisicObject* b, float* p) {
    // The triangle, wedge and bat tests let this one point stand for the circle. A circle at (3,
    // 0) with radius 1 and a body at the origin give (2, 0).
    float dir[3];
    Vec3Sub(dir, b->position, c->position);
    Vec3Normalize(dir);
    Vec3Scale(p, dir, c->shape.GetRadius());
    Vec3Add(p, c->position, p);
}

// The circle's point nearest the shape's centre and the circle's own centre,
// both turned back by the shape's angle so the shape can be tested unrotated.
void InShapeFrame(const cPhisicObject* c, const cPhisicObject* shape, float angle, float* p,
                  float* centre) {
    // The point is taken first and turned afterwards; turning about the shape's centre keeps its
    // distance to that centre. Normals chosen in this frame have to be turned forward by the same
    // angle before they are stored.
    NearestPointToward(c, shape, p);
    Vec3Copy(centre, c->position);
    if (angle != 0.0f) {
        RotateAbout(p, shape->position, -angle);
        RotateAbout(centre, shape->position, -angle);
    }
}

// With a contact pending, a new one counts only when the new partner's
// centre is strictly nearer; a second contact with the same partner never
// counts.
bool NearerThanPartner(const cPhisicObject* c, const cPhisicObject* candidate) {
    if (c->partner == nullptr) {
        return true;
    }
    return Distance(c->position, candidate->position) < Distance(c->position, c->partner->position);
}

// The positions a pair test works with: x and y of both bodies, with the
// height of a robot corrected for the perspective (robots fly nearer the
// camera than the field's plane).
void ContactCopy(const cPhisicObject* body, float factor, float* out) {
    out[0] = body->position[0];
    out[1] = body->position[1];
    out[2] = 0.0f;
    if (IsMonsterKind(body->owner)) {
        out[1] /= factor;
    }
}

float RobotHeightFactor() {
    // With the camera at z = 40 the factor is 1 - 0.1 = 0.9, so a robot at y = 9 is tested at y =
    // 10. The camera's distance must stay above 4, or the factor is no longer positive.
    return 1.0f - FabsF(4.0f / g_Game.engine.cameraPos[2]);
}

// True when b lies more than 4 units behind a's motion or more than 12 units
// away; u is a's unit velocity (zero at rest, which rejects nothing by
// direction).
bool QuickReject(const float* velocity, const float* u, const float* pa, const float* pb) {
    // For a at the origin moving along +x, a body at x = -3 gives 4 - 3 = 1 and is kept, while one
    // at x = -5 gives -1 and is rejected.
    const float ahead[3] = {u[0] * 4.0f + pb[0] - pa[0], u[1] * 4.0f + pb[1] - pa[1],
                            u[2] * 4.0f + pb[2] - pa[2]};
    if (Vec3Dot(ahead, velocity) < 0.0f) {
        return true;
    }
    // Squares are compared to save the root: 144 is 12 * 12. Only centres count here, so a pair
    // whose joint reach is above 12 units would be dropped before its shapes are looked at.
    const float gap[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
    return Vec3Dot(gap, gap) > 144.0f;
}

void Record(cPhisicObject* a, cPhisicObject* b, float time) {
    // Fills a's side only and replaces any pending contact, so a test that must respect an earlier
    // one checks before calling this. The normal is left to the caller.
    a->partner = b;
    a->hitTime = time;
}

// Writes the x and y of a shape normal turned into the field's frame.
void RecordNormal2D(cPhisicObject* c, float nx, float ny, float angle) {
    float n[3] = {nx, ny, 0.0f};
    if (angle != 0.0f) {
        Vec2RotateDeg(n, angle);
    }
    c->hitNormal[0] = n[0];
    c->hitNormal[1] = n[1];
}

} // namespace

namespace {

bool IsMonster(int kind) {
    return kind == OK_MONSTER0 || kind == OK_MONSTER1 || kind == OK_MONSTER2 || kind == OK_BOSS;
}

// The moving-pair filter on the owners' kinds (-1: no owner).
bool MovingKindsPass(int ka, int kb) {
    // The order of the pair matters, because ka belongs to the earlier mover: a bomb listed before
    // a robot passes, a robot listed before a bomb does not. An ownerless earlier mover passes
    // with everything.
    if (ka < 0) {
        return true;
    }
    switch (ka) {
    case OK_PRIZE:
        return false;
    case OK_S300:
    case OK_BOMB:
        return kb < 0 || kb == OK_BRICK || IsMonster(kb);
    case OK_BULLET:
        return IsMonster(kb);
    case OK_BALL:
        return IsMonster(kb) || kb == OK_BALL;
    default:
        break;
    }
    if (IsMonster(ka)) {
        return kb < 0 || kb == OK_BULLET || kb == OK_BALL || kb == OK_S300;
    }
    return true;
}

// The static-pair filter on the mover's owner kind and the static body's
// dead flag, owner kind, id and wall shape.
bool StaticKindsPass(int ka, bool sDead, int ks, int sId, bool sWall) {
    if (sDead || ks == OK_FLAMER) {
        return false;
    }
    if (ka == OK_BALL && ks == OK_RACKET) {
        // Balls meet the bat only through the overlap test.
        return false;
    }
    // Returns before the other rules, so a prize meets the two side walls and the top wall and no
    // other static body, the bat included.
    if (ka == OK_PRIZE) {
        return sId == WALL_LEFT || sId == WALL_RIGHT || sId == WALL_TOP;
    }
    // Bats go on only with ownerless movers and robots, teleports only with ownerless movers and
    // balls, gravitators with nothing. Robots fall through to the rule below.
    if (ks == OK_RACKET) {
        if (ka < 0) {
            return true;
        }
        if (!IsMonster(ka)) {
            return false;
        }
    } else if (ks == OK_TELEPORT) {
        if (ka < 0) {
            return true;
        }
        if (ka != OK_BALL) {
            return false;
        }
    } else if (ks == OK_GRAVITATOR) {
        return false;
    }
    // Robots meet walls and bats only. The bat has to be named again here, since the branch above
    // merely let robots through to this check. OK_MONSTER0 also crosses the top wall.
    if (IsMonster(ka)) {
        if (!sWall && ks != OK_RACKET) {
            return false;
        }
        if (ka == OK_MONSTER0 && sId == WALL_TOP) {
            return false;
        }
    }
    return true;
}

} // namespace

bool cSimulator::MovingPairFilter(const cPhisicObject* a, const cPhisicObject* b) {
    return MovingKindsPass(KindOf(a->owner), KindOf(b->owner));
}

// The snapshot walk leaves out the test of a->dead: Step has already skipped dead movers, and the
// shape tests kill nothing.
bool cSimulator::StaticPairFilter(const cPhisicObject* a, const cPhisicObject* s) {
    return !a->dead &&
           StaticKindsPass(KindOf(a->owner), s->dead, KindOf(s->owner), s->id, IsWall(s));
}

void cSimulator::Free() {
    // The three lists own their bodies, so a body may stand in one of them only; a body in two
    // would be deleted twice. The contact snapshots hold plain values and need no clearing.
    for (cPhisicObject* body : statics) {
        delete body;
    }
    for (cPhisicObject* body : movers) {
        delete body;
    }
    for (const Gravitator& g : gravitators) {
        delete g.body;
    }
    statics.clear();
    movers.clear();
    gravitators.clear();
    g_Log.Print("SIMULATOR: Free - ok\n");
}

void cSimulator::AddGravitator(cPhisicObject* body) {
    for (const Gravitator& g : gravitators) {
        if (g.body == body) {
            return;
        }
    }
    // The strength is fixed at registration, so a later change of mass has no effect on it. It is
    // negative because ApplyGravitation multiplies it by the vector from gravitator to body, which
    // turns the push into a pull; mass 10 gives -50.
    gravitators.push_back({-5.0f * body->mass, body});
}

void cSimulator::MoveBody(cPhisicObject* body, float dt) {
    float step[3];
    Vec3Scale(step, body->velocity, dt);
    Vec3Add(body->position, body->position, step);
    if (body->model != nullptr) {
        SetModelPosition(body->model, body->position);
    }
    if (body->attachedModel != nullptr) {
        SetModelPosition(body->attachedModel, body->position);
    }
}

void cSimulator::Step(float target, float dt) {
    runState = RS_STEP;
    // The count is one more than the whole hundredths in dt, which keeps h at or below 0.01: dt =
    // 0.025 gives n = 3 and h of about 0.0083. A dt below 0.01 is taken whole.
    const int n = 1 + static_cast<int>(dt / 0.01f);
    const float h = n > 1 ? dt / static_cast<float>(n) : dt;
    for (int sub = 0; sub < n; ++sub) {
        if (!plainPairWalk) {
            SnapshotContactPoints();
        }
        // Every walk goes by index: answers may append bodies (new objects
        // made by Collide), and those take part in the same pass.
        for (size_t i = 0; i < movers.size(); ++i) {
            cPhisicObject* a = movers[i];
            if (a->dead || (a->flags & BF_IMMOVABLE) != 0) {
                continue;
            }
            // Comes before the BF_NO_COLLISION check so that bodies without collision are still
            // pulled. Only the velocity changes, so the positions in the snapshot stay valid.
            if ((a->flags & BF_GRAVITATION) != 0) {
                ApplyGravitation(a, h);
            }
            if ((a->flags & BF_NO_COLLISION) != 0) {
                continue;
            }
            if (plainPairWalk) {
                TestAgainstAllPlain(i);
            } else {
                TestAgainstAll(i);
            }
        }
        // Answers wait until every pair of the sub-step has been tested; otherwise an early answer
        // could change the velocities or dead flags that later pairs are tested with.
        for (size_t i = 0; i < movers.size(); ++i) {
            cPhisicObject* x = movers[i];
            if (x->dead) {
                continue;
            }
            if ((x->flags & BF_NO_COLLISION) == 0 && x->partner != nullptr) {
                if (x->partner->dead) {
                    // The partner died meanwhile: no answer, and the body
                    // stands still for this sub-step.
                    x->ClearHit();
                    continue;
                }
                // The tests stamp a contact with the time of the sub-step that found it, so it is
                // normally due in this same pass. A hitTime of -1 means that no contact is
                // pending.
                if (x->hitTime != -1.0f && target >= x->hitTime) {
                    Respond(x);
                }
            }
            // Moving comes after the answer, so the body already travels with the velocity the
            // answer left it.
            if ((x->flags & BF_IMMOVABLE) == 0) {
                MoveBody(x, h);
            }
        }
        time += h;
    }
    // Drops the rounding error that the repeated additions of h leave, so the next contacts are
    // stamped from the exact target time.
    time = target;
    runState = RS_IDLE;
    // At most one purge runs per 10 units of time. While RS_PURGE is set, Move returns at once and
    // leaves the lists alone.
    if (target - lastPurge > 10.0f) {
        runState = RS_PURGE;
        PurgeDead(movers);
        PurgeDead(statics);
        runState = RS_IDLE;
        lastPurge = target;
    }
}

void cSimulator::TestAgainstAllPlain(size_t i) {
    cPhisicObject* a = movers[i];
    // Starting at i + 1 tests each pair of movers once, with the earlier one as a. Most shape
    // tests record the contact on a alone, so the order of the list decides which body gets it.
    for (size_t j = i + 1; j < movers.size(); ++j) {
        cPhisicObject* b = movers[j];
        if (b->dead || (b->flags & (BF_IMMOVABLE | BF_NO_COLLISION)) != 0) {
            continue;
        }
        if (MovingPairFilter(a, b)) {
            TestPair(a, b, time);
        }
    }
    for (size_t j = 0; j < statics.size(); ++j) {
        cPhisicObject* s = statics[j];
        if (StaticPairFilter(a, s)) {
            TestPair(a, s, time);
        }
    }
}

// Positions, walls and skipped movers do not change while the contacts of
// a sub-step are collected, so they are taken once per sub-step into flat
// arrays that the pair walk reads.
void cSimulator::SnapshotContactPoints() {
    const float factor = RobotHeightFactor();
    auto take = [factor](const std::vector<cPhisicObject*>& list, std::vector<ContactPoint>& points,
                         bool moving) {
        points.resize(list.size());
        // Point j describes body j, so the arrays must be taken again whenever a list has changed.
        // Answers may append bodies, which is why Step calls this at the start of each sub-step.
        for (size_t j = 0; j < list.size(); ++j) {
            const cPhisicObject* body = list[j];
            ContactPoint& p = points[j];
            float copy[3];
            ContactCopy(body, factor, copy);
            p.x = copy[0];
            p.y = copy[1];
            p.kind = KindOf(body->owner);
            p.id = body->id;
            p.dead = body->dead;
            p.wall = IsWall(body);
            // Covers movers only; a dead static body is turned away later by StaticKindsPass,
            // which reads the dead flag.
            p.skip =
                moving && (body->dead || (body->flags & (BF_IMMOVABLE | BF_NO_COLLISION)) != 0);
        }
    };
    take(movers, moverPoints, true);
    take(statics, staticPoints, false);
}

// The same tests as the plain walk, in the same order and with the same
// arithmetic; only work that cannot change a result is saved: a's unit
// velocity and every body's contact position and filter data are taken once,
// and the filters and the quick reject, which have no side effects, read
// them without touching the bodies.
void cSimulator::TestAgainstAll(size_t i) {
    cPhisicObject* a = movers[i];
    // The reference and the indices hold during the whole walk because the shape tests append no
    // bodies.
    const ContactPoint& self = moverPoints[i];
    const float pa[3] = {self.x, self.y, 0.0f};
    float u[3];
    // Read from the body and not from the snapshot, since gravitation has changed the velocity
    // after the snapshot was taken.
    Vec3Copy(u, a->velocity);
    Vec3Normalize(u);
    for (size_t j = i + 1; j < movers.size(); ++j) {
        const ContactPoint& p = moverPoints[j];
        if (p.skip || !MovingKindsPass(self.kind, p.kind)) {
            continue;
        }
        const float pb[3] = {p.x, p.y, 0.0f};
        // Walls are exempt because their line is given by size[3] and not by their position, so a
        // distance to that position says nothing about a contact.
        if (!self.wall && !p.wall && QuickReject(a->velocity, u, pa, pb)) {
            continue;
        }
        TestShapes(a, movers[j], pa, pb, time);
    }
    for (size_t j = 0; j < statics.size(); ++j) {
        const ContactPoint& p = staticPoints[j];
        if (!StaticKindsPass(self.kind, p.dead, p.kind, p.id, p.wall)) {
            continue;
        }
        const float pb[3] = {p.x, p.y, 0.0f};
        if (!self.wall && !p.wall && QuickReject(a->velocity, u, pa, pb)) {
            continue;
        }
        TestShapes(a, statics[j], pa, pb, time);
    }
}

void cSimulator::Move(float dt) {
    if (runState == RS_PAUSED || runState == RS_PURGE) {
        return;
    }
    runState = RS_MOVE;
    for (size_t i = 0; i < movers.size(); ++i) {
        cPhisicObject* x = movers[i];
        // No pairs are tested here, but a contact recorded earlier is answered once the coming
        // interval reaches its time, before the body moves on.
        if ((x->flags & BF_NO_COLLISION) == 0 && x->partner != nullptr && x->hitTime != -1.0f &&
            time + dt >= x->hitTime) {
            Respond(x);
        }
        if (!x->dead && (x->flags & BF_IMMOVABLE) == 0) {
            if ((x->flags & BF_GRAVITATION) != 0) {
                ApplyGravitation(x, dt);
            }
            MoveBody(x, dt);
        }
    }
    runState = RS_IDLE;
    time += dt;
}

void cSimulator::TestRacketOverlap(cPhisicObject* bat, float now) {
    const float angle = ModelAngle(bat);
    const bool turned = g_Game.batTurning || angle != 0.0f;
    const float w = bat->shape.GetRadius();
    const float h = bat->shape.GetSecondSize();
    for (size_t i = 0; i < movers.size(); ++i) {
        cPhisicObject* b = movers[i];
        // Skipping prevPartner keeps a ball that still overlaps the bat after its bounce from
        // being answered again until it has met something else.
        if (b->prevPartner == bat || b->dead || (b->flags & BF_IMMOVABLE) != 0 ||
            KindOf(b->owner) != OK_BALL) {
            continue;
        }
        float p[3];
        NearestPointToward(b, bat, p);
        if (turned) {
            RotateAbout(p, bat->position, -angle);
        }
        // Works in the bat's unturned frame. There is no lower limit: a ball within the bat's
        // width that has sunk below the top still counts and gets the upward normal.
        if (p[0] < bat->position[0] - w || p[0] > bat->position[0] + w ||
            p[1] > bat->position[1] + h) {
            continue;
        }
        if (KindOf(bat->owner) == OK_RACKET) {
            static_cast<cRacket*>(bat->owner)->topContact = true;
        }
        // The contact is written by hand, without comparing distances, so the bat replaces any
        // other pending partner. Respond follows at once and does not wait for hitTime.
        b->hitTime = now;
        b->partner = bat;
        b->hitNormal[0] = 0.0f;
        b->hitNormal[1] = 1.0f;
        b->hitNormal[2] = 0.0f;
        if (turned) {
            Vec2RotateDeg(b->hitNormal, angle);
        }
        Respond(b);
    }
}

void cSimulator::ApplyGravitation(cPhisicObject* body, float dt) {
    if (gravitators.empty()) {
        return;
    }
    float force[3] = {0.0f, 0.0f, 0.0f};
    for (const Gravitator& g : gravitators) {
        if (g.body == body) {
            continue;
        }
        float d[3];
        Vec3Sub(d, body->position, g.body->position);
        const float len = Vec3Length(d);
        // Within twice the gravitator's size[0] there is no pull. This also keeps len, the divisor
        // below, away from zero as long as that size is positive.
        if (2.0f * g.body->shape.size[0] > len) {
            continue;
        }
        float pull[3];
        Vec3Scale(pull, d, g.strength);
        // d already has the length len, so dividing by its square makes the pull fall off with
        // distance, not with its square. Strength -50 at distance 5 gives 250 / 25 = 10, and a
        // body of mass 10 gains 1 unit of speed per unit of time.
        Vec3Div(pull, pull, len * len);
        Vec3Add(force, force, pull);
    }
    float dv[3];
    Vec3Div(dv, force, body->mass);
    Vec3ScaleInPlace(dv, dt);
    // The pull only bends the path: the old speed is put back after the addition. A resting body
    // with this flag therefore stays at rest.
    if ((body->flags & BF_CONSTANT_SPEED) != 0) {
        const float speed = Vec3Length(body->velocity);
        Vec3Add(body->velocity, body->velocity, dv);
        Vec3Normalize(body->velocity);
        Vec3ScaleInPlace(body->velocity, speed);
    } else {
        Vec3Add(body->velocity, body->velocity, dv);
    }
}

// Tests one pair from the bodies' present state without any snapshot; the plain walk uses it, and
// it must accept and reject exactly as TestAgainstAll does.
bool cSimulator::TestPair(cPhisicObject* a, cPhisicObject* b, float now) {
    const float factor = RobotHeightFactor();
    float pa[3];
    float pb[3];
    ContactCopy(a, factor, pa);
    ContactCopy(b, factor, pb);
    if (!IsWall(a) && !IsWall(b)) {
        float u[3];
        Vec3Copy(u, a->velocity);
        Vec3Normalize(u);
        if (QuickReject(a->velocity, u, pa, pb)) {
            return false;
        }
    }
    return TestShapes(a, b, pa, pb, now);
}

bool cSimulator::TestShapes(cPhisicObject* a, cPhisicObject* b, const float* pa, const float* pb,
                            float now) {
    // A partner that has just been answered usually still overlaps, so without this check the same
    // contact would be found again in the next sub-step.
    if (b == a || b == a->prevPartner) {
        return false;
    }
    if (a->partner != nullptr && a->partner->dead) {
        // The pointer is cleared before ClearHit so that the dead body cannot become prevPartner.
        a->partner = nullptr;
        a->ClearHit();
    }
    const int ta = a->shape.type;
    const int tb = b->shape.type;
    // At least one side has to be a circle. Triangles, wedges and half discs are tested only as
    // the second side, while walls and boxes may be either.
    if (ta == SHAPE_CIRCLE) {
        switch (tb) {
        case SHAPE_TRIANGLE:
            return TestCircleTriangle(a, b, now);
        case SHAPE_WEDGE:
            return TestCircleWedge(a, b, now);
        case SHAPE_ROUNDED:
            return TestCircleRounded(a, b, now);
        case SHAPE_CIRCLE:
            return TestCirclePair(a, b, pa, pb, now);
        case SHAPE_WALL:
            return TestCircleWall(a, b, now);
        case SHAPE_BOX:
        case SHAPE_BOX2:
            return TestCircleBox(a, b, now);
        default:
            return false;
        }
    }
    if (tb == SHAPE_CIRCLE) {
        switch (ta) {
        case SHAPE_WALL:
            return TestCircleWall(a, b, now);
        case SHAPE_BOX:
        case SHAPE_BOX2:
            return TestCircleBox(a, b, now);
        default:
            return false;
        }
    }
    return false;
}

bool cSimulator::TestCirclePair(cPhisicObject* a, cPhisicObject* b, const float* pa,
                                const float* pb, float now) {
    const int ka = KindOf(a->owner);
    const int kb = KindOf(b->owner);
    // The moving filter lets two balls through, so the pair has to be refused here.
    if ((ka == OK_BALL && kb == OK_BALL) || (ka == OK_BULLET && kb == OK_BALL) ||
        (ka == OK_BALL && kb == OK_BULLET)) {
        return false;
    }
    // Uses the corrected positions, unlike the other shape tests, which read the bodies directly.
    // Exact touching counts: radii 0.5 and 0.25 meet at distance 0.75.
    if (Distance(pa, pb) > a->shape.GetRadius() + b->shape.GetRadius()) {
        return false;
    }
    // Both movers get the contact, because this pair is not visited again with the sides swapped.
    // No normal is stored.
    Record(a, b, now);
    Record(b, a, now);
    return true;
}

bool cSimulator::TestCircleWall(cPhisicObject* a, cPhisicObject* b, float now) {
    const cPhisicObject* c = IsWall(a) ? b : a;
    const cPhisicObject* w = IsWall(a) ? a : b;
    const float* p = c->position;
    const float r = c->shape.GetRadius();
    const float offset = w->shape.size[3];
    bool contact = false;
    // A zero x in the normal means a horizontal wall, whose size[3] is a y; a zero y means a
    // vertical one, whose size[3] is an x. The id tells which side is closed: at WALL_LEFT with
    // line -10, a circle of radius 0.5 at x = -9.6 reaches -10.1 and makes contact. The reflector
    // stops balls only.
    if (w->shape.size[0] == 0.0f) {
        contact = (w->id == WALL_REFLECTOR && KindOf(c->owner) == OK_BALL && p[1] - r < offset) ||
                  (w->id == WALL_BOTTOM && p[1] - r < offset) ||
                  (w->id == WALL_TOP && p[1] + r > offset);
    } else if (w->shape.size[1] == 0.0f) {
        contact =
            (w->id == WALL_LEFT && p[0] - r < offset) || (w->id == WALL_RIGHT && p[0] + r > offset);
    }
    if (!contact) {
        return false;
    }
    Record(a, b, now);
    Vec3Copy(a->hitNormal, w->shape.size);
    return true;
}

bool cSimulator::TestCircleBox(cPhisicObject* a, cPhisicObject* b, float now) {
    const cPhisicObject* c = a->shape.type == SHAPE_CIRCLE ? a : b;
    const cPhisicObject* x = a->shape.type == SHAPE_CIRCLE ? b : a;
    const float r = c->shape.GetRadius();
    const float w = x->shape.size[0];
    const float h = x->shape.size[1];
    const float angle = ModelAngle(x);
    float d[3];
    Vec3Sub(d, c->position, x->position);
    if (angle != 0.0f) {
        Vec2RotateDeg(d, -angle);
    }
    float nx = 0.0f;
    float ny = 0.0f;
    bool side = false;
    // The 45 degree lines through the box's centre decide which face is met. A side face needs the
    // circle's centre level with the box and in the left or right quarter.
    if (-h <= d[1] && d[1] <= h) {
        if (d[0] + r >= -w && d[0] <= d[1] && d[1] <= -d[0]) {
            nx = -1.0f;
            side = true;
        } else if (d[0] - r <= w && -d[0] <= d[1] && d[1] <= d[0]) {
            nx = 1.0f;
            side = true;
        }
    }
    // A centre inside the side band that meets neither side face is tested
    // against the top and bottom faces: a ball never passes through the
    // middle of a wide box.
    if (!side) {
        // A centre beyond both the width and the height makes no contact, so corners are not
        // tested. With w = 1, h = 0.5 and r = 0.25, a centre at (0.2, 0.7) reaches down to 0.45
        // and lies in the upper quarter: the top face is met.
        if (d[0] < -w || d[0] > w) {
            return false;
        }
        if (d[1] + r >= -h && d[1] <= d[0] && d[1] <= -d[0]) {
            ny = -1.0f;
        } else if (d[1] - r <= h && d[1] >= d[0] && d[1] >= -d[0]) {
            ny = 1.0f;
        } else {
            return false;
        }
    }
    // Unlike NearerThanPartner, this lets the same box through again, which renews its time and
    // normal. Another body must be strictly nearer by centres to replace the partner.
    if (a->partner != nullptr && a->partner != x &&
        !(Distance(x->position, a->position) < Distance(a->partner->position, a->position))) {
        return false;
    }
    Record(a, b, now);
    // The normal points from the box toward the circle, even when a is the box.
    float n[3] = {nx, ny, 0.0f};
    if (angle != 0.0f) {
        Vec2RotateDeg(n, angle);
    }
    Vec3Copy(a->hitNormal, n);
    return true;
}

bool cSimulator::TestCircleTriangle(cPhisicObject* c, cPhisicObject* t, float now) {
    // s is the full side. The body's position is the centroid, so the base lies about 0.289 s
    // below it and the apex about 0.577 s above.
    const float s = 2.0f * t->shape.size[0];
    const float angle = ModelAngle(t);
    float p[3], centre[3];
    InShapeFrame(c, t, angle, p, centre);
    const float xl = t->position[0] - s / 2.0f;
    const float xr = t->position[0] + s / 2.0f;
    const float yb = t->position[1] - 0.28866667f * s;
    const float yt = t->position[1] + 0.57733333f * s;
    if (p[0] < xl || p[0] > xr || p[1] < yb || p[1] > yt) {
        return false;
    }
    // e is the horizontal distance to the nearer base corner, and the slanted edge rises 1.732
    // (tan 60) per unit of it. For s = 2 and e = 0.5 the edge is 0.866 above the base.
    const float e = p[0] < t->position[0] ? p[0] - xl : xr - p[0];
    if (p[1] > yb + 1.732f * e) {
        return false;
    }
    if (!NearerThanPartner(c, t)) {
        return false;
    }
    Record(c, t, now);
    const float cx = centre[0] - xl;
    const float cy = centre[1] - yb;
    // Lines at 30 degrees from the base corners to the centroid split the plane among the three
    // faces. For s = 2, a centre at (0.5, 1) from the lower left corner lies above 0.289 and gets
    // the left slanted face.
    if (cx < s / 2.0f) {
        if (0.57735026f * cx < cy) {
            RecordNormal2D(c, -0.866f, 0.5f, angle);
        } else {
            RecordNormal2D(c, 0.0f, -1.0f, angle);
        }
    } else if (0.57735026f * s - 0.57735026f * cx < cy) {
        RecordNormal2D(c, 0.866f, 0.5f, angle);
    } else {
        RecordNormal2D(c, 0.0f, -1.0f, angle);
    }
    return true;
}

bool cSimulator::TestCircleWedge(cPhisicObject* c, cPhisicObject* w, float now) {
    const float k = w->shape.size[0];
    const float angle = ModelAngle(w);
    float p[3], centre[3];
    InShapeFrame(c, w, angle, p, centre);
    const float* wp = w->position;
    if (p[0] < wp[0] - k || p[0] > wp[0] + k || p[1] < wp[1] - k || p[1] > wp[1] + k) {
        return false;
    }
    if (!NearerThanPartner(c, w)) {
        return false;
    }
    Record(c, w, now);
    const float cx = centre[0] - (wp[0] - k);
    const float cy = centre[1] - (wp[1] - k);
    const float diagonal = 0.70710677f;
    // The lines used here halve the corners of the right triangle, whose legs are 2k long. For k =
    // 1, a centre at (0.2, 0.8) lies above the 45 degree line but below 2 - 0.48 = 1.52, so the
    // left face is met.
    if (cy > cx) {
        if (cy > 2.0f * k - 2.4142137f * cx) {
            RecordNormal2D(c, diagonal, diagonal, angle);
        } else {
            RecordNormal2D(c, -1.0f, 0.0f, angle);
        }
    } else if (cy > 0.82842714f * k - 0.41421357f * cx) {
        RecordNormal2D(c, diagonal, diagonal, angle);
    } else {
        RecordNormal2D(c, 0.0f, -1.0f, angle);
    }
    return true;
}

bool cSimulator::TestCircleRounded(cPhisicObject* c, cPhisicObject* hd, float now) {
    const float bigR = hd->shape.size[0];
    const float height = hd->shape.size[1];
    const float angle = ModelAngle(hd);
    const float r = c->shape.GetRadius();
    // Worked in the plane of the field.
    float d[3] = {c->position[0] - hd->position[0], c->position[1] - hd->position[1], 0.0f};
    float v[3];
    Vec3Copy(v, c->velocity);
    Vec3Normalize(v);
    if (angle != 0.0f) {
        Vec2RotateDeg(d, -angle);
        Vec2RotateDeg(v, -angle);
    }
    // Half the length of the flat side: radius 2 and height 1 give sqrt(4 - 1) = 1.732. The height
    // must lie between 0 and twice the radius, or the root has no real value.
    const float halfWidth = std::sqrt(bigR * bigR - (bigR - height) * (bigR - height));
    float n[3] = {0.0f, -1.0f, 0.0f};
    // A circle that moves down in the shape's frame, or whose centre is not below the flat side,
    // is tested against the arc around the middle of that side. Others can only meet the flat side
    // from below and keep the downward normal.
    if (v[1] < 0.0f || d[1] + height / 2.0f >= 0.0f) {
        float fromMiddle[3] = {d[0], d[1] + height / 2.0f, 0.0f};
        if (Vec3Length(fromMiddle) > bigR + r) {
            return false;
        }
        Vec3Copy(n, fromMiddle);
        Vec3Normalize(n);
    } else if (!(FabsF(d[0]) <= halfWidth && d[1] + r > -height / 2.0f)) {
        return false;
    }
    if (angle != 0.0f) {
        Vec2RotateDeg(n, angle);
    }
    Record(c, hd, now);
    Vec3Copy(c->hitNormal, n);
    return true;
}

void cSimulator::PurgeDead(std::vector<cPhisicObject*>& list) {
    // The partition is stable because the order of the movers decides which body is a in a pair;
    // reordering the living ones would change later results.
    const auto firstDead = std::stable_partition(list.begin(), list.end(),
                                                 [](const cPhisicObject* b) { return !b->dead; });
    if (firstDead == list.end()) {
        return;
    }
    std::vector<const cPhisicObject*> doomed(firstDead, list.end());
    std::sort(doomed.begin(), doomed.end());
    auto isDoomed = [&](const cPhisicObject* body) {
        return body != nullptr && std::binary_search(doomed.begin(), doomed.end(), body);
    };
    // Nothing may keep naming a deleted body: a later body at the same
    // address would be taken for the old partner.
    auto forget = [&](cPhisicObject* body) {
        // The fields are reset by hand because ClearHit would turn the doomed partner into
        // prevPartner, the very reference that has to go.
        if (isDoomed(body->prevPartner)) {
            body->prevPartner = nullptr;
        }
        if (isDoomed(body->partner)) {
            body->partner = nullptr;
            body->hitTime = -1.0f;
            body->hitNormal[0] = 0.0f;
            body->hitNormal[1] = 0.0f;
            body->hitNormal[2] = 0.0f;
        }
    };
    // Both lists are searched whichever one is purged, since movers may name statics and other
    // movers as partners. This has to finish before the bodies are deleted.
    for (cPhisicObject* body : movers) {
        forget(body);
    }
    for (cPhisicObject* body : statics) {
        forget(body);
    }
    for (auto it = firstDead; it != list.end(); ++it) {
        delete *it;
    }
    list.erase(firstDead, list.end());
}
