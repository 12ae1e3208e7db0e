#pragma once

#include <cstdint>

// The game clock: seconds since Start as a float, read from the platform
// counter and cached once per frame so that everything in one frame sees the
// same "now".  A pause lets the counter run on; Resume moves the origin forward
// by the paused interval, so game time continues as if no pause had happened.
class cTimer {
public:
    // Takes the counter frequency; every other field starts at 0.
    cTimer();
    virtual ~cTimer() = default;

    // Origin := counter now; the cached value, delta reference and pause are
    // cleared.
    void Start();
    // Reads the counter into the cached seconds.
    void Update();
    // The cached seconds; reads the counter only while nothing is cached.
    float GetTime();
    // Whole milliseconds since the previous call.  The fraction left over is
    // carried into the next call, so the deltas add up to the clock even at
    // frame rates above 1000 per second.  0 after the clock stepped back
    // (the first call after a resumed pause).
    int GetDeltaMs();
    void Pause();
    void Resume();

private:
    std::int64_t m_Base = 0;
    std::int64_t m_Frequency = 0;
    std::int64_t m_PauseStart = 0;
    std::int64_t m_Counter = 0;
    float m_Seconds = 0.0f;
    float m_Previous = 0.0f;
    double m_RemainderMs = 0.0;
};

extern cTimer g_Timer;
