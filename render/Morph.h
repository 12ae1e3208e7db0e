#pragma once

#include <string>

// A morph object: a pre-baked animation with a complete small mesh and a
// matrix for every frame (the debris of broken bricks, robots and bats).
// Resources are read from ".bmb" files; a piece of debris is a copy that
// shares its resource's arrays, plays once at one frame per 30 ms and is
// deleted by the engine after its last frame.
class cMorph {
public:
    // Result codes of Load.
    enum { OK = 0, CANNOT_OPEN = 1, FILE_ENDS_EARLY = 9 };

    cMorph() { Init(); }
    ~cMorph();
    cMorph(const cMorph&) = delete;
    cMorph& operator=(const cMorph&) = delete;

    void Init();
    // A ".bmb" file whose counts or indices do not fit the file or the
    // frame's vertices fails with FILE_ENDS_EARLY.
    int Load(const std::string& file);
    // Makes this object a copy of the resource, sharing its arrays.
    void CopyInstance(const cMorph* resource);
    void Free();
    // Advances and draws.
    void Draw(unsigned ms);
    // One frame per 30 ms gathered; finished after the last frame, or at
    // once when there is nothing to draw.
    void Advance(unsigned ms);
    // Whether the object has vertex data to draw.
    bool HasGeometry() const { return vertices && faces; }

    int material;
    float* matrices;   // 16 floats per frame
    int* vertexCounts; // per frame
    int* faceCounts;   // per frame
    int* faces;        // 3 per triangle, relative to the frame's first vertex
    float* texCoords;  // 2 per vertex
    float* vertices;   // 3 per vertex
    float* normals;    // 3 per vertex
    float position[3];
    float angleX, angleY, angleZ; // degrees
    bool finished;                // the engine deletes the object at its next purge
    bool shared;
    int frameCount;
    int frame;
    int timer; // ms
    char name[32];
    bool scope;
};

// The alpha of frame `frame` of a morph of frameCount frames that fades
// from frame fadeStart on: above 1 (clamped when lit) before it, falling to
// 0 at the last frame.  A morph that ends before fadeStart never fades.
float MorphAlpha(int frame, int frameCount, int fadeStart);

// The game constant of the frame from which debris fades (section bricks).
extern int start_ani_frame;
