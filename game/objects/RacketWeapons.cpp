// The bat's weapons: machine gun, seekers, mounted missiles, drumfire, cannon
// and flame thrower.
#include "game/objects/Racket.h"

#include <algorithm>
#include <cmath>

#include "app/Timer.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/control/User.h"
#include "game/objects/Bullet.h"
#include "game/objects/Flamer.h"
#include "game/objects/Prize.h"
#include "game/objects/S300.h"
#include "game/objects/Shot.h"
#include "game/physics/PhisicObject.h"
#include "render/Fire.h"
#include "render/Model.h"
#include "render/Particle.h"

namespace {

// Fires the bat's weapons and keeps track of what is mounted on it. Firing spends a counter on the
// bat, and the shot that empties it, or for the gun the stop that follows, ends the prize through
// player->PrizeOff. That end can come back into the stop methods here, so handles and pointers are
// cleared before it is called. Gun pairs, the muzzle flash and missile refills run as timed calls,
// and such a call may arrive after the weapon has gone, so its target checks the state again.
constexpr float kDegrees = 0.017453292f;
// Mounted and drumfire missiles fly at this speed; seekers at kSeekerSpeed.
constexpr float kMissileSpeed = 33.333332f;
constexpr float kSeekerSpeed = 25.0f;
constexpr float kGunPeriod = 0.25f;
constexpr float kBulletSpeed = 100.0f;
// Shorter than kGunPeriod, so the flash goes out between pairs: fired at 0, hidden at 0.1, fired
// again at 0.25.
constexpr float kFlashTime = 0.1f;
constexpr float kRemountTime = 1.0f;

// A particle emitter of the given size, life (ms) and x scale, on the
// engine's effect list.
cParticle* MakeEmitter(int particles, int life, float scaleX) {
    auto* emitter = new cParticle;
    emitter->Create(particles);
    emitter->life = life;
    const float scale[3] = {scaleX, 1.0f, 1.0f};
    emitter->SetScale(scale);
    emitter->spread = 2.0f;
    emitter->startColor[0] = 1.0f;
    emitter->startColor[1] = 0.7f;
    emitter->startColor[2] = 0.2f;
    emitter->colorChange[1] = -0.5f;
    emitter->colorChange[2] = 0.5f;
    emitter->sizeGrowth = 1.0f;
    // From here the emitter is on the engine's list. Callers end it with Stop and drop their
    // pointer; they do not delete it.
    g_Game.engine.AddEffect(emitter);
    return emitter;
}

// An S300 of the bat added with the model "s300.3ds"; null, leaving no
// effect running, when the model is not loaded.
cS300* AddMissile(cRacket* bat, unsigned flags, const float* position, const float* velocity,
                  cEffect* trail) {
    cS300* missile = new cS300(bat);
    if (!g_Game.AddObjectAt(missile, 3, 0, SHAPE_CIRCLE, flags, position, velocity, 10.0f, true,
                            trail)) {
        if (trail != nullptr) {
            // The effects run apart from the missile, so deleting the missile alone would leave
            // them burning with nothing to follow.
            trail->Stop();
        }
        if (missile->trail != nullptr) {
            missile->trail->Stop();
        }
        delete missile;
        return nullptr;
    }
    if (missile->model != nullptr) {
        missile->model->rotate = true;
    }
    return missile;
}

// StartSeekers counts targets with this test and LaunchSeeker numbers them with it, so both must
// go on using the same one.
bool IsRobotOrBoss(const cGameObject* object) {
    return !object->dead && IsMonsterKind(object);
}

bool IsListed(const cGameObject* object) {
    return std::find(g_Game.objects.begin(), g_Game.objects.end(), object) != g_Game.objects.end();
}

} // namespace

void cRacket::FirePrimary() {
    // A negative count means no gun, and a set gunCall means it is already firing. Without the
    // second test repeated calls would stack firing cycles.
    if (bulletsLeft < 0 || gunCall || body == nullptr) {
        return;
    }
    const float now = g_Timer.GetTime();
    // The cycle has no length of its own (-1) and runs until StopFire removes it.
    gunCall = g_Game.timedCalls.AddCycleCall1<cRacket, float>(now, kGunPeriod, -1.0f, this,
                                                              &cRacket::FireGunPair, 0.0f);
    leftMuzzle = MakeEmitter(150, 500, 0.2f);
    rightMuzzle = MakeEmitter(150, 500, 0.2f);
    if (cModel* flash = g_Game.resources.FindModel("racket_f.3ds")) {
        const float at[3] = {body->position[0], body->position[1], 0.0f};
        gunModel = CloneModelAt(flash, at);
        gunModel->angleY = 0.0f;
        gunModel->angleZ = GetAngle();
    }
    UpdateAttachments();
}

void cRacket::FireGunPair(float) {
    // An empty gun keeps its cycle but fires nothing; the prize ends only when StopFire finds the
    // count at 0.
    if (bulletsLeft < 1 || model == nullptr) {
        return;
    }
    const float angle = GetAngle();
    const float radians = angle * kDegrees;
    // Offset and velocity turn with the bat. At angle 0 the bullets start 3 to the left and right
    // and 3 above the model's position and fly straight up at 100.
    for (const float side : {-3.0f, 3.0f}) {
        float offset[3] = {side, 3.0f, 0.0f};
        Vec2RotateDeg(offset, angle);
        float v[3] = {0.0f, kBulletSpeed, 0.0f};
        Vec2RotateDeg(v, angle);
        cBullet* bullet = new cBullet(this);
        bullet->rangeFactor = std::cos(radians);
        bullet->sine = std::sin(radians);
        if (!g_Game.AddObject(bullet, -1, 0, SHAPE_CIRCLE, BF_CONSTANT_SPEED,
                              model->position[0] + offset[0], model->position[1] + offset[1], 1.5f,
                              v[0], v[1], v[2], 10.0f, true, nullptr)) {
            // A bullet that could not be added still belongs to this method, so it is deleted
            // here.
            delete bullet;
        }
    }
    // A pair counts as one bullet.
    bulletsLeft -= 1;
    PlayGameSound("sound023");
    ShowAmmo(PK_GUN);
    if (gunModel != nullptr) {
        gunModel->hidden = false;
    }
    g_Game.timedCalls.AddCall0<cRacket>(g_Timer.GetTime() + kFlashTime, this,
                                        &cRacket::HideGunFlash);
}

// May be called after StopFire has released the flash model, hence the null test.
void cRacket::HideGunFlash() {
    if (gunModel != nullptr) {
        gunModel->hidden = true;
    }
}

void cRacket::StopFire() {
    if (!gunCall) {
        return;
    }
    // Cleared before the prize may end: its end action comes back here.
    const TimedCallHandle call = gunCall;
    gunCall = TimedCallHandle();
    g_Game.timedCalls.Remove(call);
    for (cParticle** muzzle : {&leftMuzzle, &rightMuzzle}) {
        if (*muzzle != nullptr) {
            (*muzzle)->Stop();
            *muzzle = nullptr;
        }
    }
    ReleaseModel(gunModel);
    gunModel = nullptr;
    // A gun with bullets left stays armed and can be fired again. An empty one ends its prize: the
    // end action reaches DisarmGun, whose call to StopFire returns at once because gunCall is
    // already clear, and the count becomes -1.
    if (bulletsLeft <= 0) {
        bulletsLeft = 0;
        if (player != nullptr) {
            player->PrizeOff(PK_GUN, true);
        }
    }
}

// Plans one seeker for each robot or boss alive now, spread over about 1.5. With three targets the
// interval is 0.5 and the index runs 2, 1, 0. Without targets the prize ends immediately.
void cRacket::StartSeekers(float now) {
    homingLaunchTime = now;
    const int n = static_cast<int>(
        std::count_if(g_Game.objects.begin(), g_Game.objects.end(), IsRobotOrBoss));
    if (n == 0) {
        homingLaunchTime = -1.0f;
        if (player != nullptr) {
            player->PrizeOff(PK_HOMING, true);
        }
        return;
    }
    homingIndex = n - 1;
    homingInterval = 1.5f / static_cast<float>(n);
    // Set back by one interval, so that the first seeker is due at once instead of after a wait.
    homingLaunchTime = now - homingInterval;
}

// Launches at most one seeker per call and has to be called repeatedly with the current time. A
// launch time of -1 means that no seekers are pending.
void cRacket::LaunchSeeker(float now) {
    if (homingLaunchTime == -1.0f) {
        return;
    }
    if (homingIndex < 0) {
        homingLaunchTime = -1.0f;
        if (player != nullptr) {
            player->PrizeOff(PK_HOMING, true);
        }
        return;
    }
    if (now - homingLaunchTime < homingInterval) {
        return;
    }
    homingLaunchTime = now;
    cGameObject* target = nullptr;
    int count = 0;
    // The target is looked up anew for each launch, because robots may have died since the count
    // was taken. If fewer remain than the index needs, no target is found and that seeker is
    // dropped.
    for (cGameObject* object : g_Game.objects) {
        if (IsRobotOrBoss(object) && count++ == homingIndex) {
            target = object;
            break;
        }
    }
    // Lowered before the checks below, so a missing target cannot hold up the remaining launches.
    homingIndex -= 1;
    if (target == nullptr || model == nullptr) {
        return;
    }
    cParticle* trail = MakeEmitter(150, 1000, 0.1f);
    const float at[3] = {model->position[0], model->position[1] + 2.2f, 0.0f};
    const float v[3] = {0.0f, kSeekerSpeed, 0.0f};
    if (cS300* missile = AddMissile(this, BF_CONSTANT_SPEED, at, v, trail)) {
        missile->target = target;
    }
}

void cRacket::ArmMissiles() {
    // Set before mounting, since MountMissile refuses to work while the count is 0. The count
    // includes the missiles on the bat.
    missilesLeft = num_s300;
    MountMissile(0);
    MountMissile(1);
    nextSide = 0;
}

void cRacket::DisarmMissiles() {
    if (missilesLeft == 0) {
        return;
    }
    // Both slots are emptied first, so nothing keeps a killed missile.
    cS300* mounted[2] = {leftMissile, rightMissile};
    leftMissile = rightMissile = nullptr;
    missilesLeft = 0;
    for (cS300* missile : mounted) {
        if (missile != nullptr && !missile->dead) {
            missile->Kill();
        }
    }
}

void cRacket::MissileMountPoint(int side, float* point) const {
    // Side 0 is the left. With the bat level at (10, 5) its missile sits at (8.5, 4.5), and the
    // offset turns with the bat.
    float offset[3] = {side == 0 ? -1.5f : 1.5f, -0.5f, 0.0f};
    const float angle = GetAngle();
    if (angle != 0.0f) {
        Vec2RotateDeg(offset, angle);
    }
    const float x = body != nullptr ? body->position[0] : 0.0f;
    const float y = body != nullptr ? body->position[1] : 0.0f;
    point[0] = x + offset[0];
    point[1] = y + offset[1];
    point[2] = 3.0f;
}

void cRacket::MountMissile(int side) {
    cS300*& slot = side == 0 ? leftMissile : rightMissile;
    // A delayed refill can arrive after the prize has ended or when the side is already filled. In
    // both cases it must do nothing.
    if (missilesLeft == 0 || (slot != nullptr && !slot->dead)) {
        return;
    }
    float at[3];
    MissileMountPoint(side, at);
    const float still[3] = {0.0f, 0.0f, 0.0f};
    // Immovable while mounted; FireMountedMissile clears the flag when the missile is let go.
    slot = AddMissile(this, BF_IMMOVABLE | BF_CONSTANT_SPEED, at, still, nullptr);
    if (slot != nullptr && slot->model != nullptr) {
        slot->model->angleZ = GetAngle();
        slot->PlaceTrailAtRest();
    }
}

// Mounted missiles have no speed of their own, so body, model and trail are carried along with the
// bat here.
void cRacket::UpdateMountedMissiles() {
    for (int side = 0; side < 2; ++side) {
        cS300* missile = side == 0 ? leftMissile : rightMissile;
        if (missile == nullptr || missile->dead || missile->body == nullptr) {
            continue;
        }
        float at[3];
        MissileMountPoint(side, at);
        SetBodyPosition(missile->body, at);
        if (missile->model != nullptr) {
            SetModelPosition(missile->model, at);
            if (model != nullptr) {
                missile->model->angleY = model->angleY;
                missile->model->angleZ = model->angleZ;
            }
        }
        missile->PlaceTrailAtRest();
    }
}

void cRacket::FireMountedMissile() {
    if (missilesLeft == 0) {
        return;
    }
    const int side = nextSide;
    cS300*& slot = side == 0 ? leftMissile : rightMissile;
    cS300* missile = slot;
    // An empty side waiting for its refill fires nothing.
    if (missile == nullptr || missile->dead || missile->body == nullptr || !IsListed(missile)) {
        return;
    }
    // Emptied before the launch, otherwise UpdateMountedMissiles would keep pulling the flying
    // missile back to the bat.
    slot = nullptr;
    missile->body->flags &= ~static_cast<unsigned>(BF_IMMOVABLE);
    float v[3] = {0.0f, kMissileSpeed, 0.0f};
    Vec2RotateDeg(v, GetAngle());
    Vec3Copy(missile->body->velocity, v);
    if (missile->model != nullptr) {
        missile->model->attachedEffect = MakeEmitter(300, 1500, 0.2f);
    }
    PlayGameSound("sound029");
    missilesLeft -= 1;
    if (missilesLeft == 0) {
        if (player != nullptr) {
            player->PrizeOff(PK_ROCKET, true);
        }
        return;
    }
    // The count still includes the missile on the other side, so a refill needs at least 2.
    // Starting from 4: the first shot leaves 3 and refills, the second leaves 2 and refills, the
    // third leaves 1, which is already mounted, and the fourth ends the prize.
    if (missilesLeft >= 2) {
        g_Game.timedCalls.AddCall1<cRacket, int>(g_Timer.GetTime() + kRemountTime, this,
                                                 &cRacket::MountMissile, side);
    }
    // Sides change only after a real launch. If this side is still empty, later calls wait for it
    // and do not take the other one.
    nextSide = 1 - side;
    ShowAmmo(PK_ROCKET);
}

// Sends eight missiles in a ring from a fixed point, 45 degrees apart, whatever the bat's
// position. It leaves the missile count and the mounted missiles alone.
void cRacket::Drumfire() {
    const float from[3] = {0.0f, -10.0f, 0.0f};
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) / 8.0f * 360.0f;
        cParticle* trail = MakeEmitter(300, 1500, 0.2f);
        float v[3] = {0.0f, kMissileSpeed, 0.0f};
        Vec2RotateDeg(v, angle);
        cS300* missile = AddMissile(this, BF_CONSTANT_SPEED, from, v, trail);
        if (missile == nullptr) {
            continue;
        }
        if (missile->model != nullptr) {
            missile->model->angleZ = angle;
        }
        missile->body->shape.type = SHAPE_CIRCLE;
        missile->body->shape.size[0] = 1.5f;
    }
}

void cRacket::FireCannon() {
    if (cannonShotsLeft == 0 || body == nullptr) {
        return;
    }
    cShot* shot = new cShot(this);
    // The shot is moved along its arc, not by the simulator, and must not
    // touch anything on the way: a moving body would deflect the balls.
    if (!g_Game.AddObject(shot, 0, 0, SHAPE_CIRCLE, BF_NO_COLLISION, body->position[0],
                          body->position[1], body->position[2], 0.0f, 0.0f, 0.0f, 10.0f, true,
                          nullptr)) {
        delete shot;
        return;
    }
    // Set 1 is the second animation set, so the model must have at least two.
    if (shot->model != nullptr && shot->model->animSetCount >= 2) {
        shot->model->animSets[1].Start(1);
    }
    shot->Init();
    SetFirstMeshMaterial(shot->model, "fred");
    PlayGameSound("sound131");
    // Counted only once the shot is in the game; a shot that could not be added costs nothing.
    cannonShotsLeft -= 1;
    if (cannonShotsLeft == 0) {
        if (player != nullptr) {
            player->PrizeOff(PK_MORTAR, true);
        }
        return;
    }
    ShowAmmo(PK_MORTAR);
}

void cRacket::StartFlamer() {
    if (flameThrower != nullptr) {
        // A second catch refills the running flame thrower and does not create another.
        flameThrower->volume = flamer_volume;
        return;
    }
    if (body == nullptr || player == nullptr) {
        return;
    }
    cFlamer* flamer = new cFlamer(player->id);
    if (!g_Game.AddObject(flamer, -1, 0, SHAPE_CIRCLE, 0, body->position[0], body->position[1],
                          body->position[2], 0.0f, 0.0f, 0.0f, 100.0f, false, nullptr)) {
        delete flamer;
        return;
    }
    flameThrower = flamer;
}

void cRacket::StopFlamer() {
    cFlamer* flamer = flameThrower;
    if (flamer == nullptr) {
        return;
    }
    // Forgotten first: stopping an empty flame thrower ends its prize, whose
    // end action comes back here.
    flameThrower = nullptr;
    flamer->Stop();
    flamer->Kill();
}

// Reads the dead flag through the stored pointers, so it must run while dead objects still exist.
// Afterwards MountMissile and StartFlamer find the places free.
void cRacket::ForgetDeadObjects() {
    if (leftMissile != nullptr && leftMissile->dead) {
        leftMissile = nullptr;
    }
    if (rightMissile != nullptr && rightMissile->dead) {
        rightMissile = nullptr;
    }
    if (flameThrower != nullptr && flameThrower->dead) {
        flameThrower = nullptr;
    }
}
