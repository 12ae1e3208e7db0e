#pragma once

class cGameObject;
class cModel;

// A body of the two-dimensional simulator.  The simulator's lists own it.
class cPhisicObject {
public:
    virtual ~cPhisicObject() = default;

    bool dead = false;
    cGameObject* owner = nullptr;
    cModel* model = nullptr;
};
