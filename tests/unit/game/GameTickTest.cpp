#include "game/control/GameTick.h"
#include "support/FakeClock.h"

#include "app/Timer.h"
#include "game/control/Game.h"
#include "game/objects/GameObject.h"
#include "platform/Counter.h"
#include "tests/unit/ui/GuiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class cRecordingEngine : public cTickEngine {
public:
    void DrawFrame(unsigned ms) override { drawn.push_back(ms); }
    void Set2DMode(int mode) override { modes.push_back(mode); }
    void EndFrame(unsigned ms) override { ended.push_back(ms); }
    bool ScreenChanged() override { return changed; }
    void SaveScreen() override { ++saves; }
    bool HasSavedScreen() override { return canKeep && saves > 0; }
    void DrawSavedScreen(const rect* area) override {
        ++savedDrawn;
        savedAreas.push_back(area ? *area : rect{-1, -1, -1, -1});
    }
    bool CanShowArea() override { return showsArea; }
    void EndFrameIn(const rect& area) override { shownAreas.push_back(area); }

    std::vector<unsigned> drawn, ended;
    std::vector<rect> savedAreas; // {-1, -1, -1, -1}: the whole screen
    std::vector<rect> shownAreas;
    bool showsArea = false; // can show a part of the screen alone
    std::vector<int> modes;
    bool changed = false;
    bool canKeep = false; // keeps what SaveScreen saves
    int saves = 0;
    int savedDrawn = 0;
};

// Keeps its time as the simulator does: a full step reaches its target, a
// motion step adds its interval.
class cRecordingSimulator : public cTickSimulator {
public:
    struct Call {
        char what; // 'S' step, 'M' move
        float target, dt;
    };
    float GetTime() override { return time; }
    int GetRunState() override { return runState; }
    void TestRacketOverlap(cPhisicObject*, float) override { ++overlapTests; }
    void Step(float target, float dt) override {
        calls.push_back({'S', target, dt});
        time = target;
    }
    void Move(float dt) override {
        calls.push_back({'M', time + dt, dt});
        time += dt;
    }

    float time = 0.0f;
    int runState = 0;
    int overlapTests = 0;
    std::vector<Call> calls;
};

// A falling prize that is not active: the tick updates it on every frame that
// is not an event frame, and the level events leave it alone.
class cProbe : public cGameObject {
public:
    cProbe() { kind = OK_PRIZE; }
    void Update(float now) override { updates.push_back(now); }
    void TimedCall() { timedRuns.push_back(g_Tick.frameNow); }

    std::vector<float> updates;
    std::vector<float> timedRuns;
};

class GameTickTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFakeClock(1000000000LL);
        g_Timer.Start();
        g_Tick = TickState();
        game.state = GS_PLAYING;
        game.phase = GP_PLAY;
        game.objects.push_back(&probe);
        // A call due at every run of the timed calls.
        game.timedCalls.AddCycleCall0(0.0001f, 0.0001f, -1.0f, &probe, &cProbe::TimedCall);
    }
    void TearDown() override {
        game.objects.clear();
        game.timedCalls.Clear();
    }

    // One tick at the given clock time (seconds since the clock started).
    void TickAt(double seconds) {
        FakeClock() = 1000000000LL + std::llround(seconds * 1e9);
        RunTick(game, engine, simulator);
    }

    cGame game;
    cRecordingEngine engine;
    cRecordingSimulator simulator;
    cProbe probe;
};

TEST_F(GameTickTest, SpreadsWorkOverTheThreeIntervals) {
    struct Frame {
        double at;
        bool eventFrame; // the per-frame object updates are skipped
        char physics;    // 'S' full step, 'M' motion only
        bool timedRun;
    } frames[] = {
        {0.200, true, 'S', true},   // the stamps start at 0: everything is due
        {0.234, false, 'M', false}, // just under 0.035 after the full step
        {0.236, false, 'S', false}, // just over it
        {0.249, false, 'M', false}, // just under 0.05 after the timed run
        {0.251, false, 'M', true},  // just over it
        {0.299, false, 'S', false}, // just under 0.1 after the event frame
        {0.3015, true, 'M', true},  // just over it
    };
    simulator.time = 0.19f;
    std::size_t updates = 0;
    std::size_t runs = 0;
    for (const Frame& f : frames) {
        TickAt(f.at);
        SCOPED_TRACE(f.at);
        bool updated = probe.updates.size() > updates;
        updates = probe.updates.size();
        EXPECT_EQ(updated, !f.eventFrame);
        ASSERT_FALSE(simulator.calls.empty());
        EXPECT_EQ(simulator.calls.back().what, f.physics);
        simulator.calls.clear();
        bool ran = probe.timedRuns.size() > runs;
        runs = probe.timedRuns.size();
        EXPECT_EQ(ran, f.timedRun);
    }
}

TEST_F(GameTickTest, FullStepCoversTheWholeIntervalSinceTheSimulatorTime) {
    simulator.time = 0.19f;
    TickAt(0.2);
    TickAt(0.23);
    TickAt(0.27);
    ASSERT_EQ(simulator.calls.size(), 3u);
    EXPECT_EQ(simulator.calls[1].what, 'M');
    EXPECT_NEAR(simulator.calls[1].dt, 0.03f, 1e-5f);
    EXPECT_EQ(simulator.calls[2].what, 'S');
    EXPECT_NEAR(simulator.calls[2].target, 0.27f, 1e-5f);
    EXPECT_NEAR(simulator.calls[2].dt, 0.04f, 1e-5f);
}

TEST_F(GameTickTest, LagCapHoldsPhysicsAndTimedCallsToTheCap) {
    simulator.time = 1.0f;
    TickAt(2.0);
    ASSERT_EQ(simulator.calls.size(), 1u);
    EXPECT_NEAR(simulator.calls[0].target, 1.06f, 1e-5f);
    EXPECT_NEAR(simulator.calls[0].dt, 0.06f, 1e-5f);
    ASSERT_EQ(probe.timedRuns.size(), 1u);
    EXPECT_NEAR(probe.timedRuns[0], 1.06f, 1e-5f);

    // The next frame reads the clock afresh.
    TickAt(2.05);
    EXPECT_NEAR(simulator.time, 1.12f, 1e-5f);
}

TEST_F(GameTickTest, GameOverFreezesBodiesButTimedCallsFollowTheClock) {
    game.phase = GP_GAME_OVER;
    simulator.time = 1.0f; // frozen where the game ended
    TickAt(2.0);
    TickAt(2.06);
    EXPECT_TRUE(simulator.calls.empty());
    ASSERT_EQ(probe.timedRuns.size(), 2u);
    EXPECT_NEAR(probe.timedRuns[0], 2.0f, 1e-5f);
    EXPECT_NEAR(probe.timedRuns[1], 2.06f, 1e-5f);
    EXPECT_FALSE(probe.updates.empty());
}

TEST_F(GameTickTest, LevelStartWaitEndsStrictlyAfterOneAndAHalfSeconds) {
    game.phase = GP_LEVEL_START_WAIT;
    int watch = game.timing.AddTimer();
    TickAt(10.0);
    EXPECT_FLOAT_EQ(g_Tick.levelStartWait, 10.0f);
    TickAt(11.5);
    EXPECT_EQ(game.phase, GP_LEVEL_START_WAIT);
    // Objects and physics run during the wait; the stopwatches do not.
    EXPECT_FALSE(simulator.calls.empty());
    EXPECT_EQ(game.timing.GetTimer(watch), 0.0f);
    TickAt(11.51);
    EXPECT_EQ(game.phase, GP_PLAY);
    EXPECT_EQ(g_Tick.levelStartWait, -1.0f);
    TickAt(11.6);
    EXPECT_GT(game.timing.GetTimer(watch), 0.0f);
}

TEST_F(GameTickTest, PauseFreezesEverythingButDrawingAndTheGui) {
    TickAt(0.2);
    simulator.calls.clear();
    std::size_t updates = probe.updates.size();
    std::size_t runs = probe.timedRuns.size();
    simulator.runState = cSimulator::RS_PAUSED;
    int watch = game.timing.AddTimer();
    TickAt(0.5);
    TickAt(0.7);
    EXPECT_TRUE(simulator.calls.empty());
    EXPECT_EQ(simulator.overlapTests, 0);
    EXPECT_EQ(probe.updates.size(), updates);
    EXPECT_EQ(probe.timedRuns.size(), runs);
    EXPECT_EQ(game.timing.GetTimer(watch), 0.0f);
    // The frozen scene and the GUI are still drawn, with no frame time.
    ASSERT_EQ(engine.drawn.size(), 3u);
    EXPECT_EQ(engine.drawn[1], 0u);
    EXPECT_EQ(engine.drawn[2], 0u);
    EXPECT_EQ(engine.ended.back(), 0u);
    EXPECT_EQ(engine.modes, (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

TEST_F(GameTickTest, MenuStateOnlyDraws) {
    game.state = GS_MENU;
    TickAt(0.2);
    TickAt(0.3);
    EXPECT_TRUE(simulator.calls.empty());
    EXPECT_TRUE(probe.updates.empty());
    EXPECT_TRUE(probe.timedRuns.empty());
    EXPECT_EQ(engine.drawn.size(), 2u);
    EXPECT_EQ(engine.drawn[1], 100u);
    EXPECT_EQ(engine.ended.size(), 2u);
}

// A menu page whose opaque picture covers the whole screen.
class StillMenuTest : public GameTickTest {
protected:
    void SetUp() override {
        GameTickTest::SetUp();
        game.state = GS_MENU;
        cover.opaquePicture = true;
        cover.backgroundRect = {0.0f, 0.0f, 1.0f, 1.0f};
        cover.screenRect = {0, 0, 800, 600};
        cover.visible = true;
        game.gui.mainDialog = &cover;
        game.gui.screenWidth = 800;
        game.gui.screenHeight = 600;
        SetGuiRenderer(&screen);
    }
    void TearDown() override {
        SetGuiRenderer(nullptr);
        game.gui.mainDialog = nullptr;
        GameTickTest::TearDown();
    }

    cDialog cover{1, "", 0, 0, 0, 800, 600, 0, 0, nullptr, nullptr};
    cRecordingRenderer screen; // counts the GUI frames that reach the screen
};

TEST_F(StillMenuTest, IsDrawnAgainOnlyWhenItsPictureMayHaveChanged) {
    struct Frame {
        double at;
        const char* what;
        bool drawn;
    } frames[] = {
        {0.20, "the first frame", true},
        {0.25, "nothing new", false},
        {0.30, "the cursor moved", true},
        {0.35, "nothing new", false},
        {0.40, "the engine's screen changed", true},
        {0.45, "nothing new", false},
        {1.39, "just under the refresh after the last frame shown", false},
        {1.41, "just over it", true},
    };
    std::size_t drawn = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        if (f.at == 0.30)
            game.gui.cursorX += 5;
        engine.changed = f.at == 0.40;
        TickAt(f.at);
        EXPECT_EQ(engine.drawn.size() > drawn, f.drawn);
        drawn = engine.drawn.size();
        // A frame is ended and its GUI drawn exactly when it is drawn.
        EXPECT_EQ(engine.ended.size(), drawn);
        EXPECT_EQ(static_cast<std::size_t>(screen.begins), drawn);
    }
    // The frame after still ones is given their time too: what moves in the
    // scene behind the menu moves on as if they had been drawn.
    // (The clock gives whole milliseconds per frame.)
    EXPECT_NEAR(engine.drawn.back(), 1010.0, 2.0);
    EXPECT_EQ(engine.ended.back(), engine.drawn.back());
}

TEST_F(StillMenuTest, APointerMovingOverStillDialogsRedrawsOnlyTheCursorOverTheirPicture) {
    engine.canKeep = true;
    cDialog lit{2, "", 0, 0, 10, 100, 40, 0, 0, nullptr, nullptr};
    lit.visible = true;
    lit.backgroundRect = {0.0f, 0.0f, 1.0f, 1.0f};
    game.gui.dialogs.push_back(&lit);
    struct Frame {
        double at;
        const char* what;
        char drawn; // 'F' in full, 'C' the kept picture and the cursor, '-' not at all
        bool saved; // the dialogs' picture is kept in this frame
    } frames[] = {
        {0.20, "the first frame", 'F', false},
        {0.25, "the cursor moved: the dialogs are kept as drawn twice alike", 'F', true},
        {0.30, "the cursor moved again", 'C', false},
        {0.35, "and again", 'C', false},
        {0.40, "nothing new", '-', false},
        {0.45, "a dialog changed under the moving cursor", 'F', false},
        {0.50, "the cursor moved over the changed dialogs", 'F', true},
        {0.55, "and again", 'C', false},
        {0.60, "the engine's screen changed", 'F', true},
        {0.65, "the cursor moved", 'C', false},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        const std::size_t drawn = engine.drawn.size(), ended = engine.ended.size();
        const int saves = engine.saves, savedDrawn = engine.savedDrawn;
        if (f.at != 0.20 && f.at != 0.40 && f.at != 0.60)
            game.gui.cursorX += 5;
        if (f.at == 0.45)
            lit.screenRect.x += 1;
        engine.changed = f.at == 0.60;
        TickAt(f.at);
        EXPECT_EQ(engine.drawn.size() > drawn, f.drawn == 'F');
        EXPECT_EQ(engine.savedDrawn > savedDrawn, f.drawn == 'C');
        EXPECT_EQ(engine.ended.size() > ended, f.drawn != '-');
        EXPECT_EQ(engine.saves > saves, f.saved);
    }
    // Frames of the cursor alone leave the scene behind the menu standing:
    // their time goes to the next frame drawn in full.
    TickAt(0.70);
    lit.screenRect.x += 1;
    TickAt(0.75);
    EXPECT_NEAR(engine.drawn.back(), 150.0, 2.0);
    EXPECT_EQ(engine.ended[engine.ended.size() - 2], 0u);
    // The first refresh of the changed dialogs keeps their picture; later
    // refreshes keep the picture they have.
    const int saves = engine.saves;
    TickAt(2.0);
    EXPECT_EQ(engine.saves, saves + 1);
    TickAt(3.5);
    EXPECT_EQ(engine.saves, saves + 1);
    game.gui.cursorX += 5;
    TickAt(3.55);
    EXPECT_EQ(engine.saves, saves + 1);
    EXPECT_EQ(engine.savedDrawn, 5);
    game.gui.dialogs.clear();
}

TEST_F(StillMenuTest, AMovingCursorIsDrawnAndShownOnlyWhereItWasAndIsWhereTheScreenShowsInPart) {
    engine.canKeep = true;
    game.gui.cursorX = 400;
    game.gui.cursorY = 300;
    TickAt(0.20);
    game.gui.cursorX += 5;
    TickAt(0.25); // drawn twice alike: the dialogs' picture is kept
    ASSERT_EQ(engine.saves, 1);

    // An engine that shows the whole screen or nothing gets it all drawn.
    game.gui.cursorX += 5;
    TickAt(0.30);
    ASSERT_EQ(engine.savedAreas.size(), 1u);
    EXPECT_EQ(engine.savedAreas[0].w, -1);
    EXPECT_EQ(engine.ended.size(), 3u);
    EXPECT_TRUE(engine.shownAreas.empty());

    engine.showsArea = true;
    struct Move {
        const char* what;
        int dx, dy;
        bool hide;
        rect area; // the cursor's square before and after, in screen pixels
    } moves[] = {
        {"to the right", 5, 0, false, {410, 268, 37, 32}},
        {"down and left", -2, -4, false, {413, 264, 34, 36}},
        {"out of the window: its last place is drawn over", 0, 0, true, {413, 264, 32, 32}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        const std::size_t shown = engine.shownAreas.size();
        game.gui.cursorX += m.dx;
        game.gui.cursorY += m.dy;
        game.gui.cursorShown = !m.hide;
        TickAt(0.35 + 0.05 * static_cast<double>(shown));
        ASSERT_EQ(engine.shownAreas.size(), shown + 1);
        for (const rect& r : {engine.savedAreas.back(), engine.shownAreas.back()}) {
            EXPECT_EQ(r.x, m.area.x);
            EXPECT_EQ(r.y, m.area.y);
            EXPECT_EQ(r.w, m.area.w);
            EXPECT_EQ(r.h, m.area.h);
        }
        // Shown in part, not ended as a whole frame; the scene stands.
        EXPECT_EQ(engine.ended.size(), 3u);
        EXPECT_EQ(engine.drawn.size(), 2u);
    }
}

TEST_F(StillMenuTest, PlayAndAMenuThatLeavesTheSceneVisibleAreDrawnEveryFrame) {
    for (const char* what : {"play under the cover", "an uncovered menu"}) {
        SCOPED_TRACE(what);
        engine.drawn.clear();
        screen.begins = 0;
        if (what[0] == 'a') {
            game.state = GS_MENU;
            cover.opaquePicture = false;
        } else {
            game.state = GS_PLAYING;
        }
        const double start = what[0] == 'a' ? 1.0 : 0.2;
        for (int i = 0; i < 4; ++i)
            TickAt(start + 0.05 * i);
        EXPECT_EQ(engine.drawn.size(), 4u);
        EXPECT_EQ(screen.begins, 4);
    }
}

} // namespace
