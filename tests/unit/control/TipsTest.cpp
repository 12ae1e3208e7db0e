// The tips manager: one pending request, each key once per run, keys
// without text, no tips file; and a tip shown on an event frame stops that
// frame's play where it stands.
#include "support/FakeClock.h"
#include "support/NoDrawEngine.h"
#include "support/TempDirectory.h"

#include "app/Timer.h"
#include "game/control/Game.h"
#include "game/control/GameTick.h"
#include "game/objects/GameObject.h"
#include "platform/Counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class TipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("tips.dat", "[tips]\ntip0=Robots come through the hatch.\ntip1=\n"
                              "tip3=Bonus!\n");
        dir.Enter();
        tips.Load();
        tips.SwitchOn(true);
    }
    void TearDown() override {
        g_Game.infoBoxShown = false;
        g_Game.gui.cursorShown = true;
    }

    TempDirectory dir;
    cTipManager tips;
};

TEST_F(TipsTest, OneRequestWaitsAndEachKeyIsTakenOnce) {
    // Two requests in the same tenth of a second: the first one wins, the
    // second is not remembered.
    tips.RequestTip("tip0");
    tips.RequestTip("tip3");
    EXPECT_EQ(tips.pendingKey, "tip0");
    EXPECT_EQ(tips.shownKeys, (std::vector<std::string>{"tip0"}));
    tips.Update();
    EXPECT_TRUE(tips.pendingKey.empty());
    EXPECT_TRUE(g_Game.infoBoxShown) << "the text went to the message box";
    g_Game.infoBoxShown = false;

    tips.RequestTip("tip0");
    EXPECT_TRUE(tips.pendingKey.empty()) << "a key is shown once per run";
    tips.RequestTip("tip3");
    EXPECT_EQ(tips.pendingKey, "tip3");
    tips.Update();

    // A key without text is taken, so never asked again, and shows nothing;
    // so does a key the file does not have.
    for (const char* key : {"tip1", "tip9"}) {
        g_Game.infoBoxShown = false;
        tips.RequestTip(key);
        EXPECT_EQ(tips.pendingKey, key);
        tips.Update();
        EXPECT_FALSE(g_Game.infoBoxShown) << key;
        EXPECT_TRUE(tips.pendingKey.empty());
    }
    EXPECT_EQ(tips.shownKeys, (std::vector<std::string>{"tip0", "tip3", "tip1", "tip9"}));
    EXPECT_EQ(tips.GetText("tip3"), "Bonus!");
}

TEST_F(TipsTest, NothingWithoutTheFileOrBeforeAGameSwitchesTipsOn) {
    cTipManager off;
    off.Load();
    off.RequestTip("tip0");
    EXPECT_TRUE(off.pendingKey.empty()) << "tips start switched off";
    EXPECT_TRUE(off.shownKeys.empty());

    TempDirectory empty;
    empty.Enter();
    cTipManager none;
    none.Load();
    none.SwitchOn(true);
    none.RequestTip("tip0");
    EXPECT_TRUE(none.pendingKey.empty());
    EXPECT_EQ(none.GetText("locked"), "");
}

class cCountingSimulator : public cTickSimulator {
public:
    float GetTime() override { return time; }
    int GetRunState() override { return 0; }
    void TestRacketOverlap(cPhisicObject*, float) override { ++calls; }
    void Step(float target, float) override {
        ++calls;
        time = target;
    }
    void Move(float dt) override {
        ++calls;
        time += dt;
    }
    float time = 0.0f;
    int calls = 0;
};

class cTimedProbe : public cGameObject {
public:
    void Run() { ++runs; }
    int runs = 0;
};

TEST_F(TipsTest, TipOnAnEventFrameEndsThatFramesPlay) {
    UseFakeClock(1000000000LL);
    g_Timer.Start();
    g_Tick = TickState();
    g_Game.tips.Load();
    g_Game.tips.SwitchOn(true);
    g_Game.state = GS_PLAYING;
    g_Game.phase = GP_LEVEL_START_WAIT; // no robot waves
    cTimedProbe probe;
    g_Game.timedCalls.AddCycleCall0(0.0001f, 0.0001f, -1.0f, &probe, &cTimedProbe::Run);

    cNoDrawEngine engine;
    cCountingSimulator simulator;
    simulator.time = 0.19f;
    g_Game.tips.RequestTip("tip0");
    FakeClock() += 200000000LL; // 0.2 s: an event frame, and everything else is due too
    RunTick(g_Game, engine, simulator);
    EXPECT_EQ(g_Game.state, GS_MENU);
    EXPECT_TRUE(g_Game.paused);
    EXPECT_EQ(simulator.calls, 0) << "no bat test or physics step after the tip";
    EXPECT_EQ(probe.runs, 0) << "no timed calls after the tip";

    // Without a tip the same frame plays on.
    g_Timer.Resume();
    g_Game.paused = false;
    g_Game.state = GS_PLAYING;
    g_Tick = TickState();
    FakeClock() += 200000000LL;
    simulator.time = 0.39f;
    RunTick(g_Game, engine, simulator);
    EXPECT_GT(simulator.calls, 0);
    EXPECT_EQ(probe.runs, 1);

    // The probe goes with this test.
    g_Game.timedCalls.Clear();
}

} // namespace
