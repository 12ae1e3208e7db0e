#pragma once

#include "datagen/Image.h"
#include "datagen/Mesh.h"

#include <string>
#include <vector>

namespace datagen {

// A material of a 3D Studio material library; colours and fractions 0..1.
struct MaterialDef {
    std::string name;
    Color ambient = Rgb(0.6f, 0.6f, 0.6f), diffuse = Rgb(0.8f, 0.8f, 0.8f), specular = Rgb(1, 1, 1);
    float shininess = 0.4f, shinStrength = 0.5f, transparency = 0, selfIllum = 0;
    bool twoSided = false;
    std::string textureMap, reflectionMap; // file names, at most 12 characters
};

struct PosKey {
    int frame;
    V3 value;
};
// A rotation key: angle in radians about axis, relative to the orientation
// reached at the previous key (3D Studio's convention).
struct RotKey {
    int frame;
    float angle;
    V3 axis;
};

// Keyframer node of one mesh. Tension 0 with two keys interpolates linearly;
// tension 1 eases in and out with flat tangents.
struct NodeDef {
    std::string mesh;
    std::string parent; // empty: root
    V3 pivot;
    std::vector<PosKey> position, scale;
    std::vector<RotKey> rotation;
    float tension = 0;
};

// A .3ds file under construction. Meshes are written in vector order (the
// order .ani files count in); a model without nodes has no keyframer.
struct Model3ds {
    std::vector<Mesh> meshes;
    std::vector<MaterialDef> materials;
    std::vector<NodeDef> nodes;
    int frames = 0;

    NodeDef& Node(const std::string& meshName);
    bool Save(const std::string& path) const;
};

// An animation set of an .ani file: triples (mesh index, first, end).
struct AniSet {
    std::vector<int> triples;
};
bool SaveAni(const std::string& path, const std::vector<AniSet>& sets);

// Writes an .ifl list naming the frames.
bool SaveIfl(const std::string& path, const std::vector<std::string>& frames);

} // namespace datagen
