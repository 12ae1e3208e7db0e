#pragma once

#include "ui/widgets/GuiFrame.h"

class cGame;
class cPhisicObject;
class cSimulator;

// The frame tick's own values, kept for the life of the program.
struct TickState {
    float frameNow = 0.0f; // clock of the current frame, seconds
    unsigned frameMs = 0;  // milliseconds since the previous frame; 0 while paused
    float lastEventFrame = 0.0f;
    float lastFullStep = 0.0f;
    float lastTimedRun = 0.0f;
    float levelStartWait = -1.0f; // start of the level-start wait; -1.0 not begun
    cGuiFrame gui;                // the dialogs of the current frame
    cGuiFrame guiShown;           // the dialogs of the last frame shown
    cGuiFrame top;                // the cursor and overlay of the current frame
    cGuiFrame topShown;           // the cursor and overlay of the last frame shown
    bool screenSaved = false;     // the engine holds the dialogs shown, without the top
    float lastShown = -1.0f;      // clock of the last frame shown; -1.0 none yet
    unsigned unshownMs = 0;       // frame time of the still frames since then
};
extern TickState g_Tick;

// Intervals of the tick, in seconds.
constexpr float TICK_EVENT_INTERVAL = 0.1f;
constexpr float TICK_PHYSICS_LAG_CAP = 0.06f;
constexpr float TICK_FULL_STEP_INTERVAL = 0.035f;
constexpr float TICK_TIMED_CALL_INTERVAL = 0.05f;
constexpr float TICK_LEVEL_START_WAIT = 1.5f;
// A menu that shows nothing new is not drawn again, but at least this often:
// whatever the window system may lose unannounced comes back soon.
constexpr float TICK_STILL_REFRESH = 1.0f;

// The render engine as the tick drives it.
class cTickEngine {
public:
    virtual ~cTickEngine() = default;
    virtual void DrawFrame(unsigned ms) = 0;
    virtual void Set2DMode(int mode) = 0;
    virtual void EndFrame(unsigned ms) = 0;
    // Whether the screen may differ from the last frame shown for a reason
    // other than the GUI's drawing calls (see cEngine::ScreenChanged).
    virtual bool ScreenChanged() { return true; }
    // Keeps what the frame shows so far (in the GUI's 2D mode, before the
    // cursor): the picture of still dialogs, to be shown again under a cursor
    // that moved.
    virtual void SaveScreen() {}
    // Whether a picture kept by SaveScreen fits the screen as it is now.
    virtual bool HasSavedScreen() { return false; }
    // Draws the kept picture over the whole screen, or over the given area
    // of it, in the GUI's 2D mode, leaving the colour as it was when it was
    // kept.
    virtual void DrawSavedScreen(const rect*) {}
    // Whether EndFrameIn can show a part of the screen alone.
    virtual bool CanShowArea() { return false; }
    // Ends a frame that drew only within the area and moved no scene: the
    // rest of the screen keeps the picture it shows.
    virtual void EndFrameIn(const rect&) {}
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

// The game's own simulator as the tick drives it: cGame::Tick's, and that of
// a test or fuzz target that plays the real rules without drawing.
class cGameSimulator : public cTickSimulator {
public:
    explicit cGameSimulator(cSimulator& simulator) : m_Simulator(simulator) {}
    float GetTime() override;
    int GetRunState() override;
    void TestRacketOverlap(cPhisicObject* body, float now) override;
    void Step(float target, float dt) override;
    void Move(float dt) override;

private:
    cSimulator& m_Simulator;
};

// One frame of the game on the given engine and simulator; cGame::Tick runs
// it on the game's own.
void RunTick(cGame& game, cTickEngine& engine, cTickSimulator& simulator);
