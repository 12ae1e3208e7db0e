#pragma once

#include <vector>

// A small table-driven state machine over an owner of class T: each
// transition leads from one state to another when its condition holds and
// then runs its action.  A missing condition never fires; a missing action
// does nothing.
template <class T> class cFSM {
public:
    using Condition = bool (T::*)();
    using Action = void (T::*)();

    struct Transition {
        int from;
        int to;
        Condition condition;
        Action action;
    };

    void Add(int from, int to, Condition condition, Action action) {
        transitions.push_back({from, to, condition, action});
    }

    // Tries the transitions in table order and takes the first one that
    // leaves the current state and whose condition holds: at most one
    // transition a step.  True when one was taken.
    bool Step(T& owner) {
        for (const Transition& t : transitions) {
            if (t.from != state || t.condition == nullptr || !(owner.*t.condition)())
                continue;
            state = t.to;
            if (t.action != nullptr)
                (owner.*t.action)();
            return true;
        }
        return false;
    }

    int state = 0;
    std::vector<Transition> transitions;
};
