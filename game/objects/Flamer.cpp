/*
 * Runs one player's flame thrower, from the visible flame down to the bullets that do its work. A
 * non-null flame means it is burning: Start creates the particle effect, a cyclic timed call to
 * EmitFlame and the looping sound, and Stop takes the three down again. Update drains the volume
 * while the flame exists and calls Stop when nothing is left, which also ends the player's prize.
 * SetPosition and Aim keep body and flame in step with the bat.
 */
#include "game/objects/Flamer.h"

#include <cmath>
#include <cstdio>

#include "app/Timer.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/control/User.h"
#include "game/objects/Brick.h"
#include "game/objects/Bullet.h"
#include "game/objects/Prize.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"
#include "render/EffectTextures.h"
#include "render/Model.h"
#include "render/Particle.h"
#include "ui/screens/Panel.h"
#include "ui/widgets/Label.h"

namespace {

// The volume is not touched during the first half second of a burn.
constexpr float kGrace = 0.5f;

// Start pairs this minimum with a range of 4 on each axis, so at angle 0 the sideways parts run
// from -2 to 2, centred on the barrel.
void FlameVelocity(float angle, float* v) {
    v[0] = -2.0f;
    v[1] = flamer_length;
    v[2] = -2.0f;
    Vec2RotateDeg(v, angle);
}

} // namespace

cFlamer::cFlamer(int playerId) : volume(flamer_volume), player(playerId) {
    // Updated by the level events: the burn uses up the volume there.
    active = true;
    kind = OK_FLAMER;
}

void cFlamer::Start() {
    // A repeated call while burning must not reset burnStart, or the drain in Update would begin
    // again with its free half second.
    if (flame != nullptr) {
        return;
    }
    const float now = g_Timer.GetTime();
    burnStart = now;
    cRacket* bat = GetBatOfPlayer(player);
    flame = new cParticle;
    flame->Create(300);
    CopyEffectTexture(flame->texture, g_FlameTexture);
    flame->life = 1000;
    const float scale[3] = {0.8f, 1.0f, 1.0f};
    flame->SetScale(scale);
    // Has to follow the creation of the flame, because Aim does nothing without one.
    Aim(bat != nullptr ? bat->GetAngle() : 0.0f);
    for (float& range : flame->velocityRange) {
        range = 4.0f;
    }
    flame->startColor[0] = 1.0f;
    flame->startColor[1] = 0.8f;
    flame->startColor[2] = 0.3f;
    flame->colorChange[1] = -0.8f;
    flame->colorChange[2] = -0.3f;
    flame->sizeGrowth = 1.5f;
    if (body != nullptr) {
        flame->SetPosition(body->position);
    }
    g_Game.engine.AddEffect(flame);
    // The first bullet is due at once, and the handle is kept so that Stop can remove the call.
    if (!emitCall) {
        emitCall = g_Game.timedCalls.AddCycleCall0<cFlamer>(now, flamer_bullets_delta_time, -1.0f,
                                                            this, &cFlamer::EmitFlame);
    }
    g_Game.sound.PlaySound("sound024", true);
}

void cFlamer::Stop() {
    // Everything is cleared before the prize is ended: ending it stops and
    // kills this flame thrower again, which must then find nothing to do.
    if (flame != nullptr) {
        flame->Stop();
        flame = nullptr;
        g_Game.sound.StopSound("sound024");
    }
    burnStart = -1.0f;
    const TimedCallHandle call = emitCall;
    emitCall = TimedCallHandle();
    g_Game.timedCalls.Remove(call);
    // Letting go of fire with volume left keeps the prize, and the next Start goes on with what
    // remains.
    if (volume <= 0.0f) {
        if (cRacket* bat = GetBatOfPlayer(player)) {
            if (bat->player != nullptr) {
                bat->player->PrizeOff(PK_FLAME, true);
            }
        }
    }
}

void cFlamer::Kill() {
    if (dead) {
        return;
    }
    if (flame != nullptr) {
        flame->Stop();
        flame = nullptr;
        // A burning flame thrower must not leave its loop playing.
        g_Game.sound.StopSound("sound024");
    }
    // emitCall needs no removal here, since the base class drops the timed calls of a killed
    // object.
    cGameObject::Kill();
}

void cFlamer::EmitFlame() {
    cRacket* bat = GetBatOfPlayer(player);
    if (bat == nullptr || bat->body == nullptr) {
        return;
    }
    const float angle = bat->GetAngle();
    // Degrees to radians: 30 degrees gives a rangeFactor of about 0.866 and a sine of 0.5.
    const float radians = angle * 0.017453292f;
    cBullet* bullet = new cBullet(bat);
    bullet->active = true;
    bullet->rangeFactor = std::cos(radians);
    bullet->sine = std::sin(radians);
    float v[3] = {0.0f, flamer_length, 0.0f};
    Vec2RotateDeg(v, angle);
    // When the game does not take the bullet, it still belongs to this method and is deleted here.
    if (!g_Game.AddObject(bullet, -1, 0, SHAPE_CIRCLE, BF_CONSTANT_SPEED | BF_NO_BULLET_DRAW,
                          bat->body->position[0], bat->body->position[1], 0.0f, v[0], v[1], v[2],
                          10.0f, true, nullptr)) {
        delete bullet;
    }
}

void cFlamer::Update(float now) {
    if (flame == nullptr) {
        return;
    }
    // Counted from the latest Start, so each new burn has its own half second without drain.
    const float d = now - burnStart;
    if (d < kGrace) {
        return;
    }
    // The burn start stays put: the longer the flame burns, the faster it
    // uses up the volume.
    volume -= d * flamer_volume_dec_speed;
    cPanel* panel = g_Game.gui.panel;
    cLabel* icon = panel != nullptr ? panel->FindPrizeIcon(PK_FLAME, player) : nullptr;
    if (volume <= 0.0f) {
        // Stop reads the volume to decide whether the prize ends, so the subtraction has to come
        // first.
        Stop();
        if (icon != nullptr) {
            icon->text.clear();
        }
    } else if (icon != nullptr) {
        char text[16];
        // The cast cuts off the fraction: with 0.7 left the icon shows 0 while the flame still
        // burns.
        std::snprintf(text, sizeof text, "%i", static_cast<int>(volume));
        icon->text = text;
    }
}

// The body follows the bat even when nothing burns, which lets Start place a new flame at the
// body.
void cFlamer::SetPosition(const float* position) {
    if (body != nullptr) {
        SetBodyPosition(body, position);
    }
    if (flame != nullptr) {
        flame->SetPosition(position);
    }
}

// An angle given while nothing burns is not stored; Start asks the bat for its angle instead.
void cFlamer::Aim(float angle) {
    if (flame == nullptr) {
        return;
    }
    FlameVelocity(angle, flame->velocityMin);
}
