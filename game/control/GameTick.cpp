#include "game/control/GameTick.h"

#include "app/Timer.h"
#include "game/control/Game.h"
#include "game/objects/Ball.h"
#include "game/objects/Boss.h"
#include "game/objects/Racket.h"

#include <utility>

TickState g_Tick;

float cGameSimulator::GetTime() {
    return m_Simulator.time;
}

int cGameSimulator::GetRunState() {
    return m_Simulator.runState;
}

void cGameSimulator::TestRacketOverlap(cPhisicObject* body, float now) {
    m_Simulator.TestRacketOverlap(body, now);
}

void cGameSimulator::Step(float target, float dt) {
    m_Simulator.Step(target, dt);
}

void cGameSimulator::Move(float dt) {
    m_Simulator.Move(dt);
}

namespace {

class cGameEngine : public cTickEngine {
public:
    explicit cGameEngine(cEngine& engine) : m_Engine(engine) {}
    void DrawFrame(unsigned ms) override { m_Engine.DrawFrame(ms); }
    void Set2DMode(int mode) override { m_Engine.Set2DMode(mode); }
    void EndFrame(unsigned ms) override { m_Engine.EndFrame(ms); }
    bool ScreenChanged() override { return m_Engine.ScreenChanged(); }
    void SaveScreen() override { m_Engine.SaveScreen(); }
    bool HasSavedScreen() override { return m_Engine.HasSavedScreen(); }
    void DrawSavedScreen(const rect* area) override {
        if (area)
            m_Engine.DrawSavedScreen(area->x, area->y, area->w, area->h);
        else
            m_Engine.DrawSavedScreen();
    }
    bool CanShowArea() override { return m_Engine.CanShowArea(); }
    void EndFrameIn(const rect& area) override {
        m_Engine.EndFrameIn(area.x, area.y, area.w, area.h);
    }

private:
    cEngine& m_Engine;
};

// The cheap per-frame updates of the frames between event frames.
void UpdateObjectsThisFrame(cGame& game, float now) {
    for (cGameObject* object : game.objects) {
        if (object->dead)
            continue;
        switch (object->kind) {
        case OK_PRIZE:
        case OK_S300:
        case OK_SHOT:
        case OK_ROCKET:
        case OK_MONSTER0:
            object->Update(now);
            break;
        case OK_BRICK:
            if (object->active)
                object->Update(now);
            break;
        case OK_RACKET: {
            auto* bat = static_cast<cRacket*>(object);
            bat->Move(now);
            bat->Rotate(now);
            bat->RotateBack(now);
            bat->UpdateHitVibration(now);
            bat->UpdateDrunk(now);
            bat->UpdateFollow();
            break;
        }
        case OK_BALL:
            static_cast<cBall*>(object)->UpdateDrunk(now);
            break;
        case OK_BOSS: {
            auto* boss = static_cast<cBoss*>(object);
            if (boss->life >= 1) {
                boss->FaceRacket();
                boss->UpdateParabola();
            }
            break;
        }
        default:
            break;
        }
    }
}

void PlayBlock(cGame& game, cTickSimulator& simulator) {
    TickState& tick = g_Tick;
    game.UpdateBatExchange(tick.frameNow);

    if (tick.frameNow - tick.lastEventFrame > TICK_EVENT_INTERVAL) {
        tick.lastEventFrame = tick.frameNow;
        game.LevelEvents(tick.frameNow, tick.frameMs * 0.001f);
        game.tips.Update();
        // A tip shown just now paused the game: nothing more moves, touches
        // or ends in this frame.
        if (game.state != GS_PLAYING || simulator.GetRunState() == cSimulator::RS_PAUSED)
            return;
    } else {
        UpdateObjectsThisFrame(game, tick.frameNow);
        game.UpdateShake(tick.frameNow);
    }

    // Physics never takes more than the lag cap in one frame.  Once the game
    // is over the simulator stands still, so its time must not hold the
    // clock back: the timed calls of the end sequence go on.
    const bool simulating = game.phase != GP_GAME_OVER;
    if (simulating && tick.frameNow - simulator.GetTime() > TICK_PHYSICS_LAG_CAP)
        tick.frameNow = simulator.GetTime() + TICK_PHYSICS_LAG_CAP;

    for (cRacket* bat : game.bats) {
        if (bat)
            simulator.TestRacketOverlap(bat->body, tick.frameNow);
    }

    if (tick.frameNow - tick.lastFullStep >= TICK_FULL_STEP_INTERVAL) {
        tick.lastFullStep = tick.frameNow;
        if (simulating)
            simulator.Step(tick.frameNow, tick.frameNow - simulator.GetTime());
    } else if (simulating) {
        simulator.Move(tick.frameNow - simulator.GetTime());
    }

    if (tick.frameNow - tick.lastTimedRun >= TICK_TIMED_CALL_INTERVAL) {
        tick.lastTimedRun = tick.frameNow;
        game.timedCalls.Run(tick.frameNow);
    }
}

} // namespace

void RunTick(cGame& game, cTickEngine& engine, cTickSimulator& simulator) {
    TickState& tick = g_Tick;
    const bool paused = simulator.GetRunState() == cSimulator::RS_PAUSED;

    g_Timer.Update();
    tick.frameNow = g_Timer.GetTime();
    const int delta = g_Timer.GetDeltaMs();
    tick.frameMs = paused || delta < 0 ? 0u : static_cast<unsigned>(delta);

    if (game.state == GS_PLAYING && game.phase != GP_LEVEL_START_WAIT)
        game.timing.Update(tick.frameMs * 0.001f);

    // The GUI goes into a record first.  A menu that covers the whole screen
    // and records what the screen shows already is not drawn again: an idle
    // menu costs next to nothing.  The cursor and overlay are recorded apart:
    // when only they changed, the dialogs' picture kept from the last frame
    // is shown again under them, instead of drawing the whole menu.
    tick.gui.Record([&game] { game.gui.RenderDialogs(); });
    tick.top.Record([&game] { game.gui.RenderTop(); });
    const bool covered = game.state != GS_PLAYING && game.gui.HidesScreen();
    const bool changed = engine.ScreenChanged();
    const bool dialogsStill = covered && tick.lastShown >= 0.0f &&
                              tick.frameNow - tick.lastShown < TICK_STILL_REFRESH &&
                              tick.gui.SameAs(tick.guiShown) && !changed;
    const bool still = dialogsStill && tick.top.SameAs(tick.topShown);
    const bool topOnly = dialogsStill && !still && tick.screenSaved && engine.HasSavedScreen();
    // The frame after still ones gets their time too: what moves in the
    // scene moves on as if they had been drawn.
    const unsigned drawnMs = tick.frameMs + tick.unshownMs;
    // Where the screen can be shown in part, a frame of the top alone draws
    // and shows only where the top was and is now: a cursor's few pixels
    // instead of the whole window.  Text on top has no known extent.
    rect area, areaShown;
    const bool inPart =
        topOnly && engine.CanShowArea() && tick.top.Bounds(area) && tick.topShown.Bounds(areaShown);
    if (inPart)
        area = Union(area, areaShown);
    if (topOnly) {
        engine.Set2DMode(0);
        GuiRenderer().BeginGui();
        engine.DrawSavedScreen(inPart ? &area : nullptr);
        tick.top.DrawOn(GuiRenderer());
        engine.Set2DMode(1);
    } else if (!still) {
        engine.DrawFrame(drawnMs);
        engine.Set2DMode(0);
        tick.gui.DrawOn(GuiRenderer());
        // Dialogs drawn twice alike are likely to stay: their picture is
        // kept for a cursor that moves over them.  A picture kept of these
        // very dialogs serves on while no texture changed.
        if (!covered || !tick.gui.SameAs(tick.guiShown)) {
            tick.screenSaved = false;
        } else if (!tick.screenSaved || changed || !tick.top.SameAs(tick.topShown)) {
            engine.SaveScreen();
            tick.screenSaved = true;
        }
        tick.top.DrawOn(GuiRenderer());
        engine.Set2DMode(1);
    }

    if (game.phase == GP_LEVEL_START_WAIT) {
        if (tick.levelStartWait == -1.0f) {
            tick.levelStartWait = tick.frameNow;
        } else if (tick.frameNow - tick.levelStartWait > TICK_LEVEL_START_WAIT) {
            game.phase = GP_PLAY;
            tick.levelStartWait = -1.0f;
        }
    }

    if (game.state == GS_PLAYING) {
        game.CheckLevelEnd();
        game.UpdateEndSequence(1, tick.frameNow);
        if (game.bats[1])
            game.UpdateEndSequence(2, tick.frameNow);
    }

    if (simulator.GetRunState() != cSimulator::RS_PAUSED && game.state == GS_PLAYING)
        PlayBlock(game, simulator);

    if (still) {
        tick.unshownMs = drawnMs;
        return;
    }
    // A frame of the top alone leaves the scene where it was: its time goes
    // to the next frame drawn in full.
    if (inPart)
        engine.EndFrameIn(area);
    else
        engine.EndFrame(topOnly ? 0 : drawnMs);
    tick.unshownMs = topOnly ? drawnMs : 0;
    std::swap(tick.gui, tick.guiShown);
    std::swap(tick.top, tick.topShown);
    tick.lastShown = tick.frameNow;
}

void cGame::Tick() {
    cGameEngine engineDriver(engine);
    cGameSimulator simulatorDriver(simulator);
    RunTick(*this, engineDriver, simulatorDriver);
}
