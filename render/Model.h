#pragma once

class cEffect;

// Draw data of one mesh; the vertices are three floats each.
struct cMesh {
    int vertexCount = 0;
    float* vertices = nullptr;
};

// A model resource, or a drawable instance of one (the render instance of a
// game object).  The engine's draw lists own the instances queued on them.
class cModel {
public:
    // Draws the instance and advances its animation sets.
    void Draw(unsigned ms);
    // Releases everything the record owns (shared data excepted).
    void Free();

    int meshCount = 0;
    cMesh* meshes = nullptr;
    bool dead = false; // the engine deletes the instance at its next purge
    float position[3] = {0.0f, 0.0f, 0.0f};
    float angleY = 0.0f;               // degrees
    float angleZ = 0.0f;               // degrees, the turn about the axis out of the play field
    cEffect* attachedEffect = nullptr; // follows the model; not owned
    bool transparent = false;          // queued on the additive list
};
