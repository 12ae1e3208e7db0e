#pragma once

// A model resource, or a drawable instance of one (the render instance of a
// game object).  The engine's draw lists own the instances queued on them.
class cModel {
public:
    // Draws the instance and advances its animation sets.
    void Draw(unsigned ms);
    // Releases everything the record owns (shared data excepted).
    void Free();

    bool dead = false;        // the engine deletes the instance at its next purge
    bool transparent = false; // queued on the additive list
};
