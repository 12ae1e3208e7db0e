/*
 * Supplies a nanosecond count through a replaceable function pointer. The reported frequency is
 * fixed, so a replacement source has to count nanoseconds as well.
 */
#include "platform/Counter.h"

#include <time.h>

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

std::int64_t ReadMonotonicClock() {
    timespec now{};
    // Seconds are widened to 64 bits before the multiplication.
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

CounterSource g_CounterSource = ReadMonotonicClock;

} // namespace

std::int64_t GetCounterFrequency() {
    return kNanosecondsPerSecond;
}

std::int64_t ReadCounter() {
    return g_CounterSource();
}

void SetCounterSource(CounterSource source) {
    g_CounterSource = source ? source : ReadMonotonicClock;
}
