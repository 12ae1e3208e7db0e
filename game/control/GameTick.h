#pragma once

class cGame;
class cPhisicObject;

// The frame tick's own values, kept for the life of the program.
struct TickState {
    float frameNow = 0.0f; // clock of the current frame, seconds
    unsigned frameMs = 0;  // milliseconds since the previous frame; 0 while paused
    float lastEventFrame = 0.0f;
    float lastFullStep = 0.0f;
    float lastTimedRun = 0.0f;
    float levelStartWait = -1.0f; // start of the level-start wait; -1.0 not begun
};
extern TickState g_Tick;

// Intervals of the tick, in seconds.
constexpr float TICK_EVENT_INTERVAL = 0.1f;
constexpr float TICK_PHYSICS_LAG_CAP = 0.06f;
constexpr float TICK_FULL_STEP_INTERVAL = 0.035f;
constexpr float TICK_TIMED_CALL_INTERVAL = 0.05f;
constexpr float TICK_LEVEL_START_WAIT = 1.5f;

// The render engine as the tick drives it.
class cTickEngine {
public:
    virtual ~cTickEngine() = default;
    virtual void DrawFrame(unsigned ms) = 0;
    virtual void Set2DMode(int mode) = 0;
    virtual void EndFrame(unsigned ms) = 0;
};

// The simulator as the tick drives it.
class cTickSimulator {
public:
    virtual ~cTickSimulator() = default;
    virtual float GetTime() = 0;
    virtual int GetRunState() = 0;
    virtual void TestRacketOverlap(cPhisicObject* batBody, float now) = 0;
    virtual void Step(float target, float dt) = 0;
    virtual void Move(float dt) = 0;
};

// One frame of the game on the given engine and simulator; cGame::Tick runs
// it on the game's own.
void RunTick(cGame& game, cTickEngine& engine, cTickSimulator& simulator);
