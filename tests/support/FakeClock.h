#pragma once

// A clock the test sets: in place of the system's monotonic counter the
// counter reads the nanoseconds the test writes here.  The reset after every
// test (FreshGlobals.cpp) puts the system's clock back.
#include "platform/Counter.h"

#include <cstdint>

// The counter's value, in nanoseconds.
inline std::int64_t& FakeClock() {
    static std::int64_t nanoseconds = 0;
    return nanoseconds;
}
inline std::int64_t ReadFakeClock() {
    return FakeClock();
}
// Puts the clock in place of the system's, at that many nanoseconds.
inline void UseFakeClock(std::int64_t nanoseconds) {
    FakeClock() = nanoseconds;
    SetCounterSource(ReadFakeClock);
}
