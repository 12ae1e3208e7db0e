/*
 * Runs a boss fight from its settings file to the final explosion. StepStateMachine steps the
 * transition table filled in by the constructor and then calls Execute, which holds the boss
 * inside the field, advances its death and, while it roams, starts the attacks that are due. Table
 * conditions read stopwatches and the body, and most motion is just a velocity set on the body;
 * the swoop instead is placed point by point by UpdateParabola from values IsParabolaDue stored.
 * Hits end in TakeDamage, which starts deathTimer at zero life; that timer doubles as the dying
 * flag, and UpdateDeath calls Kill once it has run long enough. LoadSettings derives heights from
 * the boss's body and the first bat, so both should exist before it is called.
 */
#include "game/objects/Boss.h"

#include "app/IniFile.h"
#include "app/Log.h"
#include "app/Timer.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/objects/Ball.h"
#include "game/objects/Bomb.h"
#include "game/objects/Bullet.h"
#include "game/objects/Prize.h"
#include "game/objects/Racket.h"
#include "game/objects/S300.h"
#include "game/objects/Teleport.h"
#include "game/physics/PhisicObject.h"
#include "platform/Directory.h"
#include "platform/Random.h"
#include "platform/ScopedDirectory.h"
#include "render/Debris.h"
#include "render/Engine.h"
#include "render/Explosion.h"
#include "render/Model.h"
#include "render/Shield.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A draw of 32767 gives exactly 1.0, so a caller that turns the result into an index has to clamp
// it, as DropPrize does.
float Random01() {
    return GameRand() / 32767.0f;
}

// A random direction in the plane at the speed (a zero draw stays at rest).
void RandomDirection(float speed, float* out) {
    // Both parts lie between -0.5 and 0.5 before scaling. Draws of 0.9 and 0.2 give (0.4, -0.3),
    // normalized (0.8, -0.6), and at speed 20 a velocity of (16, -12).
    out[0] = Random01() - 0.5f;
    out[1] = Random01() - 0.5f;
    out[2] = 0.0f;
    Vec3Normalize(out);
    Vec3ScaleInPlace(out, speed);
}

// Compares addresses and reads the flag through the list's own entry, so the pointer passed in is
// not dereferenced and may belong to an object that has been deleted. An object missing from the
// list counts as not live.
bool IsLiveObject(const cGameObject* object) {
    for (const cGameObject* listed : g_Game.objects) {
        if (listed == object)
            return !listed->dead;
    }
    return false;
}

// A bat without a body is reported as no bat, which lets callers read bat->body after a single
// null check.
cRacket* FirstBat() {
    cRacket* bat = g_Game.bats[0];
    return bat != nullptr && bat->body != nullptr ? bat : nullptr;
}

cUser* PlayerOf(const cRacket* bat) {
    return bat != nullptr ? bat->player : nullptr;
}

void AddScore(cUser* player, int points) {
    if (player != nullptr)
        player->AddScore(points);
}

// A period of 0 or less switches the event off, so an attack whose key is missing from the
// settings stays off. The stopwatch is not reset here: the caller does that when it acts, and
// until then the event remains due.
bool Reached(int timer, float period) {
    return period > 0.0f && g_Game.timing.GetTimer(timer) >= period;
}

} // namespace

cBoss::cBoss() {
    kind = OK_BOSS;
    active = false;
    score = 50;
    machine.Add(BS_GOING, BS_DOWN, &cBoss::IsDiveDue, &cBoss::StartDown);
    // No action is needed on this row: IsParabolaDue itself stops the body and records the start
    // of the curve when it answers yes.
    machine.Add(BS_GOING, BS_PARABOLA, &cBoss::IsParabolaDue, nullptr);
    machine.Add(BS_DOWN, BS_GOING, nullptr, nullptr);
    machine.Add(BS_DOWN, BS_UP, &cBoss::IsDiveOver, &cBoss::StartUp);
    machine.Add(BS_UP, BS_GOING, &cBoss::IsBackUp, &cBoss::StartGoingUp);
    machine.Add(BS_PARABOLA, BS_GOING, &cBoss::IsParabolaOver, &cBoss::StartGoingUp);
    // These stopwatches last as long as the boss. deathTimer is left at -1 on purpose, since
    // IsDying takes any other value to mean that the death sequence is running.
    diveTimer = g_Game.timing.AddTimer();
    parabolaTimer = g_Game.timing.AddTimer();
    s300Timer = g_Game.timing.AddTimer();
    bulletTimer = g_Game.timing.AddTimer();
    bombTimer = g_Game.timing.AddTimer();
    prizeTimer = g_Game.timing.AddTimer();
    teleportTimer = g_Game.timing.AddTimer();
}

cBoss::~cBoss() {
    // A boss deleted without its Kill (the level unload) must leave no call
    // aimed at it and no beam behind.  The held ball is not touched: the
    // unload deletes it along with everything else.
    g_Game.timedCalls.RemoveOwner(this);
    if (beam != nullptr)
        beam->Stop();
    // deathTimer is in the list because the boss can be deleted halfway through its death; -1
    // marks a stopwatch that was not taken or was already freed by Kill.
    for (int* timer : {&diveTimer, &parabolaTimer, &s300Timer, &bulletTimer, &bombTimer,
                       &prizeTimer, &teleportTimer, &deathTimer}) {
        if (*timer != -1)
            g_Game.timing.FreeTimer(*timer);
        *timer = -1;
    }
}

// Clamped to 0..2 because the result indexes the three-element arrays read from the settings file.
int cBoss::Difficulty() {
    const int d = g_Game.difficulty;
    return d < 0 ? 0 : d > 2 ? 2 : d;
}

float cBoss::HalfWidth() const {
    return body != nullptr ? body->shape.GetRadius() : -1.0f;
}

float cBoss::HeightSize() const {
    if (body == nullptr)
        return -1.0f;
    // Box-like shapes are measured by their second size, circle and triangle by their first. The
    // -1 for other shapes goes into lowPoint as it is, so it would shift the swoop down by one
    // unit.
    switch (body->shape.type) {
    case SHAPE_BOX:
    case SHAPE_ROUNDED:
    case SHAPE_BOX2:
    case SHAPE_WEDGE:
        return body->shape.size[1];
    case SHAPE_CIRCLE:
    case SHAPE_TRIANGLE:
        return body->shape.size[0];
    default:
        return -1.0f;
    }
}

bool cBoss::LoadSettings(int bossId) {
    number = bossId;
    char name[32];
    std::snprintf(name, sizeof name, "boss%i.set", bossId);
    cIniFile file;
    {
        const cScopedDirectory back;
        SetCurrentDirectoryPath("data");
        file.Load(name, INI_MODE_READ);
    }
    // Apart from number, no field has been changed yet, so a failed load leaves the boss with its
    // defaults.
    if (file.GetMode() == INI_MODE_NONE)
        return false;

    const IniSection& main = file["main"];
    // Reports a missing key as false and leaves the output alone, so a field keeps its default
    // when the file does not mention it.
    auto value = [&main](const char* key, std::string& out) {
        const auto it = main.find(key);
        if (it == main.end())
            return false;
        out = it->second;
        return true;
    };
    std::string text;
    // Lives, damages and points far beyond any boss's would overflow the
    // totals the game keeps of them (the bar's, the score).
    auto readInt = [&](const char* key, int& field) {
        // The clamp is done on the long, before the cast: "5000000" becomes 1000000, and a number
        // too big even for long is returned by strtol as its limit and clamped as well. Text that
        // is no number reads as 0.
        if (value(key, text))
            field = static_cast<int>(std::clamp(std::strtol(text.c_str(), nullptr, 10),
                                                -long{BOSS_VALUE_MAX}, long{BOSS_VALUE_MAX}));
    };
    auto readTriple = [&](const char* key, float* field) {
        if (value(key, text))
            ParseFloatTriple(text, field);
    };
    // Without its damage keys a boss could never be hurt and its level never
    // won: a missing one takes 1.  A hit never heals: below 0 is 0.
    auto readDamage = [&](const char* key, int& field) {
        // The 1 is set first so that readInt can leave it in place when the key is missing. A
        // written 0 is kept, which makes the boss immune to that weapon, and -5 becomes 0.
        field = 1;
        readInt(key, field);
        if (field < 0) {
            g_Log.Print("GAME:    %s: %s below 0, 0 taken\n", name, key);
            field = 0;
        }
    };

    readInt("life", life);
    // A boss without life would neither show on the bar nor ever die.
    if (life <= 0) {
        g_Log.Print("GAME:    %s: no life above 0, 1 taken\n", name);
        life = 1;
    }
    readInt("deced_life_prize", decedLifePrize);
    readDamage("dec_life_s300", decLifeS300);
    readDamage("dec_life_bullet", decLifeBullet);
    readDamage("dec_life_ball", decLifeBall);
    readInt("money_s300", moneyS300);
    readInt("money_bullet", moneyBullet);
    readInt("money_ball", moneyBall);
    readTriple("vel_going", velGoing);
    readTriple("vel_parabola_going", velParabolaGoing);
    if (cRacket* bat = FirstBat()) {
        // The lowest height of the swoop, just above the bat: with the bat at y -20 and 2 high and
        // a boss height size of 6 it is -20 + 1 + 6 = -13. It is computed once, and without a bat
        // it stays 0.
        const float batHeight = bat->body->shape.GetSecondSize();
        lowPoint = bat->body->position[1] + batHeight / 2.0f + HeightSize();
    }
    readTriple("delta_time_down", deltaTimeDown);
    readTriple("delta_time_parabola_down", deltaTimeParabolaDown);
    if (value("parabola_bound", text)) {
        // The swoop's coefficient divides by the start x: a bound of 1 or
        // more would let it start in the middle of the field.
        const float bound = static_cast<float>(std::atof(text.c_str()));
        if (bound > 0.0f && bound < 1.0f)
            parabolaBound = bound;
        else
            g_Log.Print("GAME:    %s: parabola_bound %s is not between 0 and 1, 0.1 taken\n", name,
                        text.c_str());
    }
    readTriple("vel_down", velDown);
    readTriple("y_bound", yBound);
    // A dive goes lower than the swoop, down to the bat's own centre height, so that the boss can
    // ram it.
    if (cRacket* bat = FirstBat())
        diveFloor = bat->body->position[1];
    readTriple("delta_time_s300", deltaTimeS300);
    readTriple("delta_time_bullet", deltaTimeBullet);
    readTriple("delta_time_bomb", deltaTimeBomb);
    readTriple("delta_time_prize", deltaTimePrize);
    readTriple("time_teleport", timeTeleport);
    if (value("time_teleport_duration", text))
        timeTeleportDuration = static_cast<float>(std::atof(text.c_str()));
    return true;
}

void cBoss::StartGoing() {
    if (body == nullptr)
        return;
    RandomDirection(velGoing[Difficulty()], body->velocity);
    // Forces the course downward whatever was drawn: (3, 4) becomes (3, -4).
    body->velocity[1] = -std::fabs(body->velocity[1]);
}

void cBoss::StepStateMachine(float dt) {
    // The boss waits for the player to serve: its attack clocks start again
    // with the ball in play, so a new ball is never met by an attack already
    // due.
    if (const cRacket* bat = FirstBat(); bat != nullptr && bat->IsWaitingToServe() && !IsDying())
        for (int timer : {diveTimer, parabolaTimer, s300Timer, bulletTimer, bombTimer, prizeTimer,
                          teleportTimer})
            g_Game.timing.ResetTimer(timer);
    // The table goes first so that Execute sees the new state: a dive begun in this step already
    // holds back the roaming attacks.
    machine.Step(*this);
    Execute(dt);
}

// --- the transition table ---------------------------------------------------

bool cBoss::IsDiveDue() {
    // Answering yes has a side effect: it restarts the stopwatch. Calling this from anywhere but
    // the table would use up a dive that is due.
    if (!Reached(diveTimer, deltaTimeDown[Difficulty()]))
        return false;
    g_Game.timing.ResetTimer(diveTimer);
    return true;
}

bool cBoss::IsParabolaDue() {
    // The stopwatch is tested last and restarted only on success, so a swoop that is due waits
    // until the boss gets close to a side wall.
    const float period = deltaTimeParabolaDown[Difficulty()];
    if (period <= 0.0f || body == nullptr)
        return false;
    const float* p = body->position;
    // The sign picks the body's outer edge, and reach is that edge as a share of half the field.
    // With a field 100 wide, half width 6 and the default bound 0.1, x = 40 gives 46 / 50 = 0.92
    // and passes, while x = -38 gives -0.88 and does not.
    const float s = p[0] >= 0.0f ? 1.0f : -1.0f;
    const float reach = (p[0] + HalfWidth() * s) / (g_Game.fieldWidth / 2.0f);
    if (std::fabs(reach) < 1.0f - parabolaBound)
        return false;
    // The coefficient divides by the start x squared.
    if (std::fabs(p[0]) < 1.0f)
        return false;
    if (g_Game.timing.GetTimer(parabolaTimer) < period)
        return false;
    g_Game.timing.ResetTimer(parabolaTimer);
    Vec3Copy(parabolaStart, p);
    // Chosen so that y = k * x * x + lowPoint passes through the start. From (40, 19) with
    // lowPoint -13, k is 32 / 1600 = 0.02: the curve bottoms out at -13 in mid-field and is back
    // at 19 at x = -40.
    parabolaCoefficient = std::fabs((p[1] - lowPoint) / (p[0] * p[0]));
    // UpdateParabola sets the position directly, so any leftover velocity would move the body off
    // the curve. The zero also meets the velocity test of IsParabolaOver.
    body->velocity[0] = body->velocity[1] = body->velocity[2] = 0.0f;
    // Taken from g_Timer, the clock UpdateParabola subtracts it from; the stopwatches of
    // g_Game.timing must not be mixed in.
    parabolaStartTime = g_Timer.GetTime();
    return true;
}

bool cBoss::IsDiveOver() {
    // An upward speed during a dive means something has already turned the boss round, for
    // instance KeepInField, so the climb starts without waiting for the floor.
    return body != nullptr && (body->position[1] <= diveFloor || body->velocity[1] > 0.0f);
}

bool cBoss::IsBackUp() {
    // The same bound is the roaming floor in Execute, so the boss starts roaming again where
    // roaming is allowed.
    return body != nullptr && body->position[1] >= yBound[Difficulty()];
}

bool cBoss::IsParabolaOver() {
    // The swoop ends past the mirror image of its start: begun at x = 40, it is over once x drops
    // below -40. The comparison has to be strict, as at the start both sides are equal and the
    // swoop would end at once.
    return body != nullptr && body->velocity[1] >= 0.0f &&
           std::fabs(body->position[0]) > std::fabs(parabolaStart[0]);
}

void cBoss::StartDown() {
    if (body == nullptr)
        return;
    // With no sideways speed the dive is a straight drop at the x where it began; StartUp climbs
    // the same way at the same speed.
    body->velocity[0] = 0.0f;
    body->velocity[1] = -velDown[Difficulty()];
    body->velocity[2] = 0.0f;
}

void cBoss::StartUp() {
    if (body == nullptr)
        return;
    body->velocity[0] = 0.0f;
    body->velocity[1] = velDown[Difficulty()];
    body->velocity[2] = 0.0f;
}

void cBoss::StartGoingUp() {
    if (body == nullptr)
        return;
    RandomDirection(velGoing[Difficulty()], body->velocity);
    // Upward, because a climb hands over right at the roaming floor and a downward course would
    // lead straight back below it.
    body->velocity[1] = std::fabs(body->velocity[1]);
}

// --- event frames -------------------------------------------------------------

void cBoss::Execute(float) {
    if (dead || body == nullptr)
        return;
    // Runs in every state, before the early return below, so the walls also hold during a dive or
    // climb.
    KeepInField();
    UpdateDeath();
    // dead is tested a second time because UpdateDeath may just have called Kill. Diving, climbing
    // and swooping bosses start none of the attacks below.
    if (dead || IsDying() || machine.state != BS_GOING)
        return;
    const int d = Difficulty();
    float* v = body->velocity;
    // Below the roaming floor a fresh upward course is drawn on each step until the boss is above
    // it again.
    if (body->position[1] < yBound[d]) {
        RandomDirection(velGoing[d], v);
        v[1] = std::fabs(v[1]);
    }
    if (Reached(s300Timer, deltaTimeS300[d])) {
        // Restarted before the shot, so an attack that finds no bat is spent and not tried again
        // on the next step.
        g_Game.timing.ResetTimer(s300Timer);
        FireRocket();
    }
    if (Reached(bulletTimer, deltaTimeBullet[d])) {
        g_Game.timing.ResetTimer(bulletTimer);
        FireBullet();
    }
    // The bomb waits, due, until the boss passes over the bat.
    cRacket* bat = FirstBat();
    if (Reached(bombTimer, deltaTimeBomb[d]) && bat != nullptr &&
        std::fabs(body->position[0] - bat->body->position[0]) < 8.0f) {
        g_Game.timing.ResetTimer(bombTimer);
        DropBomb();
    }
    if (Reached(prizeTimer, deltaTimePrize[d])) {
        g_Game.timing.ResetTimer(prizeTimer);
        DropPrize();
    }
    // The beam waits, due, until a ball is high enough; one ball at a time.
    if (Reached(teleportTimer, timeTeleport[d]) && heldBall == nullptr) {
        if (cBall* ball = FindTeleportBall()) {
            Teleport(ball);
            // Restarted only when a ball was caught. It runs on while the beam holds that ball, so
            // the next catch may be due as soon as this one ends.
            g_Game.timing.ResetTimer(teleportTimer);
        }
    }
}

void cBoss::KeepInField() {
    float* v = body->velocity;
    // The sign is forced, not flipped: a boss still touching the wall on the next step keeps
    // moving away, where a flip would send it back into the wall. Sides 1 and 2 push right and
    // left, 3 and 4 down and up.
    switch (g_Game.GetFieldSide(body->position, HalfWidth())) {
    case 1:
        v[0] = std::fabs(v[0]);
        break;
    case 2:
        v[0] = -std::fabs(v[0]);
        break;
    case 3:
        v[1] = -std::fabs(v[1]);
        break;
    case 4:
        v[1] = std::fabs(v[1]);
        break;
    default:
        break;
    }
}

void cBoss::UpdateDeath() {
    if (!IsDying() || body == nullptr)
        return;
    const float t = g_Game.timing.GetTimer(deathTimer);
    const float* p = body->position;
    // The debris is spawned before Kill because p points into the body, and the return keeps the
    // code below from using it afterwards.
    if (t > 2.5f) {
        int material = -1;
        if (model != nullptr && model->meshCount > 0 && model->meshes[0].groupCount > 0)
            material = model->meshes[0].groups[0].material;
        const float at[3] = {p[0], p[1], p[2] + 1.0f};
        const float angles[3] = {0.0f, 0.0f, 0.0f};
        SpawnDebris(at, 3, material, angles);
        Kill();
        return;
    }
    // Explosions are spaced 0.3125 apart: the first as soon as the timer passes 0, the eighth
    // after 2.1875. A ninth would need more than 2.5, when the branch above has taken over. After
    // a long step they catch up one per call.
    if (deathExplosions * 0.3125f < t) {
        const float w = body->shape.size[0] / 2.0f;
        const float h = body->shape.size[1] / 2.0f;
        // Spreads the explosion evenly from -w to w around the centre: with w = 4 a draw of 0.75
        // gives 6 - 4 = 2.
        const float r1 = Random01() * 2.0f * w - w;
        const float r2 = Random01() * 2.0f * h - h;
        const float at[3] = {p[0] + r1, p[1] + r2, p[2] + 1.0f};
        // The explosion plays its own "sound030".
        CreateExplosion(0, at, 12.0f);
        ++deathExplosions;
    }
}

// --- every frame --------------------------------------------------------------

void cBoss::FaceRacket() {
    cRacket* bat = FirstBat();
    if (bat == nullptr || body == nullptr || model == nullptr)
        return;
    float u[3];
    Vec3Sub(u, bat->body->position, body->position);
    u[2] = 0.0f;
    Vec3Normalize(u);
    if (std::fabs(u[1]) < 0.0001f)
        u[1] = 0.0001f;
    // The clamp keeps rounding just past 1 from making acos return NaN. As acos yields 0 to 180
    // degrees only, the sign of the sideways part then tells left from right.
    float f = std::acos(std::fmax(-1.0f, std::fmin(1.0f, u[1])));
    if (u[0] < 0.0f)
        f = -f;
    model->angleY = 0.0f;
    // Angle 0 faces straight down: a bat directly below gives f = 180 degrees and angleZ 0, one
    // level with the boss on the right about 90, on the left about 270.
    model->angleZ = 180.0f - f * 57.29578f;
}

void cBoss::UpdateParabola() {
    if (machine.state != BS_PARABOLA || body == nullptr)
        return;
    // Heads for the opposite side. Started at x = 40 with speed 20, the boss is at x = 0 after 2
    // time units, its lowest point, and at -20 after 3.
    const float s = parabolaStart[0] > 0.0f ? -1.0f : 1.0f;
    const float x = (g_Timer.GetTime() - parabolaStartTime) * velParabolaGoing[Difficulty()] * s +
                    parabolaStart[0];
    const float at[3] = {x, parabolaCoefficient * x * x + lowPoint, body->position[2]};
    // Body and model are both moved, so that what is hit and what is drawn stay together.
    SetBodyPosition(body, at);
    if (model != nullptr)
        SetModelPosition(model, at);
}

// --- attacks ------------------------------------------------------------------

void cBoss::RestartAnimation() {
    if (model != nullptr && model->animSetCount > 0)
        model->animSets[0].Start(ANIM_ONCE_FORWARD);
}

void cBoss::FireRocket() {
    cRacket* bat = FirstBat();
    if (bat == nullptr)
        return;
    RestartAnimation();
    LaunchRocketAtBat(*this, *bat, true, true);
    PlayGameSound("sound029");
}

void cBoss::FireBullet() {
    cRacket* bat = FirstBat();
    if (bat == nullptr)
        return;
    RestartAnimation();
    cGameObject* rocket = LaunchRocketAtBat(*this, *bat, false, true);
    // The bullet comes from the same launcher as the rocket, with another flag and another
    // material on its first mesh. The launcher may return null.
    if (rocket != nullptr)
        SetFirstMeshMaterial(rocket->model, "fred");
    PlayGameSound("sound023");
}

void cBoss::DropBomb() {
    cRacket* bat = FirstBat();
    if (bat == nullptr || body == nullptr)
        return;
    RestartAnimation();
    // The owner is the bat, not the boss, so GetHitterBat credits bricks burst by this bomb to
    // that bat's player.
    CreateBomb(bat, body->position[0], body->position[1], 4.0f);
}

void cBoss::DropPrize() {
    if (model == nullptr)
        return;
    // A draw of 0.37 gives PK_FAST + 3; a draw of 1.0 would give PK_FAST + 10, which the clamp
    // brings back to PK_ZIGZAG.
    int kind = PK_FAST + static_cast<int>(Random01() * 10.0f);
    if (kind > PK_ZIGZAG)
        kind = PK_ZIGZAG;
    if (kind < PK_FAST)
        kind = PK_FAST;
    cPrize::Spawn(model->position[0], model->position[1], kind, 0.0f, 0.0f, 0.0f);
}

cBall* cBoss::FindTeleportBall() {
    if (body == nullptr)
        return nullptr;
    const float floor = yBound[Difficulty()];
    cBall* nearest = nullptr;
    float best = 10000.0f;
    // A ball in BallList also has to be alive in the object list. Of two equally near balls the
    // first listed wins.
    for (cBall* ball : BallList) {
        if (ball->body == nullptr || !IsLiveObject(ball) || ball->body->position[1] < floor)
            continue;
        float d[3];
        Vec3Sub(d, ball->body->position, body->position);
        const float distance = Vec3Length(d);
        if (distance < best) {
            best = distance;
            nearest = ball;
        }
    }
    return nearest;
}

void cBoss::Teleport(cBall* ball) {
    if (ball == nullptr || ball->body == nullptr || body == nullptr)
        return;
    cPhisicObject* b = ball->body;
    // Boss and ball are both pinned for as long as the beam lasts, so its length and angle need to
    // be worked out only once.
    body->flags |= BF_IMMOVABLE;
    b->flags |= BF_IMMOVABLE;
    if (ball->model != nullptr)
        ball->model->hidden = true;

    auto* ray = new cShield(true);
    ray->Start();
    float between[3];
    Vec3Sub(between, body->position, b->position);
    const float length = Vec3Length(between);
    // The beam is as long as the distance and a tenth as thick: 30 apart gives 30 by 3 by 3. It is
    // centred between the two and lowered by half its thickness, 1.5 here.
    const float scale[3] = {length, 0.1f * length, 0.1f * length};
    ray->SetScale(scale);
    ray->rotation[0] = 0.0f;
    ray->rotation[1] = 0.0f;
    ray->rotation[2] = AngleTo(body->position, b->position);
    const float position[3] = {(body->position[0] + b->position[0]) / 2.0f,
                               (body->position[1] + b->position[1]) / 2.0f - 0.05f * length,
                               body->position[2] / 2.0f};
    ray->SetPosition(position);
    g_Game.engine.AddEffect(ray);

    // The new course is set now but shows only when the ball is let go: the same speed in any
    // direction of the circle. At speed 20 a draw of 0.25 is a quarter turn, (0, 20).
    const float speed = Vec3Length(b->velocity);
    const float t = Random01() * 6.2831855f;
    b->velocity[0] = std::cos(t) * speed;
    b->velocity[1] = std::sin(t) * speed;
    b->velocity[2] = 0.0f;
    b->ClearHit();

    // Kept so that ReleaseHeldBall can end the teleport early and cancel the pending call.
    heldBall = ball;
    beam = ray;
    teleportCall = g_Game.timedCalls.AddCall2<cBoss, cBall*, cShield*>(
        g_Timer.GetTime() + timeTeleportDuration, this, &cBoss::EndTeleport, ball, ray);
    PlayGameSound("sound302");
}

void cBoss::EndTeleport(cBall* ball, cShield* ray) {
    // A dying boss must stay pinned, so its flag is left alone.
    if (body != nullptr && !IsDying())
        body->flags &= ~static_cast<unsigned>(BF_IMMOVABLE);
    // The ball may have been killed while it was held, hence the look into the object list before
    // it is touched.
    if (ball != nullptr && IsLiveObject(ball)) {
        if (ball->body != nullptr)
            ball->body->flags &= ~static_cast<unsigned>(BF_IMMOVABLE);
        if (ball->model != nullptr)
            ball->model->hidden = false;
    }
    if (ray != nullptr)
        ray->Stop();
    if (ball == heldBall) {
        heldBall = nullptr;
        beam = nullptr;
        teleportCall = TimedCallHandle();
    }
}

void cBoss::ReleaseHeldBall() {
    if (heldBall == nullptr && beam == nullptr)
        return;
    // The pending call goes first, otherwise EndTeleport would run a second time with a beam that
    // has already been stopped.
    g_Game.timedCalls.Remove(teleportCall);
    EndTeleport(heldBall, beam);
}

// --- damage and death -----------------------------------------------------------

void cBoss::Collide(cGameObject* other) {
    // Dying, the boss is untouchable.
    if (other == nullptr || dead || IsDying())
        return;
    switch (other->kind) {
    case OK_RACKET: {
        const float now = g_Timer.GetTime();
        g_Game.StartShake(now);
        if (body != nullptr)
            CreateExplosion(0, body->position, 10.0f);
        // Ramming the bat costs the player a ball and leaves the boss's life as it is.
        g_Game.OnBallLost(static_cast<cRacket*>(other), true);
        PlayGameSound("sound010");
        RestartAnimation();
        break;
    }
    case OK_BALL:
        // A ball without an owning bat does the same damage but pays nobody. Unlike bullets and
        // rockets it survives the hit.
        AddScore(PlayerOf(static_cast<cBall*>(other)->ownerBat), moneyBall);
        TakeDamage(decLifeBall);
        PlayGameSound("sound010");
        RestartAnimation();
        break;
    case OK_BULLET:
        AddScore(PlayerOf(static_cast<cBullet*>(other)->ownerBat), moneyBullet);
        other->Kill();
        TakeDamage(decLifeBullet);
        break;
    case OK_S300:
        AddScore(PlayerOf(static_cast<cS300*>(other)->ownerBat), moneyS300);
        other->Kill();
        TakeDamage(decLifeS300);
        RestartAnimation();
        break;
    default:
        break;
    }
}

void cBoss::Destroy() {
    // Does the damage of a rocket, but gives no points.
    TakeDamage(decLifeS300);
}

void cBoss::TakeDamage(int amount) {
    // A dying boss takes no more damage: its death runs once.
    if (dead || IsDying())
        return;
    life -= amount;
    if (decedLifePrize > 0) {
        // Damage adds up across hits and the surplus is carried over: with a threshold of 10,
        // three hits of 4 make 12, drop one life prize and leave 2. A single hit drops one prize
        // at most, however large it is.
        damageSincePrize += amount;
        if (damageSincePrize >= decedLifePrize) {
            damageSincePrize -= decedLifePrize;
            if (body != nullptr)
                cPrize::Spawn(body->position[0], body->position[1], PK_LIFE, 0.0f, 0.0f, 0.0f);
        }
    }
    // Clamped before the bar is redrawn and the total is taken, so an overkill cannot count
    // against another boss's life.
    if (life < 0)
        life = 0;
    g_Game.UpdateBossLifeBar();
    if (life > 0)
        return;
    g_Game.ShowPrizeText(1, "BOSS DESTROYED!", true);
    // The beam lets its ball go before the boss freezes.
    ReleaseHeldBall();
    if (body != nullptr)
        body->flags |= BF_IMMOVABLE | BF_NO_COLLISION;
    // From here on IsDying is true, which stops further hits and attacks and lets UpdateDeath take
    // over.
    deathTimer = g_Game.timing.AddTimer();
    if (g_Game.GetBossLifeTotal() == 0) {
        // Play freezes while the last boss explodes.
        for (cBall* ball : BallList) {
            if (ball->body != nullptr)
                ball->body->flags |= BF_IMMOVABLE | BF_NO_COLLISION;
        }
    }
}

void cBoss::Kill() {
    if (dead)
        return;
    // Must come before the base Kill, while the boss still has the state EndTeleport works on.
    ReleaseHeldBall();
    cMonster::Kill();
    if (deathTimer != -1)
        g_Game.timing.FreeTimer(deathTimer);
    // Back to -1 so that the destructor does not free the same stopwatch again.
    deathTimer = -1;
    // Only a level in play can be won: not one that ended meanwhile.
    if (g_Game.GetBossLifeTotal() == 0 && g_Game.phase == GP_PLAY)
        g_Game.EndLevel(true);
}
