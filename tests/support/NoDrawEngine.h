#pragma once

// The render engine of the tick with nothing to draw: the game's rules play
// on without a window.
#include "game/control/GameTick.h"

class cNoDrawEngine : public cTickEngine {
public:
    void DrawFrame(unsigned) override {}
    void Set2DMode(int) override {}
    void EndFrame(unsigned) override {}
};
