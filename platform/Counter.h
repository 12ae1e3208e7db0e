#pragma once

#include <cstdint>

// The high-resolution counter behind the game clock: CLOCK_MONOTONIC in
// nanoseconds.  Tests replace the source with a function of their own so that
// time can be stepped exactly.
using CounterSource = std::int64_t (*)();

// Counts per second of ReadCounter (nanoseconds, so 1000000000).
std::int64_t GetCounterFrequency();

// The current counter value from the installed source.
std::int64_t ReadCounter();

// Installs another counter source; nullptr puts the monotonic clock back.
void SetCounterSource(CounterSource source);
