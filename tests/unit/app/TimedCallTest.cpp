/*
 * Checks the list that calls methods on objects at given times: calls are added with a due time,
 * and Run(now) fires those that have come due, in the order they were added. Targets write their
 * names into a trace, which the tests compare run by run with the expected text. Besides the
 * timing of one-shot and repeating calls, the tests cover copied arguments, dead targets, removal
 * by handle or by owner, and changes made to the list while it is running.
 */
#include "app/TimedCall.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A target that records its calls and can act on the list from inside them.
struct Target {
    std::string name;
    // Not owned; it must outlive the target. Copies of a target share the same trace.
    std::vector<std::string>* trace;
    bool dead = false;
    // Runs after the name is recorded, so the trace shows the call even when this hook clears the
    // list.
    std::function<void()> onFire;

    void Fire() {
        trace->push_back(name);
        if (onFire)
            onFire();
    }
    // Puts both arguments into the entry: 7 and true on target "a" give "a:7+".
    void Take(int a, bool b) { trace->push_back(name + ":" + std::to_string(a) + (b ? "+" : "-")); }
    void TakeText(const std::string& text) { trace->push_back(name + ":" + text); }
};

// Found by the list through the argument's type, so it has to stay in the same namespace as
// Target. It reads the object itself, which means a dead target must still exist when its call
// comes due, unless its calls were removed before.
bool IsTimedCallTargetDead(const Target* target) {
    return target->dead;
}

class TimedCallTest : public ::testing::Test {
protected:
    Target Make(const std::string& name) { return Target{name, &trace, false, {}}; }
    // The runs of a list at the given times; returns what fired, run by run.
    std::vector<std::string> RunAt(std::initializer_list<float> times) {
        std::vector<std::string> runs;
        for (float now : times) {
            // Emptied before each run, so that a string holds only what that run fired; a run that
            // fires nothing gives "".
            trace.clear();
            list.Run(now);
            std::string fired;
            for (const std::string& t : trace)
                fired += (fired.empty() ? "" : " ") + t;
            runs.push_back(fired);
        }
        trace.clear();
        return runs;
    }

    std::vector<std::string> trace;
    cTimedCallList list;
};

} // namespace

TEST_F(TimedCallTest, OneShotFiresOnceAtItsDueTime) {
    Target a = Make("a");
    list.AddCall0(10.0f, &a, &Target::Fire);
    // The due time itself counts: nothing at 9.95, the call at 10.0, and by 10.05 it has left the
    // list.
    EXPECT_EQ(RunAt({9.95f, 10.0f, 10.05f}), (std::vector<std::string>{"", "a", ""}));
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(TimedCallTest, DueTimesOfZeroOrLessNeverFire) {
    Target a = Make("a");
    list.AddCall0(0.0f, &a, &Target::Fire);
    list.AddCall0(-1.0f, &a, &Target::Fire);
    EXPECT_EQ(RunAt({0.0f, 5.0f}), (std::vector<std::string>{"", ""}));
    // Such calls are not discarded either; they stay in the list and are counted.
    EXPECT_EQ(list.GetCount(), 2u);
}

TEST_F(TimedCallTest, CycleCallsFireOncePerRunUntilTheirEnd) {
    struct Case {
        const char* name;
        float start, period, duration;
        std::vector<float> runs;
        std::vector<std::string> fired;
        std::size_t left;
    };
    // A cycle call ends at start + duration, and a negative duration means no end. In the first
    // case the end is 5 + 3 = 8, and the call due exactly then still fires. In the last the end is
    // 5 + 1 = 6, so the call is gone by 6.5 although its next due time would have been 7.
    const Case cases[] = {
        {"ends at start + duration after firing there",
         5.0f,
         1.0f,
         3.0f,
         {4.9f, 5.0f, 5.5f, 6.0f, 7.0f, 8.0f, 9.0f},
         {"", "c", "", "c", "c", "c", ""},
         0},
        {"a short period fires once per run and falls behind",
         1.0f,
         0.01f,
         -1.0f,
         {1.0f, 1.05f, 1.1f, 1.15f},
         {"c", "c", "c", "c"},
         1},
        {"endless", 1.0f, 1.0f, -1.0f, {1.0f, 2.0f, 3.0f, 50.0f}, {"c", "c", "c", "c"}, 1},
        {"expired before its next due time", 5.0f, 2.0f, 1.0f, {5.0f, 6.5f}, {"c", ""}, 0},
    };
    for (const Case& c : cases) {
        cTimedCallList cycles;
        Target t = Make("c");
        cycles.AddCycleCall0(c.start, c.period, c.duration, &t, &Target::Fire);
        std::vector<std::string> fired;
        for (float now : c.runs) {
            trace.clear();
            cycles.Run(now);
            fired.push_back(trace.empty() ? "" : trace[0]);
            // Only the first entry of a run is kept above, so this check is what catches a call
            // firing twice in one run.
            EXPECT_LE(trace.size(), 1u) << c.name;
        }
        EXPECT_EQ(fired, c.fired) << c.name;
        EXPECT_EQ(cycles.GetCount(), c.left) << c.name;
    }
}

TEST_F(TimedCallTest, ArgumentsAreCopiedWhenTheCallIsMade) {
    Target a = Make("a");
    int kind = 7;
    std::string text = "drift";
    list.AddCall2<Target, int, bool>(1.0f, &a, &Target::Take, kind, true);
    list.AddCycleCall1(1.0f, 1.0f, 1.0f, &a, &Target::TakeText, text);
    kind = 8;
    text = "changed";
    // With start, period and duration all 1, the text call fires at 1 and 2 and then ends. Both
    // calls show the values from before the changes.
    EXPECT_EQ(RunAt({1.0f, 2.0f, 3.0f}), (std::vector<std::string>{"a:7+ a:drift", "a:drift", ""}));
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(TimedCallTest, DeadTargetsAreDroppedAtTheirDueTime) {
    Target ball = Make("ball");
    list.AddCycleCall0(1.0f, 1.0f, -1.0f, &ball, &Target::Fire);
    list.AddCall0(1.5f, &ball, &Target::Fire);
    EXPECT_EQ(RunAt({1.0f}), (std::vector<std::string>{"ball"}));
    ball.dead = true;
    // Not due yet: both stay.  At their due times they go unrun.
    EXPECT_EQ(RunAt({1.2f}), (std::vector<std::string>{""}));
    EXPECT_EQ(list.GetCount(), 2u);
    // The one-shot goes at 1.5, while the cycle call, which fired at 1.0 and is next due at 2.0,
    // stays until then.
    EXPECT_EQ(RunAt({1.5f}), (std::vector<std::string>{""}));
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(RunAt({2.0f}), (std::vector<std::string>{""}));
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(TimedCallTest, RemoveOwnerTakesEveryCallOfOneObject) {
    Target a = Make("a"), b = Make("b");
    list.AddCycleCall0(1.0f, 1.0f, -1.0f, &a, &Target::Fire);
    list.AddCall0(1.0f, &b, &Target::Fire);
    list.AddCall2(1.0f, &a, &Target::Take, 1, false);
    // Matches by object, whatever the kind of call: both the cycle call and the call with
    // arguments go, and the one for "b" stays.
    list.RemoveOwner(&a);
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(RunAt({1.0f}), (std::vector<std::string>{"b"}));
}

TEST_F(TimedCallTest, HandlesOfEndedCallsMatchNoLaterCall) {
    Target a = Make("a"), b = Make("b");
    TimedCallHandle fired = list.AddCall0(1.0f, &a, &Target::Fire);
    TimedCallHandle removed = list.AddCall0(5.0f, &a, &Target::Fire);
    list.Run(1.0f);
    list.Remove(removed);
    ASSERT_EQ(list.GetCount(), 0u);
    // New calls may well reuse the memory of the ended ones.
    TimedCallHandle later1 = list.AddCall0(2.0f, &b, &Target::Fire);
    TimedCallHandle later2 = list.AddCall0(2.0f, &b, &Target::Fire);
    // A handle therefore has to tell calls apart by more than their address, or these stale ones
    // could remove a new call. An empty handle matches nothing.
    list.Remove(fired);
    list.Remove(removed);
    list.Remove(TimedCallHandle{});
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_NE(later1, fired);
    EXPECT_NE(later2, removed);
    EXPECT_FALSE(TimedCallHandle{});
    EXPECT_TRUE(later1);
    list.Remove(later1);
    EXPECT_EQ(RunAt({2.0f}), (std::vector<std::string>{"b"}));
}

TEST_F(TimedCallTest, ChangesMadeFromInsideARun) {
    // Three calls due at 1.0: the cycle call "a", then "b" and "c"; "a" acts
    // on the list when it fires.
    struct Scene {
        cTimedCallList& list;
        TimedCallHandle a, b;
        Target& targetA;
        Target& later;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> act;
        std::string fired;
        std::size_t left;
    };
    // "left" counts what remains after one run at 1.0. The one-shots "b" and "c" are used up by
    // then, so the usual 1 is the cycle call "a"; where "a" removes itself, nothing is left.
    const Case cases[] = {
        {"removing a later call keeps it from running", [](Scene& s) { s.list.Remove(s.b); }, "a c",
         1},
        {"removing itself", [](Scene& s) { s.list.Remove(s.a); }, "a b c", 0},
        {"removing its own owner", [](Scene& s) { s.list.RemoveOwner(&s.targetA); }, "a b c", 0},
        {"clearing the list ends the run", [](Scene& s) { s.list.Clear(); }, "a", 0},
        {"a call made now runs in the same run, after the others",
         [](Scene& s) { s.list.AddCall0(1.0f, &s.later, &Target::Fire); }, "a b c n", 1},
        {"a call made after clearing survives the run",
         [](Scene& s) {
             s.list.Clear();
             s.list.AddCall0(2.0f, &s.later, &Target::Fire);
         },
         "a", 1},
    };
    for (const Case& c : cases) {
        cTimedCallList calls;
        std::vector<std::string> fired;
        Target a = Make("a"), b = Make("b"), cc = Make("c"), n = Make("n");
        a.trace = b.trace = cc.trace = n.trace = &fired;
        // Braced initializers are evaluated left to right, so "a" is added before "b"; "c" follows
        // below. The expected firing order depends on this.
        Scene scene{calls, calls.AddCycleCall0(1.0f, 1.0f, -1.0f, &a, &Target::Fire),
                    calls.AddCall0(1.0f, &b, &Target::Fire), a, n};
        calls.AddCall0(1.0f, &cc, &Target::Fire);
        // Set only now because the hook needs the finished scene with both handles. The list holds
        // a pointer to the target, so the hook still takes effect.
        a.onFire = [&] { c.act(scene); };
        calls.Run(1.0f);
        std::string joined;
        for (const std::string& f : fired)
            joined += (joined.empty() ? "" : " ") + f;
        EXPECT_EQ(joined, c.fired) << c.name;
        EXPECT_EQ(calls.GetCount(), c.left) << c.name;
    }
}
