#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small 3D Studio files written through lib3ds's writer, in exactly the mesh
// order given (not lib3ds's sorted order), for the reader and model tests.

struct FixtureMesh {
    std::string name;
    std::vector<float> points;              // x, y, z each
    std::vector<float> texels;              // u, v each; empty for none
    std::vector<uint16_t> faces;            // three indices each
    std::vector<std::string> faceMaterials; // one per face ("" = none)
    float matrix[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
};

struct FixtureKey {
    int frame = 0;
    float value[4] = {}; // x y z, or angle and axis
    float tension = 0, continuity = 0, bias = 0, easeTo = 0, easeFrom = 0;
};

struct FixtureNode {
    std::string name, instance;
    int id = 0;
    int parent = 65535; // none
    float pivot[3] = {};
    std::vector<FixtureKey> position, rotation, scale;
};

struct FixtureMaterial {
    std::string name;
    float ambient[3] = {}, diffuse[3] = {}, specular[3] = {};
    float shininess = 0, shinStrength = 0, transparency = 0, selfIllum = 0;
    bool twoSided = false;
    std::string texture, reflection, bump;
};

struct Fixture3ds {
    std::vector<FixtureMesh> meshes;
    std::vector<FixtureMaterial> materials;
    std::vector<FixtureNode> nodes; // parents before children
    int frames = 0;
};

// Writes the file; false when lib3ds could not.
bool Write3ds(const Fixture3ds& fixture, const std::string& path);

// A flat square of two faces in the z = 0 plane, centred on (cx, cy), both
// faces with the given material.
FixtureMesh SquareMesh(const std::string& name, float cx, float cy, const std::string& material);

// The byte offset of the first chunk with that id in a 3D Studio file image
// (searched through the container chunks), or std::string::npos.
size_t FindChunk(const std::string& bytes, uint16_t id);
