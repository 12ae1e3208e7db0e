#pragma once

#include <string>

class cModel;

// Built-in models for models the game cannot do without (the bat, the ball)
// when their file is missing or unreadable: plain untextured shapes of the
// usual size, one mesh and one frame, so that a level stays playable.  The
// caller owns the returned resource model.
cModel* NewStandInBox(const std::string& name, float halfX, float halfY, float halfZ);
cModel* NewStandInSphere(const std::string& name, float radius);
