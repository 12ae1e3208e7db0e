/*
 * A table gives each prize kind its capsule material and its announcement, and a capsule falls
 * until a bat takes it or it drops out of reach. Spawn registers the capsule with g_Game and
 * dresses it by kind; after that Update tests the first bat, then the second, and only then
 * whether the capsule is lost. A catch goes through g_Game.ApplyPrize and then Kill, a loss
 * through Kill alone.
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

// Kinds have gaps, so rows are found by their kind field and not by index. Kinds 200 and 300 share
// a material but not a text.
const PrizeName kPrizeNames[] = {
    {0, "pslow", "NORMAL SPEED"},
    {1, "pmagnet", "MAGNET"},
    {2, "ptriple", "TRIPLE BALL"},
    {3, "pzoom", "ENLARGE PAD"},
    {4, "pgun", "MACHINE-GUN"},
    {5, "phoming", "ROBOTSEEKER MISSILES"},
    {6, "procket", "ROCKET LAUNCHER"},
    {7, "pshield", "TERMINATOR"},
    {8, "pbigball", "BIGGER BALL"},
    {9, "p10", "10 POINTS"},
    {10, "plife", "LIFE!"},
    {11, "pflash", "DRUMFIRE!"},
    {12, "pmonmany", "ROBOT'S GIFTS"},
    {13, "pbrick", "BONUS BRICKS"},
    {14, "pexball", "EXPLOSIVE BALL"},
    {15, "pwall", "REFLECTOR"},
    {16, "pflame", "FLAME THROWER"},
    {17, "pfollow", "ATTRACTION"},
    {18, "pmortar", "CANNON"},
    {50, "pfast", "SPEED UP"},
    {51, "pattack", "ROBOTS"},
    {52, "psmall", "SMALL BALL"},
    {53, "prepair", "REPAIR"},
    {54, "pbomb", "BOMBARDMENT"},
    {55, "pcrazy", "CRAZY BALL"},
    {56, "pinvisib", "INVISIBLE BRICKS"},
    {57, "pwink", "BLINKING"},
    {58, "punstab", "DRUNK BAT"},
    {59, "pzigzag", "DRUNK BALL"},
    // The next-level prize and the random prize are never announced under
    // their own kind.
    {100, "pnext", ""},
    {200, "punknown", ""},
    {300, "punknown", "YOU GOT KEY!"},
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
    this->kind = OK_PRIZE;
}

cPrize* cPrize::Spawn(float x, float y, int kind, float vx, float vy, float vz) {
    cPrize* prize = new cPrize(kind);
    // When AddObject fails the capsule has not been handed over, so it is deleted here and the
    // caller gets null.
    if (!g_Game.AddObject(prize, 17, 1, SHAPE_CIRCLE, BF_GRAVITATION, x, y, 5.0f, vx, vy, vz,
                          prizes_mass[g_Game.difficulty], true, nullptr)) {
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
    // A catch has already called Kill, so Update must leave at once without touching the body. The
    // first bat wins a capsule that both could take.
    if (IsCaughtBy(first) || (second != nullptr && IsCaughtBy(second))) {
        return;
    }
    // Lost once the capsule is wholly below the lower bat row.
    if (first == nullptr || first->body == nullptr) {
        return;
    }
    // The lower of the two bats decides, so a capsule that has passed the upper one can still be
    // caught. With lowest -39.5, h 1 and r 1 it is lost below -41.5.
    float lowest = ModelY(first);
    if (second != nullptr && second->body != nullptr && ModelY(second) < lowest) {
        lowest = ModelY(second);
    }
    const float h = first->body->shape.GetSecondSize();
    const float r = body->shape.GetSecondSize();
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
    // Compares the capsule's centre with the bat's height: for a bat at -39.5 with half height 1
    // it is too high from -38 upward.
    if (body->position[1] >= ModelY(bat) + 1.5f * halfHeight) {
        return false;
    }
    const float batX = ModelX(bat);
    const float x = ModelX(this);
    // Rejects capsules whose x range misses the bat's; touching edges still count. With batX 0,
    // halfWidth 4 and r 1, x = 5 is caught and x = 5.1 is not.
    if (batX - halfWidth > x + r || batX + halfWidth < x - r) {
        return false;
    }
    g_Game.ApplyPrize(prizeKind, bat->player);
    Kill();
    return true;
}
