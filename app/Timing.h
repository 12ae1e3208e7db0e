#pragma once

#include <vector>

// A pool of stopwatches that the game advances only while a level is played.
// A slot holding -1.0 is free and is handed out again by AddTimer.
class cTiming {
public:
    virtual ~cTiming() = default;

    // Takes the first free slot (or a new one) and starts it at 0.
    int AddTimer();
    // Ignored for an index outside the pool.
    void ResetTimer(int index);
    // Elapsed seconds; -1.0 for an index outside the pool.
    float GetTimer(int index) const;
    void FreeTimer(int index);
    // Advances every stopwatch that is not free.
    void Update(float dt);

private:
    bool IsValid(int index) const;

    std::vector<float> m_Times;
};
