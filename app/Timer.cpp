#include "app/Timer.h"

#include "platform/Counter.h"

cTimer::cTimer() : m_Frequency(GetCounterFrequency()) {}

void cTimer::Start() {
    m_Base = ReadCounter();
    m_Seconds = 0.0f;
    m_Previous = 0.0f;
    m_PauseStart = 0;
    m_RemainderMs = 0.0;
}

void cTimer::Update() {
    m_Counter = ReadCounter();
    m_Seconds = static_cast<float>(m_Counter - m_Base) / static_cast<float>(m_Frequency);
}

float cTimer::GetTime() {
    if (m_Seconds == 0.0f)
        Update();
    return m_Seconds;
}

int cTimer::GetDeltaMs() {
    if (m_Seconds < m_Previous) {
        m_Previous = m_Seconds;
        m_RemainderMs = 0.0;
        return 0;
    }
    if (m_Seconds == 0.0f)
        Update();
    // The difference of two floats is exact in double, so the carried
    // remainder keeps the sum of all deltas equal to the clock's advance.
    double elapsedMs =
        (static_cast<double>(m_Seconds) - static_cast<double>(m_Previous)) * 1000.0 + m_RemainderMs;
    int result = static_cast<int>(elapsedMs);
    m_RemainderMs = elapsedMs - result;
    m_Previous = m_Seconds;
    return result;
}

void cTimer::Pause() {
    // A second pause before the resume keeps the first start: the whole time
    // since then is taken out of game time at the resume.
    if (m_PauseStart == 0)
        m_PauseStart = ReadCounter();
    m_Seconds = 0.0f;
    m_Previous = 0.0f;
    m_RemainderMs = 0.0;
}

void cTimer::Resume() {
    if (m_PauseStart == 0)
        return;
    m_Counter = ReadCounter();
    m_Base += m_Counter - m_PauseStart;
    m_PauseStart = 0;
    // A pause with no frame in it (a box closed by a click already on its
    // way) left the delta's reference at 0: the next frame would count the
    // whole game as one.  It counts from the resume instead.
    const float resumedAt =
        static_cast<float>(m_Counter - m_Base) / static_cast<float>(m_Frequency);
    if (m_Previous < resumedAt) {
        m_Previous = resumedAt;
        m_RemainderMs = 0.0;
    }
}
