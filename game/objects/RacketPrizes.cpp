// What a caught prize does to the bat, the balls, the bricks and the robots,
// how long it lasts and how it ends, and the bat's HUD icons and counters.
#include "game/objects/Racket.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Timer.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/control/User.h"
#include "game/objects/Ball.h"
#include "game/objects/Bomb.h"
#include "game/objects/Brick.h"
#include "game/objects/Flamer.h"
#include "game/objects/Monster.h"
#include "game/objects/Prize.h"
#include "game/physics/PhisicObject.h"
#include "platform/Random.h"
#include "render/Effect.h"
#include "render/Explosion.h"
#include "render/Model.h"
#include "render/Shield.h"
#include "ui/screens/Panel.h"
#include "ui/widgets/Label.h"

// Turns a caught prize into its effect and later takes that effect back. ApplyPrize sends a kind
// to the method that starts it, CancelPrize sends it to the one that undoes it, and EndPrize adds
// the removal of the HUD icon. Effects with a duration schedule cUser::PrizeOff through
// g_Game.timedCalls, while SlowBalls and TripleBalls ask for it at once. Running effects are
// remembered in fields of the bat, in the balls and robots themselves and in g_Game, so an effect
// can be started twice or stopped when idle, and the methods have to allow for that.
int BrickBlinkToggle = 1;

namespace {

// The number of kinds a random prize is drawn from: 0..28.
constexpr float kRandomKinds = 28.0f;

cPanel* Panel() {
    return g_Game.gui.panel;
}

// Gives exactly 1.0 when GameRand returns 32767, so a truncated product can reach its upper bound:
// 1.0 * 28 is 28, not 27.
float Random01() {
    return static_cast<float>(GameRand()) / 32767.0f;
}

// The live balls of the bat, taken before any of them changes the list.
std::vector<cBall*> BallsOf(const cRacket* bat) {
    std::vector<cBall*> balls;
    for (cBall* ball : BallList) {
        if (!ball->dead && ball->ownerBat == bat) {
            balls.push_back(ball);
        }
    }
    return balls;
}

// Changes the length of the velocity and keeps its direction. The vector is edited in place in the
// body, so the new speed takes effect without a further call.
void SetBallSpeed(cBall* ball, float speed) {
    if (ball->body == nullptr) {
        return;
    }
    float* v = ball->body->velocity;
    Vec3Normalize(v);
    Vec3ScaleInPlace(v, speed);
}

// The kind test is what makes the static_cast valid. The result is a copy in the order of
// g_Game.objects, and MakeBonusBricks relies on that order when it counts bricks by index.
std::vector<cBrick*> LiveBricks() {
    std::vector<cBrick*> bricks;
    for (cGameObject* object : g_Game.objects) {
        if (!object->dead && object->kind == OK_BRICK) {
            bricks.push_back(static_cast<cBrick*>(object));
        }
    }
    return bricks;
}

// The order of this list also sets the order in which StartRobotGifts and StartRobotAttack stagger
// the robots.
std::vector<cMonster2*> LiveShootingRobots() {
    std::vector<cMonster2*> robots;
    for (cGameObject* object : g_Game.objects) {
        if (!object->dead && object->kind == OK_MONSTER2) {
            robots.push_back(static_cast<cMonster2*>(object));
        }
    }
    return robots;
}

// A brick is drawn from several models, and they must change together or a lock or overlay would
// float over a hidden brick.
void SetBrickHidden(cBrick* brick, bool hidden) {
    if (brick->model != nullptr) {
        brick->model->hidden = hidden;
    }
    for (cModel* overlay : brick->overlays) {
        if (overlay != nullptr) {
            overlay->hidden = hidden;
        }
    }
    if (brick->lockModel != nullptr) {
        brick->lockModel->hidden = hidden;
    }
}

// Only multi-hit bricks lose hit points for good; every other type keeps
// its own (a chameleon's type switches between simple and solid and must
// stay so).
int FullHitPoints(const cBrick* brick) {
    // The values of BK_DOUBLE and BK_TRIPLE serve directly as full hit points, so those
    // enumerators must stay in step with type. For other bricks the current type is returned,
    // which makes the brick look undamaged to RepairBricks.
    return brick->brickKind == BK_DOUBLE || brick->brickKind == BK_TRIPLE ? brick->brickKind
                                                                          : brick->type;
}

// The glow follows the width of the bat, so this has to run after a width change and after a new
// glow is attached. Without a glow it does nothing.
void ResizeGlow(cRacket* bat) {
    if (bat->model == nullptr || bat->model->attachedEffect == nullptr) {
        return;
    }
    const float scale[3] = {2.0f * bat->HalfWidth(), 1.0f, 1.5f};
    bat->model->attachedEffect->SetScale(scale);
}

// A brick that becomes a prize brick: a one-hit mystery brick in a frame,
// carrying a random good or bad prize.  It now has to be broken to finish
// the level, so a brick that did not count before is counted now.
void MakePrizeBrick(cBrick* brick) {
    // Tested while brickKind still holds the old kind. After the assignment below the answer would
    // be about the mystery brick, and BricksLeft would miss a brick that did not count before.
    if (!CountsTowardLevelEnd(brick->brickKind)) {
        BricksLeft += 1;
    }
    brick->counts = false;
    brick->type = BT_MYSTERY;
    brick->brickKind = BK_MYSTERY;
    brick->ReleaseOverlays();
    int r = static_cast<int>(Random01() * kRandomKinds);
    // Good kinds run up to PK_MORTAR and bad ones start at PK_FAST, with a gap in the values
    // between them. A draw of PK_MORTAR + 1 becomes PK_MORTAR + 1 + PK_FAST - PK_MORTAR - 1, which
    // is PK_FAST, and later draws follow in step.
    if (r > PK_MORTAR) {
        r += PK_FAST - PK_MORTAR - 1;
    }
    brick->prize = r;
    // By now the brick is already a prize brick. Without a body it only goes without the frame
    // model and the explosion.
    if (brick->body == nullptr) {
        return;
    }
    cModel* frame = g_Game.GetModel(20);
    if (frame != nullptr) {
        // The old model is released before its pointer is overwritten. The body must then be
        // pointed at the clone, since it would otherwise keep the released model, and its box is
        // fitted again because the frame may differ in size.
        ReleaseModel(brick->model);
        brick->model = CloneModelAt(frame, brick->body->position);
        brick->body->model = brick->model;
        FitShapeToModel(brick->model, brick->body, SHAPE_BOX);
    }
    CreateExplosion(2, brick->body->position, 10.0f);
}

} // namespace

// Works with the kind that ApplyPrize returns, not the one passed in, because PK_RANDOM is
// resolved there. The sound and the icon then match the effect that really started.
int cRacket::ApplyPrizeWithSound(int kind) {
    const int r = ApplyPrize(kind);
    PlayGameSound(r <= PK_MORTAR || r == PK_ZIGZAG ? "sound020" : "sound021");
    // An entry in prizeHudSlots means that the kind already has an icon, so catching it again adds
    // no second one. A negative slot is not recorded.
    if (IsTimedPrize(r) && prizeHudSlots.count(r) == 0 && Panel() != nullptr && player != nullptr) {
        const int slot = Panel()->AddPrizeIcon(player->id, r);
        if (slot >= 0) {
            prizeHudSlots[r] = slot;
        }
    }
    return r;
}

// Starts the effect of a prize and returns the kind that was applied, which differs from the
// argument only for PK_RANDOM. Unknown kinds change nothing and are returned as they came.
int cRacket::ApplyPrize(int kind) {
    const int r = kind == PK_RANDOM ? static_cast<int>(Random01() * kRandomKinds) : kind;
    const float now = g_Timer.GetTime();
    // Schedules the end of kind r on the player, not on the bat. A bat without a player gets the
    // effect but no scheduled end.
    const auto endAfter = [&](float duration) {
        if (player != nullptr) {
            g_Game.timedCalls.AddCall2<cUser, int, bool>(now + duration, player, &cUser::PrizeOff,
                                                         r, true);
        }
    };
    switch (r) {
    case PK_SLOW:
        SlowBalls();
        break;
    case PK_MAGNET:
        StartMagnet();
        break;
    case PK_TRIPLE:
        TripleBalls();
        break;
    case PK_ZOOM:
        Enlarge();
        break;
    case PK_GUN:
        ArmGun();
        break;
    case PK_HOMING:
        StartSeekers(now);
        // Every entry is set to the same moment, whatever time it held before.
        for (float& wave : g_Game.nextWave) {
            wave = now + time_after_dead;
        }
        break;
    case PK_ROCKET:
        ArmMissiles();
        break;
    case PK_SHIELD:
        ShieldBalls();
        endAfter(time_defence);
        break;
    case PK_BIGBALL:
        BiggerBalls();
        break;
    case PK_POINTS:
        AddPrizePoints();
        break;
    case PK_LIFE:
        if (player != nullptr) {
            player->AddLife();
        }
        break;
    case PK_FLASH:
        Drumfire();
        break;
    case PK_MONMANY:
        StartRobotGifts();
        endAfter(time_good_guards);
        break;
    case PK_BRICK:
        MakeBonusBricks();
        break;
    case PK_EXBALL:
        StartExplosiveBalls();
        endAfter(time_explosion_ball);
        break;
    case PK_WALL:
        g_Game.AddFloorWall();
        break;
    case PK_FLAME:
        StartFlamer();
        break;
    case PK_FOLLOW:
        // The start time doubles as the running flag, with -1 for off. A second catch while it
        // runs neither restarts the attraction nor schedules another end.
        if (attractionStart == -1.0f) {
            StartAttraction();
            endAfter(time_attraction);
        }
        break;
    case PK_MORTAR:
        cannonShotsLeft = num_cannon;
        break;
    case PK_FAST:
        SpeedUpBalls();
        break;
    case PK_ATTACK:
        StartRobotAttack();
        endAfter(time_crazy_guards);
        break;
    case PK_SMALL:
        SmallerBalls();
        break;
    case PK_REPAIR:
        RepairBricks();
        break;
    case PK_BOMB:
        StartBombardment();
        endAfter(time_bomb);
        break;
    case PK_CRAZY:
        StartCrazyBalls();
        endAfter(time_random);
        break;
    case PK_INVISIB:
        SetInvisibleBricks(true);
        endAfter(time_invisible);
        break;
    case PK_WINK:
        // StartBlinkingBalls has the same guard but reports nothing back, so the flag is tested
        // here as well, before it is set. Otherwise a repeated catch would schedule a second end.
        if (!blinkingBalls) {
            StartBlinkingBalls();
            endAfter(time_blink);
        }
        break;
    case PK_UNSTAB:
        StartDrunk();
        break;
    case PK_ZIGZAG:
        StartDrunkBalls();
        endAfter(time_drunk_ball);
        break;
    case PK_KEY:
        for (cBrick* brick : LiveBricks()) {
            if (brick->lockModel != nullptr) {
                brick->RemoveLock();
            }
        }
        break;
    default:
        break;
    }
    return r;
}

// The counterpart of ApplyPrize. It does not check that the effect is running, so the methods it
// calls must cope with being idle. Kinds without a case, such as PK_SLOW and PK_TRIPLE, are
// one-time changes and are left alone.
void cRacket::CancelPrize(int kind) {
    switch (kind) {
    case PK_MAGNET:
        StopMagnet();
        break;
    case PK_ZOOM:
        Shrink();
        break;
    case PK_GUN:
        DisarmGun();
        break;
    case PK_ROCKET:
        DisarmMissiles();
        break;
    case PK_SHIELD:
        UnshieldBalls();
        break;
    case PK_MONMANY:
        StopRobotGifts();
        break;
    case PK_EXBALL:
        StopExplosiveBalls();
        break;
    case PK_WALL:
        g_Game.RemoveFloorWall();
        break;
    case PK_FLAME:
        StopFlamer();
        break;
    case PK_FOLLOW:
        attractionStart = -1.0f;
        break;
    case PK_MORTAR:
        cannonShotsLeft = 0;
        break;
    case PK_ATTACK:
        StopRobotAttack();
        break;
    case PK_BOMB:
        StopBombardment();
        break;
    case PK_CRAZY:
        StopCrazyBalls();
        break;
    case PK_INVISIB:
        SetInvisibleBricks(false);
        break;
    case PK_WINK:
        StopBlinkingBalls();
        break;
    case PK_UNSTAB:
        StopDrunk();
        break;
    case PK_ZIGZAG:
        StopDrunkBalls();
        break;
    default:
        break;
    }
}

void cRacket::EndPrize(int kind, bool removeIcon) {
    CancelPrize(kind);
    // Looked up only after CancelPrize. DisarmGun can reach PrizeOff through StopFire, and an
    // iterator taken earlier would be invalid if that call erased the entry.
    auto slot = prizeHudSlots.find(kind);
    if (!removeIcon || slot == prizeHudSlots.end()) {
        return;
    }
    if (Panel() != nullptr && player != nullptr) {
        Panel()->RemovePrizeIcon(player->id, slot->second);
    }
    // Erased even when there is no panel or player, because ApplyPrizeWithSound adds an icon only
    // for a kind that has no entry.
    prizeHudSlots.erase(slot);
}

// Writes the remaining ammunition into the icon of the prize. Kinds without a counter return
// early, and a missing icon is ignored, so the weapons can call this after each shot.
void cRacket::ShowAmmo(int kind) {
    int count = 0;
    switch (kind) {
    case PK_GUN:
        count = bulletsLeft;
        break;
    case PK_ROCKET:
        count = missilesLeft;
        break;
    case PK_FLAME:
        if (flameThrower == nullptr) {
            return;
        }
        // The volume is cut to a whole number: 99.7 is shown as 99.
        count = static_cast<int>(flameThrower->volume);
        break;
    case PK_MORTAR:
        count = cannonShotsLeft;
        break;
    default:
        return;
    }
    if (Panel() == nullptr || player == nullptr) {
        return;
    }
    if (cLabel* icon = Panel()->FindPrizeIcon(kind, player->id)) {
        char text[16];
        std::snprintf(text, sizeof text, "%i", count);
        icon->text = text;
    }
}

// Empties the counter text but leaves the icon itself in place; removing the icon is the work of
// EndPrize.
void cRacket::ClearAmmo(int kind) {
    if ((kind != PK_GUN && kind != PK_ROCKET && kind != PK_FLAME && kind != PK_MORTAR) ||
        Panel() == nullptr || player == nullptr) {
        return;
    }
    if (cLabel* icon = Panel()->FindPrizeIcon(kind, player->id)) {
        icon->text.clear();
    }
}

// Unlike the other ball prizes this one goes through BallList directly and slows the balls of
// every bat. That is possible because only velocities change here, not the list.
void cRacket::SlowBalls() {
    const float floor = start_vel[g_Game.difficulty];
    for (cBall* ball : BallList) {
        if (ball->dead || ball->body == nullptr) {
            continue;
        }
        const float speed = Vec3Length(ball->body->velocity);
        // Balls slower than 5 are left alone. For the rest the floor of the difficulty applies:
        // with a floor of 20, a speed of 60 becomes 30, while 30 becomes 20 and not 15.
        if (speed / 2.0f >= 2.5f) {
            SetBallSpeed(ball, std::max(speed / 2.0f, floor));
        }
    }
    if (player != nullptr) {
        // Halving the speed is never undone, so the prize is over as soon as it has been applied.
        player->PrizeOff(PK_SLOW, true);
    }
    PlayGameSound("sound025");
}

void cRacket::StartMagnet() {
    if (magnet) {
        return;
    }
    magnet = true;
    // The glow is handed to the engine's effect list and the model keeps a pointer to it. It must
    // be attached before ResizeGlow, which reads that pointer.
    if (model != nullptr && model->attachedEffect == nullptr) {
        cShield* glow = new cShield(true);
        glow->Start();
        g_Game.engine.AddEffect(glow);
        model->attachedEffect = glow;
        ResizeGlow(this);
    }
    PlaceHeldBalls();
}

// There is no early return for a magnet that is already off, so held balls are released in any
// case. The glow is stopped and forgotten, not deleted, since it is on the engine's effect list.
void cRacket::StopMagnet() {
    magnet = false;
    if (model != nullptr && model->attachedEffect != nullptr) {
        model->attachedEffect->Stop();
        model->attachedEffect = nullptr;
    }
    ReleaseAllBalls();
}

void cRacket::TripleBalls() {
    // The loop runs over a copy, so balls that join BallList meanwhile are not split again by the
    // same prize.
    for (cBall* ball : BallsOf(this)) {
        ball->SplitTriple();
    }
    if (player != nullptr) {
        player->PrizeOff(PK_TRIPLE, true);
    }
    PlayGameSound("sound026");
}

// The flag keeps the factor from piling up: without it two catches would widen the bat by 1.5 *
// 1.5 = 2.25, and a single Shrink could not bring it back.
void cRacket::Enlarge() {
    if (enlarged || body == nullptr) {
        return;
    }
    enlarged = true;
    if (model != nullptr) {
        model->StartAnimSet(0, ANIM_ONCE_FORWARD);
    }
    body->shape.size[0] *= 1.5f;
    PlayGameSound("sound027");
    ResizeGlow(this);
}

void cRacket::Shrink() {
    if (!enlarged || body == nullptr) {
        return;
    }
    if (model != nullptr) {
        model->StartAnimSet(0, ANIM_ONCE_BACKWARD);
    }
    // Must divide by the factor Enlarge multiplies by: a size of 10 grows to 15 and returns to 10.
    body->shape.size[0] /= 1.5f;
    PlayGameSound("sound027");
    ResizeGlow(this);
    enlarged = false;
}

// Sets the count instead of adding to it, so a second catch refills the gun to num_bullets. A
// count of -1 means no gun, while 0 means a gun that is mounted but empty.
void cRacket::ArmGun() {
    bulletsLeft = num_bullets;
    if (model != nullptr) {
        model->StartAnimSet(1, ANIM_ONCE_FORWARD);
    }
}

void cRacket::DisarmGun() {
    if (bulletsLeft == -1) {
        return;
    }
    // The fire is stopped first: stopping an empty gun leaves it with 0
    // bullets, and a gun disarmed while firing must end unarmed.
    StopFire();
    bulletsLeft = -1;
    if (model != nullptr) {
        model->StartAnimSet(1, ANIM_ONCE_BACKWARD);
    }
}

void cRacket::ShieldBalls() {
    for (cBall* ball : BallsOf(this)) {
        ball->SetShield(true);
    }
}

void cRacket::UnshieldBalls() {
    for (cBall* ball : BallsOf(this)) {
        ball->SetShield(false);
    }
}

// The new size stays: CancelPrize has no case for this prize or for the one handled by
// SmallerBalls.
void cRacket::BiggerBalls() {
    for (cBall* ball : BallsOf(this)) {
        ball->SetSize(1);
    }
    PlayGameSound("sound121");
}

void cRacket::SmallerBalls() {
    for (cBall* ball : BallsOf(this)) {
        ball->SetSize(2);
    }
    PlayGameSound("sound122");
}

void cRacket::SpeedUpBalls() {
    const float cap = max_speed[g_Game.difficulty];
    for (cBall* ball : BallsOf(this)) {
        if (ball->body != nullptr) {
            // With a factor of 1.5 and a cap of 50, a speed of 40 gives 60 and is cut to 50. A
            // ball already above the cap is brought down to it.
            SetBallSpeed(ball, std::min(Vec3Length(ball->body->velocity) * k_speed_up, cap));
        }
    }
}

void cRacket::AddPrizePoints() {
    if (player != nullptr) {
        player->AddScore(new_money_prizes);
    }
}

void cRacket::StartRobotGifts() {
    const float now = g_Timer.GetTime();
    float a = 0.0f;
    for (cMonster2* robot : LiveShootingRobots()) {
        // The robots start two time units apart: the first now, the second at now + 2, the third
        // at now + 4.
        robot->StartAttack(now + a);
        a += 2.0f;
    }
    g_Game.robotMode = 1;
}

void cRacket::StopRobotGifts() {
    for (cMonster2* robot : LiveShootingRobots()) {
        g_Game.timedCalls.Remove(robot->giftCall);
        // The handle is emptied along with the removal, so the robot does not keep a reference to
        // a call that no longer exists.
        robot->giftCall = TimedCallHandle();
    }
    g_Game.robotMode = 0;
}

void cRacket::StartRobotAttack() {
    const float now = g_Timer.GetTime();
    float a = 0.0f;
    for (cMonster2* robot : LiveShootingRobots()) {
        robot->StartChase(this, now + a);
        a += 2.0f;
    }
    // Mode 2 stands for the attack and 1 for the gifts; both stop methods return it to 0.
    g_Game.robotMode = 2;
    PlayGameSound("sound124");
}

void cRacket::StopRobotAttack() {
    for (cMonster2* robot : LiveShootingRobots()) {
        g_Game.timedCalls.Remove(robot->chaseCall);
        robot->chaseCall = TimedCallHandle();
    }
    g_Game.robotMode = 0;
}

void cRacket::MakeBonusBricks() {
    g_Game.tips.RequestTip("tip3");
    // The draws are indices from 0 to last. With 10 bricks left last is 9, and a random value of
    // 0.5 picks index 4. With none left last is -1, each draw is clamped to -1 and no brick
    // matches.
    const int last = BricksLeft - 1;
    std::vector<int> chosen;
    for (int i = 0; i < num_bricks_became_prize; ++i) {
        chosen.push_back(std::min(static_cast<int>(Random01() * static_cast<float>(last)), last));
    }
    // The bricks are walked once with a single cursor, so the indices must rise without repeats.
    // Draws of 4, 1, 4 become 1, 4; a second 4 would never match again and would block the indices
    // after it. Repeated draws therefore mean fewer converted bricks.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    size_t next = 0;
    int count = 0;
    const std::vector<cBrick*> bricks = LiveBricks();
    for (cBrick* brick : bricks) {
        // A converted brick gets a new prize: the key would be lost with the
        // locks it opens, so its brick is never drawn.
        if (brick->prize == 300)
            continue;
        if (next < chosen.size() && count == chosen[next]) {
            MakePrizeBrick(brick);
            ++next;
        }
        // Counts only bricks that may be converted, since the key's brick is skipped before this
        // point. An index beyond the last of them converts nothing.
        ++count;
    }
    if (!bricks.empty()) {
        PlayGameSound("sound125");
    }
}

void cRacket::RepairBricks() {
    const std::vector<cBrick*> bricks = LiveBricks();
    for (cBrick* brick : bricks) {
        if (brick->type >= FullHitPoints(brick)) {
            continue;
        }
        if (brick->body != nullptr) {
            CreateExplosion(2, brick->body->position, 10.0f);
        }
        // Hit points return one at a time: a brick two below full passes here twice, but shows
        // only the one explosion above.
        while (brick->type < FullHitPoints(brick)) {
            brick->type += 1;
            brick->UpdateTexture();
        }
    }
    if (!bricks.empty()) {
        PlayGameSound("sound041");
    }
}

void cRacket::StartExplosiveBalls() {
    for (cBall* ball : BallsOf(this)) {
        ball->SetExplosive(true);
    }
}

void cRacket::StopExplosiveBalls() {
    for (cBall* ball : BallsOf(this)) {
        ball->SetExplosive(false);
    }
}

void cRacket::StartAttraction() {
    attractionStart = g_Timer.GetTime();
}

void cRacket::StartBombardment() {
    // The first bomb falls at once and the cycle is limited to time_bomb. The handle is kept so
    // that CancelPrize can end the bombing earlier.
    bombardmentCall = g_Game.timedCalls.AddCycleCall0<cRacket>(
        g_Timer.GetTime(), delta_bomb, time_bomb, this, &cRacket::DropRandomBomb);
}

void cRacket::StopBombardment() {
    const TimedCallHandle call = bombardmentCall;
    bombardmentCall = TimedCallHandle();
    g_Game.timedCalls.Remove(call);
}

void cRacket::DropRandomBomb() {
    // Centred on 0 with a margin of 5 on each side: a field 100 wide gives x from -45 to 45.
    const float x = (g_Game.fieldWidth - 10.0f) * (Random01() - 0.5f);
    CreateBomb(this, x, g_Game.spawnPoint[1] - 20.0f, 4.0f);
}

void cRacket::StartCrazyBalls() {
    for (cBall* ball : BallsOf(this)) {
        ball->SetCrazy(true);
    }
    crazyBalls = true;
}

void cRacket::StopCrazyBalls() {
    for (cBall* ball : BallsOf(this)) {
        ball->SetCrazy(false);
    }
    crazyBalls = false;
}

// Blinks the bricks for a while in either direction, then fixes them in the requested state. The
// flag in g_Game changes at once, before the bricks settle, and so turns away a repeated request
// during the blinking.
void cRacket::SetInvisibleBricks(bool on) {
    if (g_Game.bricksInvisible == on) {
        return;
    }
    g_Game.bricksInvisible = on;
    if (!on) {
        BrickBlinkToggle = 1;
    }
    const float now = g_Timer.GetTime();
    // The blinking is set to stop 0.2 before the final call, so that a late toggle cannot undo the
    // final state. With a blinking time of 2 the toggles end by 1.8 and the state is fixed at 2.
    g_Game.timedCalls.AddCycleCall0<cRacket>(now, time_invisible_delta_blinking,
                                             time_invisible_blinking - 0.2f, this,
                                             &cRacket::ToggleBricksVisible);
    g_Game.timedCalls.AddCall1<cRacket, bool>(now + time_invisible_blinking, this,
                                              &cRacket::SetBricksInvisible, on);
}

// One flag serves all bricks, which keeps them blinking in step. At 1 the next call hides them and
// sets 0; at 0 it shows them and sets 1. SetBricksInvisible settles the result whatever the number
// of toggles was.
void cRacket::ToggleBricksVisible() {
    for (cBrick* brick : LiveBricks()) {
        SetBrickHidden(brick, BrickBlinkToggle == 1);
    }
    BrickBlinkToggle = BrickBlinkToggle == 1 ? 0 : 1;
}

void cRacket::SetBricksInvisible(bool invisible) {
    for (cBrick* brick : LiveBricks()) {
        SetBrickHidden(brick, invisible);
    }
}

void cRacket::StartBlinkingBalls() {
    if (blinkingBalls) {
        return;
    }
    const float now = g_Timer.GetTime();
    for (cBall* ball : BallsOf(this)) {
        // A ball that already has a blink call keeps it. A second cycle would overwrite the
        // handle, and the first could then no longer be removed.
        if (!ball->blinkCall) {
            ball->blinkCall = g_Game.timedCalls.AddCycleCall0<cBall>(now, delta_blink, -1.0f, ball,
                                                                     &cBall::ToggleVisible);
        }
    }
    blinkingBalls = true;
}

void cRacket::StopBlinkingBalls() {
    for (cBall* ball : BallsOf(this)) {
        if (!ball->blinkCall) {
            continue;
        }
        g_Game.timedCalls.Remove(ball->blinkCall);
        ball->blinkCall = TimedCallHandle();
        if (ball->model != nullptr) {
            // The cycle may be cut off in its hidden phase, so the ball and its effect are shown
            // again explicitly.
            ball->model->hidden = false;
            if (ball->model->attachedEffect != nullptr) {
                ball->model->attachedEffect->hidden = false;
            }
        }
    }
    blinkingBalls = false;
}

void cRacket::StartDrunk() {
    if (IsDrunk()) {
        return;
    }
    // Both times start equal, and the bat sets off from a level position with a fixed first
    // direction. StopDrunk returns the times to -1.
    drunkStart = drunkStepTime = g_Timer.GetTime();
    SetAngle(0.0f);
    drunkDirection = 1.0f;
}

void cRacket::StopDrunk() {
    if (!IsDrunk()) {
        return;
    }
    drunkStart = drunkStepTime = -1.0f;
    // Levels the bat, which may have been tilted at the moment the effect ended.
    SetAngle(0.0f);
}

void cRacket::StartDrunkBalls() {
    for (cBall* ball : BallsOf(this)) {
        ball->SetDrunk(true);
    }
}

void cRacket::StopDrunkBalls() {
    for (cBall* ball : BallsOf(this)) {
        ball->SetDrunk(false);
    }
}
