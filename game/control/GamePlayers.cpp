// Players' side of the rules: prizes reaching a bat, floating prize text,
// lost balls, the bat exchange, the reflector floor and the field bounds.
#include "app/Timer.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/control/GuiCalls.h"
#include "game/objects/Ball.h"
#include "game/objects/Brick.h"
#include "game/objects/Prize.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"
#include "render/Effect.h"
#include "render/Explosion.h"
#include "render/Model.h"
#include "render/Particle.h"
#include "render/Shield.h"
#include "ui/screens/Panel.h"

namespace {

// Height of the reflector plane, used both as the wall's offset and as the base for placing the
// shield effect.
constexpr float kReflectorY = -41.5f;

// Has a meaning only while exchangeStart is not -1; the two are set and cleared together.
int exchangeDirection = 0; // 0 none, 1 the first bat moves back, 2 the second

// Moves body, model and held balls together, so the three never drift apart. The bat must have a
// body.
void PlaceBatY(cRacket* bat, float y) {
    bat->body->position[1] = y;
    if (bat->model != nullptr) {
        SetModelPosition(bat->model, bat->body->position);
    }
    bat->PlaceHeldBalls();
}

} // namespace

// PK_NEXT ends the level without needing a bat. Other kinds go to the player's bat, which answers
// with the kind it really applied, or a negative number if none took effect.
void cGame::ApplyPrize(int kind, cUser* player) {
    if (player == nullptr)
        return;
    if (kind == PK_NEXT) {
        DestroyAllBricks();
        phase = GP_LEVEL_WON;
        int& reached = reachedLevel[mainLevelSet ? 0 : 1];
        // Raised only, so replaying an early level keeps the progress. Since level counts from 0,
        // winning level 0 lifts the value to at least 2.
        if (reached < level + 2)
            reached = level + 2;
        return;
    }
    cRacket* bat = GetBatOfPlayer(player->id);
    if (bat == nullptr)
        return;
    const int applied = bat->ApplyPrizeWithSound(kind);
    // When nothing was applied, the message still names the prize that was caught, but no prize
    // flag is set and no ammo shown.
    ShowPrizeMessage(player->id, applied < 0 ? kind : applied);
    if (applied >= 0) {
        player->prizes[applied] = true;
        bat->ShowAmmo(applied);
    }
}

void cGame::ShowPrizeMessage(int player, int kind) {
    ShowPrizeText(player, GetPrizeDisplayName(kind), false);
}

void cGame::ShowPrizeText(int player, const std::string& text, bool centred) {
    cRacket* bat = GetBatOfPlayer(player);
    if (bat == nullptr || bat->body == nullptr || fieldWidth <= 0.0f)
        return;
    const int screenWidth = gui.screenWidth;
    const int width = GuiTextWidth(text);
    // Maps the bat's place in the field to nine tenths of the screen width. With a field 100 wide,
    // a screen of 1000 and the bat at 0, x is 50 / 100 * 1000 * 0.9 = 450. The limits below keep
    // the text 10 pixels from the left and 20 from the right edge.
    int x = static_cast<int>((fieldWidth / 2.0f + bat->body->position[0]) / fieldWidth *
                             screenWidth * 0.9f);
    if (x < 10)
        x = 10;
    else if (x > screenWidth - width - 20)
        x = screenWidth - width - 20;
    if (centred)
        x = (screenWidth - width) / 2;
    const int y = static_cast<int>(screenWidth * 0.1f);
    gui.ShowFloatingText(x, y, text);
}

void cGame::DestroyAllBricks() {
    for (cGameObject* object : objects) {
        if (object->dead || object->kind != OK_BRICK || object->body == nullptr)
            continue;
        auto* brick = static_cast<cBrick*>(object);
        CreateExplosion(0, brick->body->position, 14.0f);
        // Must be cleared before Kill, which would otherwise run with the brick's debris still
        // switched on.
        brick->debris = false;
        brick->Kill();
    }
}

// Creates a resting ball and hands it to the bat. The offset is turned by the bat's angle, so the
// ball sits 2.5 units off the face of a tilted bat too. Returns null if the bat has no body or no
// ball could be made.
cBall* cGame::GiveHeldBall(cRacket* bat) {
    if (bat == nullptr || bat->body == nullptr)
        return nullptr;
    float offset[3] = {0.0f, 2.5f, 0.0f};
    Vec2RotateDeg(offset, bat->GetAngle());
    const float position[3] = {bat->body->position[0] + offset[0],
                               bat->body->position[1] + offset[1], 0.0f};
    const float velocity[3] = {0.0f, 0.0f, 0.0f};
    cBall* ball = CreateBall(bat, position, velocity);
    if (ball != nullptr)
        bat->HoldBall(ball);
    return ball;
}

// Handles both a ball that left the field and a hit on the bat itself. A hit costs a life whatever
// balls remain; a lost ball does so only if the bat owns no other live one. The lost ball must
// therefore be dead or out of BallList before the call, or it would count as still in play.
void cGame::OnBallLost(cRacket* bat, bool hit) {
    if (bat == nullptr || bat->player == nullptr)
        return;
    const float now = g_Timer.GetTime();
    // A hit on a bat that waits to serve, or that has just lost a life,
    // costs nothing: a person gets a moment with every new ball.
    if (hit && !bat->CanBeHit(now))
        return;
    cUser* player = bat->player;
    bool lastBall = hit;
    if (!lastBall) {
        lastBall = true;
        for (cBall* ball : BallList) {
            if (ball->ownerBat == bat && !ball->dead)
                lastBall = false;
        }
    }
    if (lastBall) {
        if (bricksInvisible) {
            bricksInvisible = false;
            // The bricks blink, starting hidden, then stay visible.
            BrickBlinkToggle = 1;
            // The blinking is given 0.2 seconds less than the delay of the closing call, so that
            // no late toggle follows the call that makes the bricks visible for good.
            timedCalls.AddCycleCall0<cRacket>(now, time_invisible_delta_blinking,
                                              time_invisible_blinking - 0.2f, bat,
                                              &cRacket::ToggleBricksVisible);
            timedCalls.AddCall1<cRacket, bool>(now + time_invisible_blinking, bat,
                                               &cRacket::SetBricksInvisible, false);
        }
        player->LoseLife();
        bat->hitGraceEnd = now + BAT_HIT_GRACE;
    }
    // No new ball and no glide here: CheckLevelEnd sees the phase and starts the end sequences
    // itself.
    if (player->lives <= 0) {
        phase = GP_GAME_OVER;
        return;
    }
    sound.PlaySound("sound000", false);
    // After a hit this bat's balls may still be flying. They are removed, while the other bat's
    // balls are not touched by this loop.
    if (hit) {
        for (cGameObject* object : objects) {
            if (!object->dead && object->kind == OK_BALL &&
                static_cast<cBall*>(object)->ownerBat == bat)
                object->Kill();
        }
    }
    cRacket* other = bats[0] == bat ? bats[1] : bats[0];
    // Both bats glide to the middle. The new ball has to be given after StartEndSequence, since
    // that kills every ball among the objects and would take the new one along.
    if (lastBall && bat->heldBalls.empty()) {
        StartEndSequence(1);
        if (bats[1] != nullptr)
            StartEndSequence(2);
        // The higher bat stands in the back row. If it is the one that lost the ball, the bats
        // trade rows so that it serves from the front.
        if (other != nullptr && other->body != nullptr && bat->body != nullptr &&
            bat->body->position[1] > other->body->position[1])
            StartBatExchange();
        GiveHeldBall(bat);
    } else if (other != nullptr && !other->HasBallInPlay()) {
        GiveHeldBall(other);
    }
    if (gui.panel)
        gui.panel->SetLives(player, player->lives);
}

void cGame::StartBatExchange() {
    if (bats[1] == nullptr || bats[0] == nullptr || bats[0]->body == nullptr)
        return;
    exchangeStart = g_Timer.GetTime();
    // The exact comparison works because a bat at rest has the row constant itself stored as its
    // height, not a computed value.
    exchangeDirection = bats[0]->body->position[1] == BAT_FRONT_ROW ? 1 : 2;
}

// Slides the bats past each other for half a second, 4 units each. At d = 0.25 one is 2 above the
// front row and the other 2 below the back row. Afterwards both are set to the exact row
// constants, which StartBatExchange relies on.
void cGame::UpdateBatExchange(float& now) {
    if (exchangeStart == -1.0f)
        return;
    cRacket* front = exchangeDirection == 1 ? bats[0] : bats[1];
    cRacket* back = exchangeDirection == 1 ? bats[1] : bats[0];
    // A bat that vanished midway cancels the exchange; the other one stays at the height it had
    // reached.
    if (front == nullptr || back == nullptr || front->body == nullptr || back->body == nullptr) {
        exchangeStart = -1.0f;
        exchangeDirection = 0;
        return;
    }
    const float d = now - exchangeStart;
    if (d <= 0.5f) {
        PlaceBatY(front, BAT_FRONT_ROW + 4.0f * d / 0.5f);
        PlaceBatY(back, BAT_BACK_ROW - 4.0f * d / 0.5f);
    } else {
        PlaceBatY(front, BAT_BACK_ROW);
        PlaceBatY(back, BAT_FRONT_ROW);
        exchangeStart = -1.0f;
        exchangeDirection = 0;
    }
}

// Adds an immovable plane that faces up (normal 0, 1, 0) and a matching shield effect. A second
// call while the floor exists changes nothing. The body belongs to the simulator and the effect to
// the engine; the two members only point at them.
void cGame::AddFloorWall() {
    if (floorWall != nullptr)
        return;
    floorWall = new cPhisicObject(nullptr, WALL_REFLECTOR);
    floorWall->shape.type = SHAPE_WALL;
    floorWall->shape.size[0] = 0.0f;
    floorWall->shape.size[1] = 1.0f;
    floorWall->shape.size[2] = 0.0f;
    floorWall->shape.size[3] = kReflectorY;
    floorWall->flags = BF_IMMOVABLE;
    simulator.statics.push_back(floorWall);
    auto* shield = new cShield(true);
    shield->Start();
    const float scale[3] = {fieldWidth + 3.0f, 1.5f, 1.5f};
    shield->SetScale(scale);
    const float position[3] = {0.0f, kReflectorY - 1.8f, 0.0f};
    shield->SetPosition(position);
    floorShield = shield;
    engine.AddEffect(shield);
}

// Deletes neither body nor effect, as the simulator and the engine still hold them. The body is
// marked dead and cut off from its owner and models, the shield is told to stop, and the pointers
// are cleared so that AddFloorWall can build a new floor.
void cGame::RemoveFloorWall() {
    if (floorWall == nullptr)
        return;
    floorWall->dead = true;
    floorWall->owner = nullptr;
    floorWall->model = nullptr;
    if (floorWall->attachedModel != nullptr) {
        ReleaseModel(floorWall->attachedModel);
        floorWall->attachedModel = nullptr;
    }
    if (floorShield != nullptr)
        floorShield->Stop();
    floorShield = nullptr;
    floorWall = nullptr;
}

// Returns 0 inside, 1 left, 2 right, 3 top and 4 at the bats' front row. A positive margin shrinks
// the field: with width 60 and margin 2, x = -29 is below -28 and gives 1. In a corner the left or
// right side wins, being tested first.
int cGame::GetFieldSide(const float* point, float margin) const {
    const float hw = fieldWidth / 2.0f;
    const float top = fieldHeight / 2.0f;
    if (point[0] < margin - hw)
        return 1;
    if (point[0] > hw - margin)
        return 2;
    if (point[1] > top - margin)
        return 3;
    if (point[1] < BAT_FRONT_ROW + margin)
        return 4;
    return 0;
}

bool cGame::IsOutsideField(const float* point, float margin) const {
    return GetFieldSide(point, margin) != 0;
}
