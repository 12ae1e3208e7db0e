#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// Deferred and periodic calls of member functions: "call this member of that
// object at game time t" (one-shot) or "every p seconds from t until t + d"
// (cycle).  Times are seconds on g_Timer.

// Names one scheduled call.  Handles are serial numbers, never addresses, so a
// handle of a call that has ended or been removed matches no later call.  A
// default handle names no call.
struct TimedCallHandle {
    std::uint64_t serial = 0;

    explicit operator bool() const { return serial != 0; }
    bool operator==(const TimedCallHandle& other) const { return serial == other.serial; }
    bool operator!=(const TimedCallHandle& other) const { return serial != other.serial; }
};

// Whether the target of a call has died, so that the call is dropped unrun.
// Targets that can die declare an overload for their class next to it (game
// objects report their dead flag); everything else never dies.
inline bool IsTimedCallTargetDead(const void*) {
    return false;
}

class cTimedCall {
public:
    explicit cTimedCall(float dueTime) : m_DueTime(dueTime) {}
    virtual ~cTimedCall() = default;

    cTimedCall(const cTimedCall&) = delete;
    cTimedCall& operator=(const cTimedCall&) = delete;

    virtual void Execute() = 0;
    virtual bool IsTargetDead() = 0;
    // After a firing: true when the call is finished (one-shot).
    virtual bool AfterFire() = 0;
    virtual bool IsExpired(float now) = 0;
    virtual void* GetObject() = 0;

    float GetDueTime() const { return m_DueTime; }
    // A due time of 0 or less never comes due.
    bool IsDue(float now) const { return m_DueTime > 0.0f && now >= m_DueTime; }

protected:
    float m_DueTime;
};

// One-shot call on a T.
template <class T> class cCall : public cTimedCall {
public:
    cCall(float dueTime, T* target) : cTimedCall(dueTime), m_Target(target) {}

    bool IsTargetDead() override { return IsTimedCallTargetDead(m_Target); }
    bool AfterFire() override {
        m_DueTime = -1.0f;
        return true;
    }
    bool IsExpired(float) override { return false; }
    void* GetObject() override { return m_Target; }

protected:
    T* m_Target;
};

template <class T, class R> class cCall0 : public cCall<T> {
public:
    using Member = R (T::*)();
    cCall0(float dueTime, T* target, Member member) : cCall<T>(dueTime, target), m_Member(member) {}
    void Execute() override { (this->m_Target->*m_Member)(); }

private:
    Member m_Member;
};

template <class T, class R, class A> class cCall1 : public cCall<T> {
public:
    using Member = R (T::*)(A);
    cCall1(float dueTime, T* target, Member member, A a)
        : cCall<T>(dueTime, target), m_Member(member), m_A(a) {}
    void Execute() override { (this->m_Target->*m_Member)(m_A); }

private:
    Member m_Member;
    std::decay_t<A> m_A;
};

template <class T, class R, class A, class B> class cCall2 : public cCall<T> {
public:
    using Member = R (T::*)(A, B);
    cCall2(float dueTime, T* target, Member member, A a, B b)
        : cCall<T>(dueTime, target), m_Member(member), m_A(a), m_B(b) {}
    void Execute() override { (this->m_Target->*m_Member)(m_A, m_B); }

private:
    Member m_Member;
    std::decay_t<A> m_A;
    std::decay_t<B> m_B;
};

// Repeating call on a T: due at start, start + period, ... until the end
// time (-1.0: never ends by itself).
template <class T> class cCycleCall : public cTimedCall {
public:
    cCycleCall(float startTime, float period, float endTime, T* target)
        : cTimedCall(startTime), m_Target(target), m_Period(period), m_EndTime(endTime) {}

    void Execute() override {}
    bool IsTargetDead() override { return IsTimedCallTargetDead(m_Target); }
    bool AfterFire() override {
        m_DueTime += m_Period;
        return false;
    }
    bool IsExpired(float now) override { return m_EndTime != -1.0f && now >= m_EndTime; }
    void* GetObject() override { return m_Target; }

    float GetPeriod() const { return m_Period; }
    float GetEndTime() const { return m_EndTime; }

protected:
    T* m_Target;
    float m_Period;
    float m_EndTime;
};

template <class T, class R> class cCycleCall0 : public cCycleCall<T> {
public:
    using Member = R (T::*)();
    cCycleCall0(float startTime, float period, float endTime, T* target, Member member)
        : cCycleCall<T>(startTime, period, endTime, target), m_Member(member) {}
    void Execute() override { (this->m_Target->*m_Member)(); }

private:
    Member m_Member;
};

template <class T, class R, class A> class cCycleCall1 : public cCycleCall<T> {
public:
    using Member = R (T::*)(A);
    cCycleCall1(float startTime, float period, float endTime, T* target, Member member, A a)
        : cCycleCall<T>(startTime, period, endTime, target), m_Member(member), m_A(a) {}
    void Execute() override { (this->m_Target->*m_Member)(m_A); }

private:
    Member m_Member;
    std::decay_t<A> m_A;
};

template <class T, class R, class A, class B> class cCycleCall2 : public cCycleCall<T> {
public:
    using Member = R (T::*)(A, B);
    cCycleCall2(float startTime, float period, float endTime, T* target, Member member, A a, B b)
        : cCycleCall<T>(startTime, period, endTime, target), m_Member(member), m_A(a), m_B(b) {}
    void Execute() override { (this->m_Target->*m_Member)(m_A, m_B); }

private:
    Member m_Member;
    std::decay_t<A> m_A;
    std::decay_t<B> m_B;
};

// Keeps a template parameter out of deduction: the member function alone
// fixes the types, and the target and arguments convert to them.
template <class T> struct cNoDeduce { using Type = T; };
template <class T> using NoDeduce = typename cNoDeduce<T>::Type;

// The game's list of pending calls, in insertion order; it owns the calls.
// A run may be changed from inside an Execute: new calls are visited in the
// same run, removed calls never run afterwards, and after Clear the run stops.
class cTimedCallList {
public:
    cTimedCallList() = default;
    ~cTimedCallList();

    cTimedCallList(const cTimedCallList&) = delete;
    cTimedCallList& operator=(const cTimedCallList&) = delete;

    template <class T, class R>
    TimedCallHandle AddCall0(float dueTime, NoDeduce<T>* target, R (T::*member)()) {
        return Append(new cCall0<T, R>(dueTime, target, member));
    }
    template <class T, class A, class R>
    TimedCallHandle AddCall1(float dueTime, NoDeduce<T>* target, R (T::*member)(A), NoDeduce<A> a) {
        return Append(new cCall1<T, R, A>(dueTime, target, member, a));
    }
    template <class T, class A, class B, class R>
    TimedCallHandle AddCall2(float dueTime, NoDeduce<T>* target, R (T::*member)(A, B),
                             NoDeduce<A> a, NoDeduce<B> b) {
        return Append(new cCall2<T, R, A, B>(dueTime, target, member, a, b));
    }

    // A duration of -1.0 never ends; otherwise the call ends at start + duration.
    template <class T, class R>
    TimedCallHandle AddCycleCall0(float startTime, float period, float duration,
                                  NoDeduce<T>* target, R (T::*member)()) {
        return Append(
            new cCycleCall0<T, R>(startTime, period, EndTime(startTime, duration), target, member));
    }
    template <class T, class A, class R>
    TimedCallHandle AddCycleCall1(float startTime, float period, float duration,
                                  NoDeduce<T>* target, R (T::*member)(A), NoDeduce<A> a) {
        return Append(new cCycleCall1<T, R, A>(startTime, period, EndTime(startTime, duration),
                                               target, member, a));
    }
    template <class T, class A, class B, class R>
    TimedCallHandle AddCycleCall2(float startTime, float period, float duration,
                                  NoDeduce<T>* target, R (T::*member)(A, B), NoDeduce<A> a,
                                  NoDeduce<B> b) {
        return Append(new cCycleCall2<T, R, A, B>(startTime, period, EndTime(startTime, duration),
                                                  target, member, a, b));
    }

    // Runs every due call once, in list order.
    void Run(float now);
    void Clear();
    // Nothing when the call has already ended or been removed.
    void Remove(TimedCallHandle handle);
    // Removes every call aimed at the object.
    void RemoveOwner(const void* object);

    // The number of pending calls.
    std::size_t GetCount() const;

private:
    struct Entry {
        std::uint64_t serial;
        cTimedCall* call; // null once removed during a run
    };

    static float EndTime(float startTime, float duration) {
        return duration == -1.0f ? -1.0f : startTime + duration;
    }
    TimedCallHandle Append(cTimedCall* call);
    // Deletes the call of an entry, or only marks it when it is executing.
    void Discard(Entry& entry);
    void Compact();

    std::vector<Entry> m_Calls;
    std::uint64_t m_NextSerial = 1;
    bool m_Running = false;
    std::uint64_t m_ExecutingSerial = 0;
    bool m_ExecutingRemoved = false;
    bool m_ClearedDuringRun = false;
};
