/*
 * Maps prize kinds to their names and runs the falling capsule that carries one. Spawn hands a new
 * capsule to the game and dresses it in the material named after its kind. From then on Update
 * tests it against one or two bats, and a catch passes the kind to g_Game.ApplyPrize for that
 * bat's player. A capsule ends through Kill, either caught or lost below the bats.
 */
#include "game/objects/Prize.h"

#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"
#include "render/Model.h"

namespace {

struct PrizeName {
    int kind;
    const char* name;
    const char* display;
};

// Searched from the top with the first match winning, so a kind listed twice would use only its
// upper row.
const PrizeName kPrizeNames[] = {
    {PK_SLOW, "pslow", "NORMAL SPEED"},
    {PK_MAGNET, "pmagnet", "MAGNET"},
    {PK_TRIPLE, "ptriple", "TRIPLE BALL"},
    {PK_ZOOM, "pzoom", "ENLARGE PAD"},
    {PK_GUN, "pgun", "MACHINE-GUN"},
    {PK_HOMING, "phoming", "ROBOTSEEKER MISSILES"},
    {PK_ROCKET, "procket", "ROCKET LAUNCHER"},
    {PK_SHIELD, "pshield", "TERMINATOR"},
    {PK_BIGBALL, "pbigball", "BIGGER BALL"},
    {PK_POINTS, "p10", "10 POINTS"},
    {PK_LIFE, "plife", "LIFE!"},
    {PK_FLASH, "pflash", "DRUMFIRE!"},
    {PK_MONMANY, "pmonmany", "ROBOT'S GIFTS"},
    {PK_BRICK, "pbrick", "BONUS BRICKS"},
    {PK_EXBALL, "pexball", "EXPLOSIVE BALL"},
    {PK_WALL, "pwall", "REFLECTOR"},
    {PK_FLAME, "pflame", "FLAME THROWER"},
    {PK_FOLLOW, "pfollow", "ATTRACTION"},
    {PK_MORTAR, "pmortar", "CANNON"},
    {PK_FAST, "pfast", "SPEED UP"},
    {PK_ATTACK, "pattack", "ROBOTS"},
    {PK_SMALL, "psmall", "SMALL BALL"},
    {PK_REPAIR, "prepair", "REPAIR"},
    {PK_BOMB, "pbomb", "BOMBARDMENT"},
    {PK_CRAZY, "pcrazy", "CRAZY BALL"},
    {PK_INVISIB, "pinvisib", "INVISIBLE BRICKS"},
    {PK_WINK, "pwink", "BLINKING"},
    {PK_UNSTAB, "punstab", "DRUNK BAT"},
    {PK_ZIGZAG, "pzigzag", "DRUNK BALL"},
    // The next-level prize and the random prize are never announced under
    // their own kind.
    {PK_NEXT, "pnext", ""},
    {PK_RANDOM, "punknown", ""},
    {PK_KEY, "punknown", "YOU GOT KEY!"},
};

const PrizeName* FindPrize(int kind) {
    for (const PrizeName& entry : kPrizeNames) {
        if (entry.kind == kind) {
            return &entry;
        }
    }
    return nullptr;
}

float ModelY(const cRacket* bat) {
    return bat->model != nullptr ? bat->model->position[1] : bat->body->position[1];
}

float ModelX(const cGameObject* object) {
    return object->model != nullptr ? object->model->position[0] : object->body->position[0];
}

} // namespace

// An unlisted kind, such as 30, falls back to the material that the random prize and the key also
// use, so Spawn has a name for whatever kind it is given.
const char* GetPrizeName(int kind) {
    const PrizeName* entry = FindPrize(kind);
    return entry != nullptr ? entry->name : "punknown";
}

const char* GetPrizeDisplayName(int kind) {
    const PrizeName* entry = FindPrize(kind);
    return entry != nullptr ? entry->display : "Unknown";
}

cPrize::cPrize(int kind) : prizeKind(kind) {
    active = true;
    // The parameter hides the member of the same name, hence this->. The member holds the object
    // type, while prizeKind holds what the capsule carries.
    this->kind = OK_PRIZE;
}

cPrize* cPrize::Spawn(float x, float y, int kind, float vx, float vy, float vz) {
    cPrize* prize = new cPrize(kind);
    if (!g_Game.AddObject(prize, 17, 1, SHAPE_CIRCLE, BF_GRAVITATION, x, y, 5.0f, vx, vy, vz,
                          prizes_mass[g_Game.difficulty], true, nullptr)) {
        // The game did not take the capsule, so it is still owned here and must be deleted.
        delete prize;
        return nullptr;
    }
    if (prize->model->animSetCount > 0) {
        prize->model->animSets[0].Start(ANIM_LOOP_FORWARD);
    }
    SetFirstMeshMaterial(prize->model, GetPrizeName(kind));
    return prize;
}

void cPrize::Update(float) {
    if (body == nullptr) {
        return;
    }
    cRacket* first = g_Game.bats[0];
    cRacket* second = g_Game.bats[1];
    // The second bat is tried only when the first misses, so a capsule touching both pays out
    // once.
    if (IsCaughtBy(first) || (second != nullptr && IsCaughtBy(second))) {
        return;
    }
    // Lost once the capsule is wholly below the lower bat row.
    if (first == nullptr || first->body == nullptr) {
        return;
    }
    float lowest = ModelY(first);
    if (second != nullptr && second->body != nullptr && ModelY(second) < lowest) {
        lowest = ModelY(second);
    }
    const float h = first->body->shape.GetSecondSize();
    const float r = body->shape.GetSecondSize();
    // With the lower bat at -39.5, h = 1 and r = 2, the capsule is lost below -42.5.
    if (body->position[1] < lowest - (h + r)) {
        Kill();
    }
}

bool cPrize::IsCaughtBy(cRacket* bat) {
    if (bat == nullptr || bat->body == nullptr || body == nullptr) {
        return false;
    }
    const float halfHeight = bat->body->shape.GetSecondSize();
    const float halfWidth = bat->body->shape.GetRadius();
    const float r = body->shape.GetRadius();
    // Only an upper limit: a capsule that has sunk beside the bat can still be caught until Update
    // gives it up as lost.
    if (body->position[1] >= ModelY(bat) + 1.5f * halfHeight) {
        return false;
    }
    const float batX = ModelX(bat);
    const float x = ModelX(this);
    // The spans may just touch: with the bat at 0, halfWidth 5 and r 1, a capsule at x = 6 is
    // caught and one at 6.1 is not.
    if (batX - halfWidth > x + r || batX + halfWidth < x - r) {
        return false;
    }
    g_Game.ApplyPrize(prizeKind, bat->player);
    Kill();
    return true;
}
