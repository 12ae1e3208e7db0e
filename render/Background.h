#pragma once

// The level background embedded in the engine.  It clears the colour buffer.
class cBackground {
public:
    void Render(unsigned ms);
    void Free();
};
