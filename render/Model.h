#pragma once

#include <string>

class cEffect;

// One material group of a mesh: the faces drawn with one material.
struct cMaterialGroup {
    int material = -1; // index into the material table, -1 = none
    int faceCount = 0;
    unsigned* indices = nullptr;
};

// Draw data of one mesh; the vertices are three floats each.
struct cMesh {
    int vertexCount = 0;
    float* vertices = nullptr;
    int groupCount = 0;
    cMaterialGroup* groups = nullptr;
};

// Play types of an animation set.
enum AnimPlayType {
    ANIM_STOPPED = 0,
    ANIM_ONCE_FORWARD = 1,
    ANIM_ONCE_BACKWARD = 2,
    ANIM_LOOP_FORWARD = 3,
    ANIM_LOOP_BACKWARD = 4,
    ANIM_PING_PONG = 5,
};

// A set of meshes stepped together through their frame ranges.
class cAnimSet {
public:
    void Start(int type);

    int type = ANIM_STOPPED;
};

// A model resource, or a drawable instance of one (the render instance of a
// game object).  The engine's draw lists own the instances queued on them.
class cModel {
public:
    // Makes this zeroed record an instance of the resource; false for null.
    bool CloneFrom(const cModel* resource);
    // Draws the instance and advances its animation sets.
    void Draw(unsigned ms);
    // Releases everything the record owns (shared data excepted).
    void Free();

    int meshCount = 0;
    cMesh* meshes = nullptr;
    int animSetCount = 0;
    cAnimSet* animSets = nullptr;
    bool dead = false; // the engine deletes the instance at its next purge
    float position[3] = {0.0f, 0.0f, 0.0f};
    float angleY = 0.0f; // degrees
    float angleZ = 0.0f; // degrees, the turn about the axis out of the play field
    bool rotate = false;
    bool hidden = false;
    bool shared = false;               // an instance: the mesh data belong to the resource
    bool transparent = false;          // queued on the additive list
    cEffect* attachedEffect = nullptr; // follows the model; not owned
    float spin = 0.0f;                 // degrees per second added to angle Z while drawing
    std::string name;                  // empty: never found by name
};
