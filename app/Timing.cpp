/*
 * Keeps stopwatches in a vector whose indices serve as handles, so a slot is marked free rather
 * than erased and the other handles stay valid.
 */
#include "app/Timing.h"

namespace {

constexpr float kFree = -1.0f;

} // namespace

bool cTiming::IsValid(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_Times.size();
}

int cTiming::AddTimer() {
    for (std::size_t i = 0; i < m_Times.size(); ++i) {
        if (m_Times[i] == kFree) {
            m_Times[i] = 0.0f;
            return static_cast<int>(i);
        }
    }
    m_Times.push_back(0.0f);
    return static_cast<int>(m_Times.size() - 1);
}

void cTiming::ResetTimer(int index) {
    if (IsValid(index))
        m_Times[index] = 0.0f;
}

float cTiming::GetTimer(int index) const {
    return IsValid(index) ? m_Times[index] : kFree;
}

void cTiming::FreeTimer(int index) {
    if (IsValid(index))
        m_Times[index] = kFree;
}

void cTiming::Update(float dt) {
    for (float& time : m_Times) {
        // A free slot must stay exactly -1: with dt added it would look taken, and AddTimer would
        // no longer find it.
        if (time != kFree)
            time += dt;
    }
}
