#pragma once

#include <functional>
#include <string>
#include <vector>

namespace datagen {

struct V3 {
    float x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b);
V3 operator-(V3 a, V3 b);
V3 operator*(V3 a, float k);
float Dot(V3 a, V3 b);
V3 Cross(V3 a, V3 b);
float Length(V3 a);
V3 Normalised(V3 a);

// A rigid placement: p' = R (S p) + T, R from Euler angles in degrees
// applied as X, then Y, then Z.
struct Placement {
    V3 scale{1, 1, 1};
    V3 rotation; // degrees about X, Y, Z
    V3 offset;
    V3 Apply(V3 p) const;
};

// A triangle mesh under construction: positions, one texture coordinate per
// position, faces with a material name each. Faces are counter-clockwise
// seen from outside (the game culls back faces and builds normals from the
// winding). Vertices that should look smooth are shared between faces;
// hard edges get their own copies.
class Mesh {
public:
    explicit Mesh(std::string name = "") : name(std::move(name)) {}

    struct Face {
        int a, b, c;
        int material;
    };

    std::string name;
    std::vector<V3> positions;
    std::vector<float> uvs; // two per position
    std::vector<Face> faces;
    std::vector<std::string> materials;

    int Material(const std::string& materialName);
    int AddVertex(V3 p, float u, float v);
    void AddTriangle(int a, int b, int c, const std::string& material);
    void AddQuad(int a, int b, int c, int d, const std::string& material);
    // A flat convex polygon with its own vertices; the winding is turned so
    // that the face points away from inside. uv(p) gives the coordinates.
    void AddFlatPolygon(const std::vector<V3>& points, V3 inside, const std::string& material,
                        const std::function<void(V3, float&, float&)>& uv);
    void Append(const Mesh& other, const Placement& where);
    void Transform(const Placement& where);
};

// Texture projections.
std::function<void(V3, float&, float&)> PlanarXY(V3 lo, V3 hi);

// Primitives, each centred on the origin unless told otherwise.
// A box with chamfered edges; front (+z) and back faces get planar XY
// texture coordinates over the box, as do the sides.
Mesh ChamferBox(V3 half, float bevel, const std::string& material);
// An extrusion along z of a convex outline (counter-clockwise in XY) from
// z = -depth/2 to +depth/2 with a chamfer of size bevel around the front
// face (and the back face when bothSides). smooth shares the vertices of
// the side walls between neighbouring segments.
Mesh ExtrudeOutline(const std::vector<float>& outlineXY, float depth, float bevel, bool smooth,
                    const std::string& sideMaterial, const std::string& frontMaterial,
                    bool bothSides = true);
std::vector<float> CircleOutline(float r, int segments, float startDeg = 0, float endDeg = 360);
std::vector<float> InsetOutline(const std::vector<float>& outlineXY, float inset);
Mesh Sphere(float r, int slices, int stacks, const std::string& material);
// An ellipsoid stretched by the radii, texture wrapped once around y.
Mesh Ellipsoid(V3 radii, int slices, int stacks, const std::string& material);
Mesh Torus(float major, float minor, int segments, int sides, const std::string& material);
// A cylinder along z from z0 to z1 with optional caps; radius may differ at
// the two ends (a cone or frustum).
Mesh Tube(float r0, float r1, float z0, float z1, int segments, bool caps,
          const std::string& material);
// A capsule along x: cylinder of length len between two half spheres.
Mesh Capsule(float len, float r, int segments, int rings, const std::string& material);

} // namespace datagen
