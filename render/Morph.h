#pragma once

// A morph object (the debris of broken bricks and robots).
class cMorph {
public:
    void Draw(unsigned ms);
    void Free();

    bool finished = false; // the engine deletes the object at its next purge
};
