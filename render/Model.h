#pragma once

#include <string>
#include <vector>

class cEffect;
struct cKeyframeList;

// One material group of a mesh: the faces drawn with one material.
struct cMaterialGroup {
    int material = -1; // index into cResourceManager::Materials, -1 = none
    int faceCount = 0;
    unsigned* indices = nullptr; // three vertex indices per face
};

// The draw data of one mesh.  The arrays belong to the resource model;
// instances point at them.
struct cMesh {
    int vertexCount = 0;
    float* vertices = nullptr;  // x, y, z per vertex
    float* texCoords = nullptr; // u, v per vertex; null when the file has none
    float* normals = nullptr;   // x, y, z per vertex
    int groupCount = 0;
    cMaterialGroup* groups = nullptr; // the record's own array
    float* matrices = nullptr;        // 16 floats per frame, column-major
    int frameCount = 0;
    int currentFrame = 0;
    bool textured = false; // a group's material has a texture or reflection map
};

// What a mesh needs only while its model loads.
struct cMeshInfo {
    struct Group {
        std::string material;        // the material's name in the 3D Studio library
        std::vector<unsigned> faces; // face numbers
    };
    std::string name;
    std::vector<unsigned> faces; // three vertex indices per face
    std::vector<Group> groups;
    float localMatrix[12] = {}; // three axis rows, then the origin
};

// One mesh stepped by an animation set.
struct cAnimEntry {
    cMesh* mesh = nullptr;
    int firstFrame = 0;
    int endFrame = 0; // exclusive
    int meshIndex = 0;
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
enum AnimDirection { ANIM_NONE = 0, ANIM_FORWARD = 1, ANIM_BACKWARD = 2 };

// A set of meshes stepped together through their frame ranges, one frame
// for every 30 ms gathered.
class cAnimSet {
public:
    void Start(int type);
    void Reset();
    void Advance(unsigned ms);

    int entryCount = 0;
    cAnimEntry* entries = nullptr;
    int type = ANIM_STOPPED;
    int direction = ANIM_NONE;
    int timer = 0; // ms
};

// A model resource of cResourceManager::Models, or a drawable instance of one
// (the render instance of a game object).  Loading makes no GL call, so
// models load for their geometry without a context.  The engine's draw lists
// own the instances queued on them.
class cModel {
public:
    cModel() = default;
    ~cModel();
    cModel(const cModel&) = delete;
    cModel& operator=(const cModel&) = delete;

    // A result code of cFile3ds: OK, or CANNOT_OPEN, NO_DATABASE, READ_FAILED,
    // NOTHING_TO_READ (no meshes).
    int Load(const std::string& file);
    int LoadMeshes(const std::string& file);
    int LoadKeyframes(const std::string& file, cKeyframeList& keyframes);
    void LoadAni(const std::string& file);
    // Makes this zeroed record an instance of the resource; false for null.
    bool CloneFrom(const cModel* resource);
    // Draws the instance and advances its animation sets.
    void Draw(unsigned ms);
    // Whether Draw would mix some of what it draws with what lies behind (a
    // material that blends).
    bool Blends() const;
    // 1 draw data, 2 mesh infos, -1 both.
    void FreeParts(int what);
    // Releases everything the record owns (shared data excepted).
    void Free();
    // Whether every mesh has the normals and matrices drawing needs.
    bool CanDraw() const;
    // Starts an animation set with an AnimType; nothing for a set the
    // instance lacks.
    void StartAnimSet(int set, int type);

    int meshCount = 0;
    cMesh* meshes = nullptr;
    cMeshInfo* meshInfos = nullptr;
    int animSetCount = 0;
    cAnimSet* animSets = nullptr;
    bool dead = false; // the engine deletes the instance at its next purge
    float position[3] = {};
    float angleY = 0, angleZ = 0; // degrees
    bool rotate = false;
    bool hidden = false;
    bool shared = false;               // an instance: the mesh data belong to the resource
    bool simple = false;               // one mesh with one material group
    bool transparent = false;          // queued on the additive list
    cEffect* attachedEffect = nullptr; // not owned
    float spin = 0;                    // degrees per second added to angle Z while drawing
    std::string name;                  // empty: never found by name
    bool scope = false;

private:
    void ComputeNormals(cMesh& mesh, const cMeshInfo& info);
    void BuildGroups(cMesh& mesh, const cMeshInfo& info);
    void DrawMesh(const cMesh& mesh, unsigned ms);
};

// out = v / |v|; a zero vector gives a zero vector.
void Vec3UnitTo(const float* v, float* out);
