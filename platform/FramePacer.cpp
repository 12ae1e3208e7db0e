#include "platform/FramePacer.h"

#include <SDL.h>

#include <cerrno>
#include <time.h>

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;
// The display mode and the swap interval change rarely (settings, the
// console): they are read again once a second.
constexpr std::int64_t kCheckInterval = kNanosecondsPerSecond;

std::int64_t MonotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

int CurrentRefreshRate() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display < 0)
        display = 0;
    SDL_DisplayMode mode{};
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

// A swap interval other than 0 makes the driver wait for the display.
bool DriverPacesSwaps() {
    return SDL_GL_GetCurrentContext() != nullptr && SDL_GL_GetSwapInterval() != 0;
}

} // namespace

std::int64_t FramePeriodOf(int refreshRate) {
    if (refreshRate <= 0)
        refreshRate = 60;
    return kNanosecondsPerSecond / refreshRate;
}

std::int64_t NextFrameDue(std::int64_t due, std::int64_t now, std::int64_t period) {
    std::int64_t next = due + period;
    return next <= now ? now + period : next;
}

void cFramePacer::Refresh(std::int64_t now) {
    m_Period = FramePeriodOf(CurrentRefreshRate());
    m_Paced = !DriverPacesSwaps();
    m_NextCheck = now + kCheckInterval;
}

std::int64_t cFramePacer::TimeUntilNextFrame() {
    const std::int64_t now = MonotonicNow();
    if (now >= m_NextCheck)
        Refresh(now);
    if (!m_Paced) {
        // Pacing that resumes later starts from the frame it resumes on.
        m_Due = now;
        return 0;
    }
    if (now < m_Due)
        return m_Due - now;
    m_Due = NextFrameDue(m_Due, now, m_Period);
    return 0;
}

void SleepNanoseconds(std::int64_t nanoseconds) {
    if (nanoseconds <= 0)
        return;
    timespec wait{static_cast<time_t>(nanoseconds / kNanosecondsPerSecond),
                  static_cast<long>(nanoseconds % kNanosecondsPerSecond)};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}
