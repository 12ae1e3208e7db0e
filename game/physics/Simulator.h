#pragma once

#include <cstddef>
#include <vector>

class cPhisicObject;

// The flat collision and motion engine of the play field.  Bodies live in two
// lists: movers are integrated and tested against the later movers and all
// statics; statics are only ever the second side of a pair.  A full Step
// advances in sub-steps of at most 0.01 s with contact tests, Move advances
// by motion alone.
class cSimulator {
public:
    struct Gravitator {
        float strength;
        cPhisicObject* body;
    };

    enum RunState {
        RS_IDLE = 0,
        RS_STEP = 1,
        RS_MOVE = 2,
        RS_PAUSED = 3,
        RS_PURGE = 4,
    };

    cSimulator() = default;
    cSimulator(const cSimulator&) = delete;
    cSimulator& operator=(const cSimulator&) = delete;

    // Deletes every body (statics, movers, gravitators) and empties the lists.
    void Free();
    void AddGravitator(cPhisicObject* body);

    // Full step to the target time with contact tests.
    void Step(float target, float dt);
    // Motion alone; contacts already found are still answered when due.
    void Move(float dt);
    // Immediate contacts of balls with the top of a bat.
    void TestRacketOverlap(cPhisicObject* bat, float now);

    // Answers the pending contact of a moving body.
    void Respond(cPhisicObject* x);
    // Unit direction of a ball leaving the bat, by where it meets the bat.
    void RacketBounceDirection(const cPhisicObject* bat, const cPhisicObject* ball,
                               float* direction) const;
    // Sends a body off in a random direction around its contact normal.
    void RandomDeflect(cPhisicObject* body);

    // Whether a later mover b is tested against the mover a.
    static bool MovingPairFilter(const cPhisicObject* a, const cPhisicObject* b);
    // Whether the static body s is tested against the mover a.
    static bool StaticPairFilter(const cPhisicObject* a, const cPhisicObject* s);

    void ApplyGravitation(cPhisicObject* body, float dt);
    bool TestPair(cPhisicObject* a, cPhisicObject* b, float time);
    bool TestCircleTriangle(cPhisicObject* c, cPhisicObject* t, float time);
    bool TestCircleWedge(cPhisicObject* c, cPhisicObject* w, float time);
    bool TestCircleRounded(cPhisicObject* c, cPhisicObject* h, float time);
    // Deletes the dead bodies of a list, keeping the order of the others, and
    // drops every reference the remaining bodies hold to them.
    void PurgeDead(std::vector<cPhisicObject*>& list);

    std::vector<Gravitator> gravitators;
    std::vector<cPhisicObject*> statics;
    std::vector<cPhisicObject*> movers;
    float time = -1.0f;
    float lastPurge = -1.0f;
    int runState = RS_IDLE;
    // Walk the pairs exactly as designed, without the shortcuts of the
    // ordinary walk; both give the same results (the determinism test
    // compares them).
    bool plainPairWalk = false;

private:
    struct ContactPoint {
        float x, y; // robots' heights corrected
        int kind;   // the owner's kind, -1 without owner
        int id;
        bool dead;
        bool wall;
        bool skip; // a mover that is never the second side of a pair
    };

    void SnapshotContactPoints();
    void TestAgainstAllPlain(size_t i);
    void TestAgainstAll(size_t i);
    bool TestShapes(cPhisicObject* a, cPhisicObject* b, const float* pa, const float* pb,
                    float time);
    bool TestCirclePair(cPhisicObject* a, cPhisicObject* b, const float* pa, const float* pb,
                        float time);
    bool TestCircleWall(cPhisicObject* a, cPhisicObject* b, float time);
    bool TestCircleBox(cPhisicObject* a, cPhisicObject* b, float time);
    void MoveBody(cPhisicObject* body, float dt);
    void RespondCircles(cPhisicObject* x, cPhisicObject* p);
    void RespondWall(cPhisicObject* c, cPhisicObject* w);
    void RespondShape(cPhisicObject* x, cPhisicObject* p, cPhisicObject* c, cPhisicObject* s,
                      float speedBefore);

    std::vector<ContactPoint> moverPoints;
    std::vector<ContactPoint> staticPoints;
};
