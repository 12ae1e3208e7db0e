/*
 * Keeps scheduled calls in a list that may change while it is being run. Append adds entries, and
 * Run fires the due ones and deletes those that are finished. During a run, removal only empties
 * an entry, so indices stay valid until Compact erases the empty ones at the end. The executing
 * call is deleted by Run itself, after its Execute returns.
 */
#include "app/TimedCall.h"

#include <algorithm>

cTimedCallList::~cTimedCallList() {
    Clear();
}

TimedCallHandle cTimedCallList::Append(cTimedCall* call) {
    TimedCallHandle handle{m_NextSerial++};
    m_Calls.push_back({handle.serial, call});
    return handle;
}

void cTimedCallList::Discard(Entry& entry) {
    if (!entry.call)
        return;
    if (m_Running && entry.serial == m_ExecutingSerial)
        m_ExecutingRemoved = true; // Run deletes it once its Execute returns
    else
        delete entry.call;
    entry.call = nullptr;
}

void cTimedCallList::Compact() {
    m_Calls.erase(std::remove_if(m_Calls.begin(), m_Calls.end(),
                                 [](const Entry& entry) { return entry.call == nullptr; }),
                  m_Calls.end());
}

void cTimedCallList::Run(float now) {
    // A Run started from inside an Execute does nothing.
    if (m_Running)
        return;
    m_Running = true;
    m_ClearedDuringRun = false;
    // By index: an Execute may append calls (visited in this run) and
    // reallocate the list.
    for (std::size_t i = 0; i < m_Calls.size() && !m_ClearedDuringRun; ++i) {
        cTimedCall* call = m_Calls[i].call;
        if (!call)
            continue;
        bool finished = false;
        if (call->IsDue(now)) {
            if (call->IsTargetDead()) {
                finished = true;
            } else {
                m_ExecutingSerial = m_Calls[i].serial;
                m_ExecutingRemoved = false;
                call->Execute();
                // Serials start at 1, so 0 matches no entry.
                m_ExecutingSerial = 0;
                if (m_ExecutingRemoved) {
                    delete call;
                    // The call is gone and its entry already null, so AfterFire and IsExpired must
                    // not be reached.
                    continue;
                }
                finished = call->AfterFire();
            }
        }
        // A cycle fires at most once per run: due at 1.0 with period 0.5, a run at 2.2 fires once
        // and leaves it due at 1.5.
        if (finished || call->IsExpired(now)) {
            delete call;
            m_Calls[i].call = nullptr;
        }
    }
    m_Running = false;
    Compact();
}

void cTimedCallList::Clear() {
    for (Entry& entry : m_Calls)
        Discard(entry);
    m_Calls.clear();
    // Stops the loop even if the same Execute appends new calls after clearing; those wait for the
    // next run.
    if (m_Running)
        m_ClearedDuringRun = true;
}

void cTimedCallList::Remove(TimedCallHandle handle) {
    if (!handle)
        return;
    for (Entry& entry : m_Calls) {
        if (entry.serial == handle.serial && entry.call) {
            Discard(entry);
            break;
        }
    }
    if (!m_Running)
        Compact();
}

void cTimedCallList::RemoveOwner(const void* object) {
    for (Entry& entry : m_Calls) {
        // Compares plain addresses, so object must be the same pointer value the call was
        // scheduled with.
        if (entry.call && entry.call->GetObject() == object)
            Discard(entry);
    }
    if (!m_Running)
        Compact();
}

std::size_t cTimedCallList::GetCount() const {
    return static_cast<std::size_t>(std::count_if(
        m_Calls.begin(), m_Calls.end(), [](const Entry& entry) { return entry.call != nullptr; }));
}
