#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Our reader of 3D Studio files, over lib3ds.  It hands the model, keyframe
// and material loaders (and the console) the values they use, in the forms
// they use them:
// - meshes come in the order of their chunks in the file (lib3ds sorts them
//   by name, but ".ani" files count meshes in file order);
// - material groups are rebuilt from lib3ds's per-face material names, one
//   group per distinct name in order of first use;
// - a file without a keyframer has an animation length of 0 (lib3ds reports
//   its default of 100 frames for it).
// The file is read into memory and its chunk structure checked before lib3ds
// sees it, so that a damaged file fails to read instead of sending lib3ds
// past its arrays.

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

struct Lib3dsFile;

class cFile3ds {
public:
    // Result codes of Open.
    enum { OK = 0, CANNOT_OPEN = 1, NO_DATABASE = 2, READ_FAILED = 3 };

    cFile3ds() = default;
    ~cFile3ds();
    cFile3ds(const cFile3ds&) = delete;
    cFile3ds& operator=(const cFile3ds&) = delete;

    // Reads the file (with the case-insensitive fallback of data files).
    int Open(const std::string& fileName);
    void Close();

    // Mesh names in file order; GetMesh takes an index into that list.
    const std::vector<std::string>& MeshNames() const { return m_MeshNames; }
    bool GetMesh(size_t index, s3dsMesh& out) const;

    std::vector<std::string> MaterialNames() const;
    bool GetMaterial(const std::string& name, s3dsMaterial& out) const;

    // Frames of the keyframer; 0 when the file has none.
    int AnimationLength() const;
    // The object nodes of the keyframer, parents before their children.
    std::vector<s3dsNode> Nodes() const;

private:
    Lib3dsFile* m_File = nullptr;
    bool m_HasKeyframer = false;
    std::vector<std::string> m_MeshNames;
    std::vector<const void*> m_Meshes; // the lib3ds mesh of each name
};
