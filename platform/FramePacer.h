#pragma once

#include <cstdint>

// Keeps the main loop from drawing faster than the display shows.  A driver
// that synchronises buffer swaps to the display already paces the loop; where
// the swap interval is 0 (vertical synchronisation off, or a driver that
// refuses to set it) the loop waits until the next frame of the display's
// refresh rate is due.  The game clock is real time, so play is the same at
// any frame rate.
class cFramePacer {
public:
    // Nanoseconds until the next frame is due; 0 when it is due now, and the
    // frame then counts as started.
    std::int64_t TimeUntilNextFrame();

private:
    void Refresh(std::int64_t now);

    std::int64_t m_Due = 0;       // monotonic time at which the next frame is due
    std::int64_t m_Period = 0;    // nanoseconds per frame
    std::int64_t m_NextCheck = 0; // when the refresh rate and swap interval are read again
    bool m_Paced = true;
};

// Sleeps for the given nanoseconds (nothing for 0 or less).
void SleepNanoseconds(std::int64_t nanoseconds);

// The frame period of a refresh rate in Hz; a rate the display does not
// report (0 or less) counts as 60 Hz.
std::int64_t FramePeriodOf(int refreshRate);

// The due time of the frame after one that was due at `due` and started at
// `now`: one period later, so that the rate holds on average.  A loop that
// fell a whole period behind starts afresh from now instead of racing to
// catch up.
std::int64_t NextFrameDue(std::int64_t due, std::int64_t now, std::int64_t period);
