#pragma once

#include <list>

class cPhisicObject;

// The two-dimensional collision and motion simulator.
class cSimulator {
public:
    // Run states.
    enum { RS_IDLE = 0, RS_STEP = 1, RS_MOVE = 2, RS_PAUSED = 3, RS_PURGE = 4 };

    // Deletes every body and empties the lists; logs "SIMULATOR: Free - ok".
    void Free();
    // A full step with contact tests up to the target time.
    void Step(float target, float dt);
    // Motion without contact tests.
    void Move(float dt);
    // Immediate contacts of the balls against a bat.
    void TestRacketOverlap(cPhisicObject* batBody, float now);

    std::list<cPhisicObject*> statics;
    std::list<cPhisicObject*> movers;
    float time = -1.0f;
    float lastPurge = -1.0f;
    int runState = RS_IDLE;
};
