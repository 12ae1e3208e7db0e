/*
 * Decides what a brick does when it is hit, destroyed or animated. Collide sorts the hitters:
 * ordinary balls and bullets go to TakeHit, explosive balls hand the brick to OnBrickHit of the
 * game, and rockets and bombs strike bricks and monsters within a radius. TakeHit acts on type,
 * the current behaviour, which changes as a brick wears down or switches; brickKind is not changed
 * here and steers textures and level counting. Destruction goes through Kill, which lowers
 * BricksLeft, releases what the brick held and may end the level. lastPlayer and lastHitVelocity
 * must be set before Kill, since it uses them for the ball, bomb or prize it lets out.
 */
#include "game/objects/Brick.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/Timer.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/objects/Ball.h"
#include "game/objects/Bomb.h"
#include "game/objects/Bullet.h"
#include "game/objects/Monster.h"
#include "game/objects/Prize.h"
#include "game/objects/Racket.h"
#include "game/objects/S300.h"
#include "game/physics/PhisicObject.h"
#include "platform/Random.h"
#include "render/Debris.h"
#include "render/Effect.h"
#include "render/Explosion.h"
#include "render/Model.h"

// Counts just the bricks that CountsTowardLevelEnd accepts. Kill lowers it, and on a level without
// a boss reaching 0 wins.
int BricksLeft = 0;

namespace {

cUser* PlayerOf(const cRacket* bat) {
    return bat != nullptr ? bat->player : nullptr;
}

// Returns 0 when no player is behind the hit; Kill takes that as nobody to give a ball or bomb to.
int PlayerIdOf(const cGameObject* hitter) {
    const cUser* player = PlayerOf(GetHitterBat(hitter));
    return player != nullptr ? player->id : 0;
}

void AddScoreTo(cUser* player, int points) {
    if (player != nullptr) {
        player->AddScore(points);
    }
}

// -1 stands for no material, returned when the model has no mesh or no group to read it from.
int FirstMeshMaterial(const cModel* model) {
    if (model == nullptr || model->meshCount < 1 || model->meshes == nullptr ||
        model->meshes[0].groupCount < 1 || model->meshes[0].groups == nullptr) {
        return -1;
    }
    return model->meshes[0].groups[0].material;
}

// Brings only large angles down: 725 becomes 5, while 360 itself and negative angles pass
// unchanged.
float WrapAngle(float angle) {
    while (angle > 360.0f) {
        angle -= 360.0f;
    }
    return angle;
}

// Puts an orbiting overlay at the body's position + (0, 1, 0) turned by the angle.
void PlaceOrbit(cModel* overlay, const float* centre, float degrees) {
    if (overlay == nullptr) {
        return;
    }
    // The orbit has radius 1: 0 degrees is just above the centre, 180 just below it.
    float offset[3] = {0.0f, 1.0f, 0.0f};
    Vec2RotateDeg(offset, degrees);
    const float position[3] = {centre[0] + offset[0], centre[1] + offset[1], centre[2] + offset[2]};
    SetModelPosition(overlay, position);
}

} // namespace

// The kinds left out are those a plain hit does not destroy; counting them could leave a level
// that cannot be won with balls. Whatever raises BricksLeft has to use the same test as Kill, or
// the count will not reach 0 at the right time.
bool CountsTowardLevelEnd(int brickKind) {
    return brickKind != BK_SOLID && brickKind != BK_BALL_SOURCE && brickKind != BK_SPINNING;
}

cRacket* GetBatOfPlayer(int player) {
    if (player == 1) {
        return g_Game.bats[0];
    }
    if (player == 2) {
        return g_Game.bats[1];
    }
    return nullptr;
}

cRacket* GetHitterBat(const cGameObject* hitter) {
    if (hitter == nullptr) {
        return nullptr;
    }
    switch (hitter->kind) {
    case OK_BALL:
        return static_cast<const cBall*>(hitter)->ownerBat;
    case OK_BULLET:
        return static_cast<const cBullet*>(hitter)->ownerBat;
    case OK_S300:
        return static_cast<const cS300*>(hitter)->ownerBat;
    case OK_BOMB: {
        // A bomb's owner can be null or some other kind of object, so the kind is checked before
        // the cast.
        cGameObject* owner = static_cast<const cBomb*>(hitter)->owner;
        return owner != nullptr && owner->kind == OK_RACKET ? static_cast<cRacket*>(owner)
                                                            : nullptr;
    }
    default:
        return nullptr;
    }
}

cBrick::cBrick() {
    kind = OK_BRICK;
    active = false;
}

cBrick::~cBrick() = default;

void cBrick::Collide(cGameObject* other) {
    if (other == nullptr) {
        return;
    }
    const float now = g_Timer.GetTime();
    cBall* ball = other->kind == OK_BALL ? static_cast<cBall*>(other) : nullptr;
    if (ball != nullptr && ball->explosive) {
        // An explosive ball bypasses TakeHit, so the player and velocity that its destroy step
        // would record are stored here, ahead of OnBrickHit.
        debris = false;
        lastPlayer = PlayerIdOf(ball);
        if (ball->body != nullptr) {
            Vec3Scale(lastHitVelocity, ball->body->velocity, 1.0f);
        }
        g_Game.OnBrickHit(lastPlayer, this, now);
        return;
    }
    if (ball != nullptr) {
        if (ball->shielded) {
            // Set before TakeHit, which may already kill the brick and spawn its debris.
            debris = false;
        }
        TakeHit(ball);
    } else if (other->kind == OK_BULLET) {
        TakeHit(other);
    } else if ((other->kind == OK_S300 || other->kind == OK_BOMB) && other->body != nullptr) {
        // The blast centre is copied once, so the loop below no longer depends on the hitter's
        // body.
        const float at[3] = {other->body->position[0], other->body->position[1],
                             other->body->position[2]};
        CreateExplosion(0, at, 8.0f);
        const float radius = other->kind == OK_BOMB ? 5.5f : s300_radius_destroy;
        cUser* player = PlayerOf(GetHitterBat(other));
        for (cGameObject* o : g_Game.objects) {
            if (o->dead || o == other || o->body == nullptr) {
                continue;
            }
            const float dx = o->body->position[0] - at[0];
            const float dy = o->body->position[1] - at[1];
            // Measured between centres in the plane, ignoring depth: a brick 3 across and 4 up is
            // 5 away, inside a bomb's 5.5. One at exactly the radius is spared.
            if (std::sqrt(dx * dx + dy * dy) >= radius) {
                continue;
            }
            if (o->kind == OK_BRICK) {
                cBrick* brick = static_cast<cBrick*>(o);
                brick->debris = false;
                // TakeHit comes first because it gives the points and records the player. A
                // locked, solid or multi-hit brick survives it, and Kill then finishes it off, so
                // a blast destroys any brick in reach.
                brick->TakeHit(other);
                if (!brick->dead) {
                    brick->Kill();
                }
            } else if (o->kind == OK_MONSTER0 || o->kind == OK_MONSTER1 || o->kind == OK_MONSTER2) {
                AddScoreTo(player, static_cast<cMonster*>(o)->score);
                o->Kill();
            }
        }
        // The brick that was struck can have its centre outside the radius, and then the loop has
        // passed it over.
        if (!dead) {
            debris = false;
            TakeHit(other);
            if (!dead) {
                Kill();
            }
        }
    }

    // Done last, since the hits above still read the hitter's kind, body and owner. A rocket is
    // used up here only if it has a target.
    if (other->kind == OK_BULLET ||
        (other->kind == OK_S300 && static_cast<cS300*>(other)->target != nullptr)) {
        if (!other->dead) {
            other->Kill();
        }
    } else if (ball != nullptr && ball->shielded) {
        // A shielded ball breaks whatever it touches, even a brick that TakeHit left standing.
        if (!dead) {
            Kill();
        }
        if (ball->body != nullptr) {
            CreateExplosion(1, ball->body->position, 4.5f);
        }
    }
}

void cBrick::TakeHit(cGameObject* hitter) {
    // A lock takes the hit in place of the brick: no points, no wear, until RemoveLock has taken
    // it away.
    if (lockModel != nullptr) {
        PlayGameSound("sound014");
        return;
    }
    cRacket* bat = GetHitterBat(hitter);
    cUser* player = PlayerOf(bat);
    // Records who hit and how fast before calling Kill, which reads both. The velocity is copied
    // by scaling with 1.
    const auto destroy = [&]() {
        if (hitter != nullptr && (hitter->kind == OK_BALL || hitter->kind == OK_BULLET ||
                                  hitter->kind == OK_S300 || hitter->kind == OK_BOMB)) {
            lastPlayer = player != nullptr ? player->id : 0;
        }
        if (hitter != nullptr && hitter->body != nullptr) {
            Vec3Scale(lastHitVelocity, hitter->body->velocity, 1.0f);
        }
        Kill();
    };
    switch (type) {
    case BT_SIMPLE:
    case BT_BOMB:
    case BT_MYSTERY:
        AddScoreTo(player, scoreValue);
        destroy();
        break;
    case BT_DOUBLE:
    case BT_TRIPLE:
        PlayGameSound("sound013");
        // Relies on the simple, double and triple types being consecutive: a triple brick becomes
        // double, then simple, and the third hit destroys it. Each of the three hits pays
        // scoreValue.
        type -= 1;
        UpdateTexture();
        AddScoreTo(player, scoreValue);
        // Keeps the two most recently damaged bricks, dropping the oldest. A triple brick hit
        // twice in a row fills both places.
        if (g_Game.damagedBricks.size() >= 2) {
            g_Game.damagedBricks.pop_front();
        }
        g_Game.damagedBricks.push_back(this);
        break;
    case BT_EXPLOSIVE:
        // The brick is not killed here; the game's OnBrickHit is told who hit it and when.
        g_Game.OnBrickHit(player != nullptr ? player->id : 0, this, g_Timer.GetTime());
        break;
    case BT_TOP_ONLY: {
        // The top face in the brick's own frame: the contact normal comes in
        // field coordinates and is turned back by the brick's angle.
        float normal[3] = {0.0f, 0.0f, 0.0f};
        if (hitter != nullptr && hitter->body != nullptr) {
            Vec3Scale(normal, hitter->body->hitNormal, 1.0f);
        }
        if (model != nullptr) {
            Vec2RotateDeg(normal, -model->angleZ);
        }
        // 0.8 is the cosine of about 37 degrees, so a hit counts when its normal is within that
        // angle of the brick's own up. A hitter without a body leaves a zero normal and does not
        // count.
        if (normal[1] >= 0.8f) {
            AddScoreTo(player, scoreValue);
            destroy();
        } else {
            PlayGameSound("sound014");
        }
        break;
    }
    case BT_BALL:
        destroy();
        break;
    case BT_BALL_SOURCE: {
        PlayGameSound("sound010");
        if (body == nullptr) {
            break;
        }
        // Straight up is the fallback when the hitter has no body to take a direction from.
        float v[3] = {0.0f, 1.0f, 0.0f};
        if (hitter != nullptr && hitter->body != nullptr) {
            Vec3Scale(v, hitter->body->velocity, 1.0f);
        }
        // Turns the new ball by up to 30 degrees either way from the hitter's course: a draw of
        // three quarters gives 45 - 30 = 15.
        const float turn = static_cast<float>(GameRand()) / 32767.0f * 60.0f - 30.0f;
        Vec2RotateDeg(v, turn);
        Vec3Normalize(v);
        Vec3ScaleInPlace(v, start_vel[g_Game.difficulty]);
        cBall* ball = CreateBall(GetBatOfPlayer(PlayerIdOf(hitter)), body->position, v);
        if (ball != nullptr) {
            // The ball starts at the brick's own centre, so the brick is entered as the partner it
            // last met.
            ball->body->prevPartner = body;
        }
        break;
    }
    case BT_SOLID:
    case BT_SPINNING:
        PlayGameSound("sound014");
        break;
    default:
        break;
    }
}

void cBrick::Kill() {
    // Lets callers kill twice without harm: the count drops and the prize falls once.
    if (dead) {
        return;
    }
    const float now = g_Timer.GetTime();
    ReleaseOverlays();
    if (lockModel != nullptr) {
        RemoveLock();
    }
    if (CountsTowardLevelEnd(brickKind)) {
        BricksLeft -= 1;
    }

    float position[3] = {0.0f, 0.0f, 0.0f};
    if (body != nullptr) {
        Vec3Scale(position, body->position, 1.0f);
    }

    float px = 0.0f;
    float py = 0.0f;
    GetFieldPosition(px, py);
    // Remembers only bricks from the middle of the field, between 20 and 80 percent both ways, and
    // just the latest two.
    if (body != nullptr && px > 20.0f && px < 80.0f && py > 20.0f && py < 80.0f) {
        if (g_Game.destroyedBrickSpots.size() >= 2) {
            g_Game.destroyedBrickSpots.pop_front();
        }
        LevelObjectRecord spot;
        spot.x = position[0];
        spot.y = position[1];
        spot.angle = model != nullptr ? model->angleZ : 0.0f;
        spot.shape = body->shape.type;
        // Whatever the brick was, the spot is stored as a simple one without a prize, keeping
        // place, angle, shape and texture.
        spot.kind = BK_SIMPLE;
        spot.prize = -1;
        spot.lock = -1;
        spot.texture = textureNumber;
        g_Game.destroyedBrickSpots.push_back(spot);
    }

    switch (type) {
    case BT_SIMPLE:
    case BT_DOUBLE:
    case BT_TRIPLE:
    case BT_TOP_ONLY:
    case BT_MYSTERY:
        PlayGameSound("sound010");
        break;
    case BT_BOMB:
        // With no player behind the kill there is no bat to own the bomb, so none falls.
        if (lastPlayer > 0) {
            CreateBomb(GetBatOfPlayer(lastPlayer), position[0], position[1], position[2]);
        }
        PlayGameSound("sound010");
        break;
    case BT_BALL:
        if (lastPlayer > 0) {
            PlayGameSound("sound010");
            float d[3] = {lastHitVelocity[0], lastHitVelocity[1], lastHitVelocity[2]};
            const float speed = start_vel[g_Game.difficulty];
            // A zero vector has no direction to normalize, so the ball then leaves straight up.
            // Otherwise it follows the last hit at the start speed of the difficulty.
            if (Vec3Length(d) == 0.0f) {
                d[0] = 0.0f;
                d[1] = speed;
                d[2] = 0.0f;
            } else {
                Vec3Normalize(d);
                Vec3ScaleInPlace(d, speed);
            }
            CreateBall(GetBatOfPlayer(lastPlayer), position, d);
        }
        break;
    default:
        break;
    }

    // Blasts, shielded and explosive balls clear this flag beforehand, so their bricks vanish
    // without fragments.
    if (debris) {
        if (type == BT_EXPLOSIVE || type == BT_TOP_ONLY) {
            CreateExplosion(3, position, 8.0f);
        } else if (model != nullptr) {
            const float angles[3] = {0.0f, model->angleY, model->angleZ};
            const int debrisKind =
                (type == BT_BOMB || type == BT_BALL || type == BT_MYSTERY || type == BT_BALL_SOURCE)
                    ? 6
                    : (body != nullptr ? body->shape.type : 0);
            SpawnRandomDebris(debrisKind, angles, model->position, FirstMeshMaterial(model));
        }
    }

    // A key does not fall: it takes effect at once for the first bat's player, whoever broke the
    // brick. Other prizes drift off with a third of the hit's velocity, (9, -12) becoming (3, -4).
    if (prize == PK_KEY) {
        if (g_Game.bats[0] != nullptr && g_Game.bats[0]->player != nullptr) {
            g_Game.ApplyPrize(PK_KEY, g_Game.bats[0]->player);
        }
    } else if (prize >= 0) {
        cPrize::Spawn(position[0], position[1], prize, lastHitVelocity[0] / 3.0f,
                      lastHitVelocity[1] / 3.0f, 0.0f);
    }

    // Comes after everything that reads the body and the model.
    cGameObject::Kill();
    lastPlayer = 0;

    // On a boss level the boss decides the end, not the bricks.
    if (g_Game.bossInitLife != 0) {
        return;
    }
    if (BricksLeft <= 0) {
        g_Game.EndLevel(true);
    } else if (CountsTowardLevelEnd(brickKind) && BricksLeft <= min_count_end &&
               !g_Game.nextLevelPrizeOn) {
        g_Game.timedCalls.AddCycleCall0<cGame>(now, next_level_prize_delta, -1.0f, &g_Game,
                                               &cGame::DropNextLevelPrize);
        // Without this flag each further brick below the limit would start another repeating call.
        g_Game.nextLevelPrizeOn = true;
    }
}

void cBrick::Update(float now) {
    if (brickKind == BK_CHAMELEON) {
        if (now > nextSwitch) {
            // Alternates between breakable and solid every delta_hameleon, so the moment of the
            // hit decides whether it counts.
            type = type == BT_SIMPLE ? BT_SOLID : BT_SIMPLE;
            UpdateTexture();
            nextSwitch = now + delta_hameleon;
        }
        return;
    }
    // A negative time means no update yet: the first call just notes the time, so the first step
    // is not a huge jump.
    if (lastUpdate < 0.0f) {
        lastUpdate = now;
        return;
    }
    const float dt = now - lastUpdate;
    if (brickKind == BK_EXPLOSIVE) {
        if (model != nullptr) {
            model->angleZ = WrapAngle(model->angleZ + obj_speed_rot * dt);
        }
    } else {
        for (cModel* overlay : overlays) {
            if (overlay != nullptr) {
                overlay->angleY = WrapAngle(overlay->angleY + obj_speed_rot * dt);
            }
        }
        if (type == BT_BALL_SOURCE && overlays[0] != nullptr && body != nullptr) {
            // The spin of the first overlay drives the orbit of all three: at angleY 40 they stand
            // at 60, 180 and 300 degrees.
            const float a = 1.5f * overlays[0]->angleY;
            for (int i = 0; i < 3; ++i) {
                PlaceOrbit(overlays[i], body->position, a + 120.0f * static_cast<float>(i));
            }
        }
    }
    if ((spinning || brickKind == BK_SPINNING) && model != nullptr) {
        model->angleZ = WrapAngle(model->angleZ + brick_rot * dt);
    }
    lastUpdate = now;
}

void cBrick::SetTexture(int number) {
    textureNumber = number;
    if (number < 0) {
        return;
    }
    char name[32];
    if (type == BT_EXPLOSIVE) {
        // The names end in 0, the undamaged stage: number 3 gives "box030", 12 gives "box120".
        // UpdateTexture later swaps that last digit.
        std::snprintf(name, sizeof name, "box300");
    } else if (number <= 9) {
        std::snprintf(name, sizeof name, "box0%i0", number);
    } else {
        std::snprintf(name, sizeof name, "box%i0", number);
    }
    textureName = name;
    SetFirstMeshMaterial(model, textureName);
}

void cBrick::UpdateTexture() {
    // Only these kinds change their look, and a name of five characters or fewer has no stage
    // digit to replace.
    if ((brickKind != BK_DOUBLE && brickKind != BK_TRIPLE && brickKind != BK_CHAMELEON) ||
        textureName.size() <= 5) {
        return;
    }
    const char* suffix = nullptr;
    if (brickKind == BK_DOUBLE) {
        suffix = type == BT_DOUBLE ? "0" : type == BT_SIMPLE ? "1" : nullptr;
    } else if (brickKind == BK_TRIPLE) {
        suffix = type == BT_TRIPLE   ? "0"
                 : type == BT_DOUBLE ? "1"
                 : type == BT_SIMPLE ? "2"
                                     : nullptr;
    } else {
        suffix = type == BT_SIMPLE ? "0" : type == BT_SOLID ? "3" : nullptr;
    }
    if (suffix == nullptr) {
        return;
    }
    // A worn brick keeps its first five characters, so a triple one goes from "box120" to "box121"
    // and "box122". A chameleon ignores its own number and switches between "box000" and "box030".
    textureName = brickKind == BK_CHAMELEON ? std::string("box0") + suffix + "0"
                                            : textureName.substr(0, 5) + suffix;
    SetFirstMeshMaterial(model, textureName);
}

void cBrick::GetFieldPosition(float& px, float& py) const {
    const float x = body != nullptr ? body->position[0] : 0.0f;
    const float y = body != nullptr ? body->position[1] : 0.0f;
    // Gives percent of the field, with x measured from the middle and y from -27. In a field 80
    // wide, x = 0 is 40 / 0.8 = 50.
    px = (x + g_Game.fieldWidth / 2.0f) / (g_Game.fieldWidth * 0.01f);
    py = (y + 27.0f) / (g_Game.fieldHeight * 0.01f);
}

void cBrick::CreateBody() {
    // An explosive brick turns as a whole and gets no overlay.
    if (type == BT_EXPLOSIVE) {
        if (model != nullptr) {
            model->rotate = true;
        }
        active = true;
        return;
    }
    int overlayModel = -1;
    int instances = 1;
    switch (type) {
    case BT_BOMB:
        overlayModel = 16;
        break;
    case BT_BALL:
        overlayModel = 0;
        break;
    case BT_MYSTERY:
        overlayModel = 21;
        break;
    case BT_BALL_SOURCE:
        overlayModel = 0;
        instances = 3;
        break;
    default:
        // The key is shown only on types that have no overlay of their own.
        if (prize == PK_KEY) {
            overlayModel = 22;
        }
        break;
    }
    const cModel* resource = overlayModel >= 0 ? g_Game.GetModel(overlayModel) : nullptr;
    // Bricks without an overlay leave here with active as it was.
    if (resource == nullptr || body == nullptr) {
        return;
    }
    for (int i = 0; i < instances; ++i) {
        overlays[i] = CloneModelAt(resource, body->position);
        if (type == BT_BALL_SOURCE) {
            PlaceOrbit(overlays[i], body->position, 120.0f * static_cast<float>(i));
        }
        if ((type == BT_BALL || type == BT_BALL_SOURCE) && overlays[i]->animSetCount > 0) {
            overlays[i]->animSets[0].Start(ANIM_ONCE_FORWARD);
        }
    }
    active = true;
}

void cBrick::SetLockModel() {
    // The lock model is itself the locked state that TakeHit checks, so a shape without a lock
    // file stays unlocked.
    if (lockModel != nullptr || body == nullptr) {
        return;
    }
    const char* file = nullptr;
    switch (body->shape.type) {
    case SHAPE_CIRCLE:
        file = "cylinder_lock.3ds";
        break;
    case SHAPE_BOX:
        file = "box_lock.3ds";
        break;
    case SHAPE_TRIANGLE:
        file = "pyramid_lock.3ds";
        break;
    case SHAPE_ROUNDED:
        file = "half_cylinder_lock.3ds";
        break;
    default:
        return;
    }
    lockModel = CloneModelAt(g_Game.resources.FindModel(file), body->position);
    if (lockModel != nullptr && model != nullptr) {
        lockModel->angleY = model->angleY;
        lockModel->angleZ = model->angleZ;
    }
}

void cBrick::RemoveLock() {
    if (lockModel == nullptr) {
        return;
    }
    // Shown before the release, as it reads the lock's position.
    CreateExplosion(1, lockModel->position, 8.0f);
    ReleaseModel(lockModel);
    lockModel = nullptr;
}

void cBrick::ReleaseOverlays() {
    // Taken by reference so that the null lands in the array; a second call then finds no old
    // pointers.
    for (cModel*& overlay : overlays) {
        ReleaseModel(overlay);
        overlay = nullptr;
    }
}
