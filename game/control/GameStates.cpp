// Game states, pause and resume, starting a game, unloading a level and the
// end of a level with its end sequences.
#include "app/Log.h"
#include "app/Timer.h"
#include "app/Vector.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/control/GameTick.h"
#include "game/control/GuiCalls.h"
#include "game/objects/Ball.h"
#include "game/objects/Brick.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"
#include "platform/Cursor.h"
#include "platform/Window.h"
#include "render/Debris.h"
#include "render/Effect.h"
#include "render/Explosion.h"
#include "render/Model.h"
#include "render/Particle.h"
#include "render/Shield.h"
#include "ui/screens/Panel.h"

#include <cmath>

namespace {

// The end of the current level has been handled (sounds, prizes, the end
// sequences).  A guard of its own rather than player 1's end start: the
// glide after a lost ball also sets that, and a win or loss during the glide
// must still end the level.
bool levelEndHandled = false;

constexpr float kPi = 3.14159265f;

// Changes only x and the angle. The height stays untouched, so a row exchange can run during the
// glide. The bat must have a body.
void PlaceBat(cRacket* bat, float x, float angle) {
    bat->body->position[0] = x;
    if (bat->model != nullptr) {
        bat->model->position[0] = x;
        bat->model->angleY = 0.0f;
        bat->SetAngle(angle);
        SetModelPosition(bat->model, bat->model->position);
    }
    bat->PlaceHeldBalls();
}

// Sends the pointer's place through the move handler, so that what lies
// under it (a menu button) is right at once.
void ResendCursor(cGame& game) {
    int x = 0, y = 0;
    if (!GetSystemCursorPos(&x, &y))
        return;
    WindowScreenToClient(game.engine.window, &x, &y);
    game.OnMouseMove(0, x, y);
}

} // namespace

// The cursor is tied to the state here, so use this rather than writing state directly; Resume,
// which does write it, sets the cursor itself.
void cGame::SetState(GameState newState) {
    state = newState;
    gui.cursorShown = newState == GS_MENU;
}

// Forgets the contacts computed for the moving bodies, so that a hit worked out before a pause is
// not carried out at a stale time after it.
void cGame::ClearPendingContacts() {
    for (cPhisicObject* body : simulator.movers) {
        body->partner = nullptr;
        body->prevPartner = nullptr;
        body->hitTime = -1.0f;
        body->hitNormal[0] = body->hitNormal[1] = body->hitNormal[2] = 0.0f;
    }
}

// Works only while playing, so a second call does nothing. It leaves state alone: a caller that
// wants a menu must call SetState afterwards, not before.
void cGame::Pause(bool freeze) {
    if (state != GS_PLAYING)
        return;
    g_Timer.Pause();
    paused = true;
    if (freeze)
        engine.frozen = true;
    simulator.runState = cSimulator::RS_PAUSED;
    simulator.time = -1.0f;
    ClearPendingContacts();
    gui.ClearFloatingText();
}

void cGame::Resume() {
    paused = false;
    // The timer has to run and be updated before the simulator steps, as Step takes its time from
    // it. The run state likewise leaves RS_PAUSED before that step.
    g_Timer.Resume();
    g_Timer.Update();
    state = GS_PLAYING;
    gui.cursorShown = false;
    engine.frozen = false;
    simulator.runState = cSimulator::RS_IDLE;
    simulator.Step(g_Timer.GetTime(), 0.01f);
}

void cGame::ShowInGameMenu() {
    // Has to come before SetState, because Pause returns at once in any state but GS_PLAYING.
    if (state == GS_PLAYING)
        Pause(true);
    gui.ClearFloatingText();
    HideHud();
    SetState(GS_MENU);
    OpenInGameMenu();
    sound.StopAllSounds();
    sound.PlayMusic("music000", true);
    ResendCursor(*this);
}

void cGame::HideMenuAndResume(bool restartMusic) {
    OpenHud();
    Resume();
    ResendCursor(*this);
    if (restartMusic)
        sound.PlayMusic(levelMusic, true);
}

// Resets both players, then loads the level. The main menu is hidden only after the load
// succeeded, so a failed load leaves the player in it.
void cGame::StartGame(int levelIndex) {
    tips.SwitchOn(true);
    gameHiscores.clear();
    for (cUser& player : players) {
        player.pointsSinceLife = 0;
        player.score = 0;
        player.lives = 3;
        player.AllPrizesOff();
        player.SetMonsterKills(monstekill);
    }
    if (!LoadLevel(levelIndex, "", false))
        return;
    HideMainMenu();
    if (gui.panel) {
        gui.panel->ResetPrizeIcons(true);
    }
    OpenHud();
    if (gui.panel)
        gui.panel->ShowPlayerWidgets(true);
    Resume();
}

// Drops all that belongs to the current level. Objects are deleted before the simulator and the
// engine are emptied, so a destructor that reaches for its body or model still finds it. Pointers
// to bats, walls and balls taken before the call must not be used after it.
bool cGame::ResetLevel() {
    players[0].AllPrizesOff();
    players[1].AllPrizesOff();
    // Pending calls hold raw pointers to bats, as those queued in OnBallLost do, and must not fire
    // once the level is gone.
    timedCalls.Clear();
    for (cPhisicObject*& wall : walls)
        wall = nullptr;
    hatch = nullptr;
    levelMusic.clear();
    hatchOpen = false;
    hatchStart = -1.0f;
    for (cGameObject* object : objects)
        delete object;
    objects.clear();
    // The balls were deleted with the objects above; this list only points at them.
    BallList.clear();
    BricksLeft = 0;
    bats[0] = bats[1] = nullptr;
    // The reflector floor's body goes with the simulator, its effect with the
    // engine's lists.
    floorWall = nullptr;
    floorShield = nullptr;
    simulator.Free();
    // The firework emitters belong to the engine's effect list, which the
    // unload deletes: the list must not keep them.
    fireworks.clear();
    engine.Unload();
    background.clear();
    levelEndHandled = false;
    return true;
}

// Only sets the phase and the unlocked level. Sounds, saving and the end sequences follow when
// CheckLevelEnd next runs.
void cGame::EndLevel(bool won) {
    phase = won ? GP_LEVEL_WON : GP_GAME_OVER;
    if (won) {
        int& reached = reachedLevel[mainLevelSet ? 0 : 1];
        if (reached < level + 2)
            reached = level + 2;
    }
}

void cGame::CheckLevelEnd() {
    // A level without a brick left to destroy and without a boss could never
    // be won (a hostile save can hold one): once play runs it ends as if its
    // last brick had gone.
    if (phase == GP_PLAY && !levelEndHandled && bossInitLife == 0 && BricksLeft <= 0 &&
        bats[0] != nullptr) {
        g_Log.Print("GAME:    level %i holds no brick to destroy - won\n", level);
        EndLevel(true);
    }
    if (phase == GP_PLAY || phase == GP_LEVEL_START_WAIT || levelEndHandled)
        return;
    // Makes the rest run once per level, although the phase stays won or lost throughout the end
    // sequence. ResetLevel clears it again.
    levelEndHandled = true;
    if (bats[0] && bats[0]->player)
        bats[0]->player->AllPrizesOff();
    if (playerCount > 1 && bats[1] && bats[1]->player)
        bats[1]->player->AllPrizesOff();
    sound.StopAllSounds();
    if (phase == GP_GAME_OVER) {
        sound.PlaySound("sound301", false);
        StartEndSequence(1);
        if (bats[1])
            StartEndSequence(2);
        EnterHiscore(cHiscoreEntry(players[0].name, difficulty, players[0].score));
    } else if (phase == GP_LEVEL_WON) {
        // The level unlocked now survives whatever ends the game later.
        SaveProgress(baseDir.empty() ? std::string("data//") : baseDir + "/data/");
        sound.PlaySound("sound300", false);
        StartEndSequence(1);
        if (bats[1])
            StartEndSequence(2);
        // The score of a won game is entered only after the last level; with 10 levels that is
        // index 9. A lost game enters it on any level.
        if (level >= levelCount - 1)
            EnterHiscore(cHiscoreEntry(players[0].name, difficulty, players[0].score));
    }
}

// Notes where the bat stands, for UpdateEndSequence to start from, and clears the field of robots,
// prizes, shots and balls. It serves won and lost levels and also the short glide after a lost
// ball, so phase must be set before the call.
void cGame::StartEndSequence(int player) {
    if (player != 1 && player != 2)
        return;
    const int i = player - 1;
    endStart[i] = g_Timer.GetTime();
    cRacket* bat = bats[i];
    if (bat == nullptr || bat->body == nullptr)
        return;
    endBatX[i] = bat->body->position[0];
    endBatAngle[i] = bat->GetAngle();

    for (cGameObject* object : objects) {
        // With two bats this loop runs once for each; what the first run killed is skipped in the
        // second.
        if (object->dead)
            continue;
        switch (object->kind) {
        case OK_MONSTER0:
        case OK_MONSTER1:
        case OK_MONSTER2:
            if (object->body != nullptr)
                CreateExplosion(0, object->body->position, 8.0f);
            // Their own Kill, so the robot counts fall and looping sounds stop.
            object->Kill();
            break;
        case OK_PRIZE:
        case OK_BOMB:
        case OK_S300:
        case OK_BALL:
        case OK_BULLET:
        case OK_ROCKET:
            object->Kill();
            break;
        default:
            break;
        }
    }

    if (phase != GP_LEVEL_WON)
        return;
    fireworks.clear();
    static const float colours[3][3] = {{1, 1, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int k = 0; k < 10; ++k) {
        auto* emitter = new cParticle;
        emitter->Create(150);
        emitter->life = 1000;
        for (int c = 0; c < 3; ++c)
            emitter->startColor[c] = colours[k % 3][c];
        float position[3] = {0.0f, 20.0f, 0.0f};
        // Spreads the ten emitters evenly, 36 degrees apart, on a circle of radius 20 around (0,
        // -10). Emitter 0 starts at the top, at (0, 10).
        Vec2RotateDeg(position, k * 36.0f);
        position[1] -= 10.0f;
        emitter->SetPosition(position);
        emitter->Start();
        fireworks.push_back(emitter);
        engine.AddEffect(emitter);
    }
    if (level + 1 >= levelCount)
        ShowPrizeText(player, "GAME SUCCESSFULLY COMPLETED!", true);
    fireworksStart = g_Timer.GetTime();
    fireworksRadius = 20.0f;
}

// Advances one player's sequence; a start of -1 means none is running. The first part animates
// until endDuration has passed, the last part runs once and puts the bat back, then moves on to
// the next level or the start menu if the phase asks for it.
void cGame::UpdateEndSequence(int player, float& now) {
    if (player != 1 && player != 2)
        return;
    const int i = player - 1;
    if (endStart[i] == -1.0f)
        return;
    // While a level waits for the serve, player 2's sequence is dropped without its final step, so
    // that bat is not moved to the middle.
    if (phase == GP_LEVEL_START_WAIT && player == 2) {
        endStart[i] = -1.0f;
        return;
    }
    if (now <= endStart[i])
        return;
    cRacket* bat = bats[i];
    if (bat == nullptr || bat->body == nullptr)
        return;

    // The duration follows the current phase on every call: 2 seconds for a lost game, 7 after the
    // last level, success_time for other wins and half a second for the glide after a lost ball.
    lastLevelWon = phase == GP_LEVEL_WON && level >= levelCount - 1;
    if (phase == GP_GAME_OVER)
        endDuration = 2.0f;
    else if (phase == GP_LEVEL_WON)
        endDuration = lastLevelWon ? 7.0f : success_time;
    else
        endDuration = 0.5f;

    const float elapsed = now - endStart[i];
    if (elapsed < endDuration) {
        const float t = elapsed / endDuration;
        // Glides to the middle while straightening up: from x = 12 the bat is at 9 when t is 0.25.
        // After a lost game it stays where it was and falls apart there.
        if (phase != GP_GAME_OVER)
            PlaceBat(bat, endBatX[i] * (1.0f - t), endBatAngle[i] * (1.0f - t));
        if (phase == GP_LEVEL_WON && fireworksStart >= 0.0f) {
            // The ring breathes between radius 16 and 24 and turns 120 degrees a second, one full
            // turn in 3 seconds.
            fireworksRadius = 20.0f + 4.0f * std::sin(5.0f * now);
            int k = 0;
            for (cParticle* emitter : fireworks) {
                if (!emitter->IsFinished()) {
                    float position[3] = {0.0f, fireworksRadius, 0.0f};
                    Vec2RotateDeg(position, k * 36.0f + (now - fireworksStart) * 120.0f);
                    position[1] -= 10.0f;
                    emitter->SetPosition(position);
                }
                // Counts finished emitters too, so the remaining ones keep their places in the
                // ring.
                ++k;
            }
        }
        // Allows up to ten bursts, one each time t passes another tenth, or every 0.7 seconds of
        // the 7. At t = 0.35 the product is 3.5, so a fourth burst is due if three have been made.
        if (lastLevelWon && t * 10.0f > burstCount) {
            static const float colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            auto* burst = new cParticle;
            burst->Create(30);
            burst->life = 500;
            const float size[3] = {2.0f, 2.0f, 2.0f};
            burst->SetScale(size);
            for (int c = 0; c < 3; ++c)
                burst->startColor[c] = colours[burstColour][c];
            // The point runs once around a circle of radius 20 while burstSide flips it to the
            // opposite side each time. At t = 0.25 it is (20, -10) or (-20, -10).
            const float position[3] = {burstSide * 20.0f * std::sin(2.0f * kPi * t),
                                       burstSide * 20.0f * std::cos(2.0f * kPi * t) - 10.0f, 0.0f};
            burst->SetPosition(position);
            burst->Start();
            burstSide = -burstSide;
            burstColour = (burstColour + 1) % 3;
            engine.AddEffect(burst);
            burstCount += 1;
        }
        if (phase == GP_GAME_OVER && bat->model != nullptr) {
            // Sheds pieces at each fifth of the sequence, every 0.4 seconds of the 2.
            if (t * 5.0f > debrisCount) {
                const float angles[3] = {0.0f, bat->model->angleY, bat->model->angleZ};
                // Stays -1 if the model has no mesh group to take a material from.
                int material = -1;
                if (bat->model->meshCount > 0 && bat->model->meshes[0].groupCount > 0)
                    material = bat->model->meshes[0].groups[0].material;
                SpawnDebris(bat->model->position, 3, material, angles);
                debrisCount += 1;
            }
            // One second before the end the bat explodes. Moving it to z = 1000 takes it out of
            // the field and also marks the explosion as done, so it happens once.
            if (endStart[i] + endDuration - 1.0f <= now && bat->body->position[2] != 1000.0f) {
                const float position[3] = {bat->body->position[0], bat->body->position[1], 0.0f};
                CreateExplosion(0, position, 15.0f);
                bat->body->position[2] = 1000.0f;
                bat->model->position[2] = 1000.0f;
                debrisCount += 1;
            }
        }
        return;
    }

    // Cleared first, so the steps below run a single time. Setting z to 0 brings back a bat that
    // was moved away by the explosion.
    endStart[i] = -1.0f;
    bat->body->position[0] = 0.0f;
    bat->body->position[2] = 0.0f;
    if (bat->model != nullptr) {
        bat->model->position[0] = 0.0f;
        bat->model->position[2] = 0.0f;
        bat->model->angleY = 0.0f;
        bat->SetAngle(0.0f);
        SetModelPosition(bat->model, bat->model->position);
    }
    bat->PlaceHeldBalls();

    if (phase == GP_LEVEL_WON) {
        if (bat->model != nullptr && bat->model->animSetCount > 0)
            bat->model->animSets[0].Reset();
        // Pause comes before SetState, since it works only while playing. From ResetLevel on, bat
        // must not be used any more.
        Pause(true);
        ResetLevel();
        SetState(GS_MENU);
        HideHud();
        NextLevel();
        burstCount = 0;
        debrisCount = 0;
    } else if (phase == GP_GAME_OVER) {
        ResetLevel();
        SetState(GS_MENU);
        HideHud();
        ShowMainMenu();
        sound.PlayMusic("music000", true);
        debrisCount = 0;
    }
}

// Expects the old level to be unloaded and the state to be GS_MENU, as UpdateEndSequence leaves
// it. Past the last level it shows the start menu and still returns true; false means only that a
// level failed to load.
bool cGame::NextLevel() {
    level += 1;
    if (level >= levelCount) {
        sound.PlayMusic("music000", true);
        ShowMainMenu();
        return true;
    }
    if (!LoadLevel(level, "", false)) {
        // The previous level is gone already: back to the start menu rather
        // than a menu state with no menu.
        g_Log.Print("GAME: next level %i cannot be loaded - failed\n", level);
        SetState(GS_MENU);
        sound.PlayMusic("music000", true);
        ShowMainMenu();
        return false;
    }
    HideMainMenu();
    OpenHud();
    Resume();
    return true;
}
