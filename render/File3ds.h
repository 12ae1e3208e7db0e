#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Our reader of 3D Studio files.  It hands the model, keyframe and material
// loaders (and the console) the values they use, in the forms they use them:
// - meshes come in the order of their chunks in the file (".ani" files count
//   meshes in file order);
// - material groups are rebuilt from the per-face material names, one group
//   per distinct name in order of first use, so a face named by two groups
//   belongs to the last of them only and is drawn once;
// - a file without a keyframer has an animation length of 0.
// The whole file is read into memory and parsed strictly: every length,
// count and index is checked against the chunk that holds it, and a file that
// breaks any rule fails to read with a log line naming the reason.

struct s3dsMaterialGroup {
    std::string material;
    std::vector<uint16_t> faces; // face numbers
};

struct s3dsMesh {
    std::string name;
    std::vector<float> vertices;    // x, y, z per vertex
    std::vector<float> texVertices; // u, v per vertex; empty when the mesh has none
    std::vector<uint16_t> faces;    // three vertex indices per face
    std::vector<uint16_t> faceFlags;
    float matrix[12] = {}; // three axis rows, then the origin
    std::vector<s3dsMaterialGroup> groups;
};

struct s3dsMaterial {
    std::string name;
    float ambient[3] = {}, diffuse[3] = {}, specular[3] = {};
    float shininess = 0, shinStrength = 0, transparency = 0, selfIllum = 0; // fractions 0..1
    bool twoSided = false;
    std::string textureMap, bumpMap, reflectionMap;
};

struct s3dsKey {
    int frame = 0;
    float tension = 0, continuity = 0, bias = 0, easeTo = 0, easeFrom = 0;
    // Position and scale: x, y, z.  Rotation: angle (radians), axis x, y, z,
    // relative to the orientation reached at the previous key.
    float value[4] = {};
};

struct s3dsNode {
    std::string name; // "object" or "object.instance"
    std::string instance;
    std::string parent; // the parent node's name, empty for a root
    float pivot[3] = {};
    std::vector<s3dsKey> position, rotation, scale;
};

// Everything the game takes from one file.
struct s3dsContents {
    std::vector<std::string> meshNames; // file order
    std::vector<s3dsMesh> meshes;       // parallel to meshNames
    std::vector<s3dsMaterial> materials;
    bool hasKeyframer = false;
    int frames = 0;
    std::vector<s3dsNode> nodes; // object nodes, parents before their children
};

class cFile3ds {
public:
    // Result codes of Open, and of the model and material loaders that read
    // through it (NOTHING_TO_READ: the file has no meshes or no materials).
    enum { OK = 0, CANNOT_OPEN = 1, NO_DATABASE = 2, READ_FAILED = 3, NOTHING_TO_READ = 4 };

    cFile3ds() = default;
    cFile3ds(const cFile3ds&) = delete;
    cFile3ds& operator=(const cFile3ds&) = delete;

    // Reads the file (with the case-insensitive fallback of data files).  A
    // damaged file is logged unless `report` is false.
    int Open(const std::string& fileName, bool report = true);
    void Close();

    // Parses a file image; false with the reason when it breaks a rule.
    static bool Parse(const std::vector<unsigned char>& bytes, s3dsContents& out,
                      std::string& error);

    // Mesh names in file order; GetMesh takes an index into that list.
    const std::vector<std::string>& MeshNames() const;
    bool GetMesh(size_t index, s3dsMesh& out) const;

    std::vector<std::string> MaterialNames() const;
    bool GetMaterial(const std::string& name, s3dsMaterial& out) const;

    // Frames of the keyframer; 0 when the file has none.
    int AnimationLength() const;
    // The object nodes of the keyframer, parents before their children.
    std::vector<s3dsNode> Nodes() const;

private:
    std::shared_ptr<const s3dsContents> m_Contents;
};

// While one of these lives, each file that cFile3ds opens is read and parsed
// once: a resource list opens its material library once per material and
// every model twice (meshes, then keyframes).  A file that failed to read
// logs its reason again at every open, as an uncached read would.
class c3dsReadOnce {
public:
    c3dsReadOnce();
    ~c3dsReadOnce();
    c3dsReadOnce(const c3dsReadOnce&) = delete;
    c3dsReadOnce& operator=(const c3dsReadOnce&) = delete;

private:
    friend class cFile3ds;
    struct Entry {
        std::shared_ptr<const s3dsContents> contents; // null when the read failed
        std::string error;
    };
    std::map<std::string, Entry> m_Files; // by resolved absolute path
    c3dsReadOnce* m_Outer;
};
