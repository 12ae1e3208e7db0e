/*
 * Builds a box and a sphere as complete models from computed geometry. Each function collects
 * positions, normals and triangle indices in vectors; NewModel then copies them into arrays
 * allocated with new[], which the returned model's mesh holds. Triangles wind counter-clockwise
 * seen from outside.
 */
#include "render/StandInModel.h"

#include "render/Model.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;

// A one-mesh, one-frame, one-group resource model of the given geometry.
cModel* NewModel(const std::string& name, const std::vector<float>& vertices,
                 const std::vector<float>& normals, const std::vector<unsigned>& faces) {
    cModel* model = new cModel;
    model->name = name;
    model->meshCount = 1;
    model->meshes = new cMesh[1];
    cMesh& mesh = model->meshes[0];
    // Three floats make a vertex and three indices a triangle: the box's 72 floats and 36 indices
    // become 24 vertices and 12 triangles.
    mesh.vertexCount = static_cast<int>(vertices.size() / 3);
    mesh.vertices = new float[vertices.size()];
    std::copy(vertices.begin(), vertices.end(), mesh.vertices);
    mesh.normals = new float[normals.size()];
    std::copy(normals.begin(), normals.end(), mesh.normals);
    mesh.frameCount = 1;
    // An identity matrix for the single frame leaves the vertices where they are.
    mesh.matrices = new float[16]{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    mesh.groupCount = 1;
    mesh.groups = new cMaterialGroup[1];
    mesh.groups[0].faceCount = static_cast<int>(faces.size() / 3);
    mesh.groups[0].indices = new unsigned[faces.size()];
    std::copy(faces.begin(), faces.end(), mesh.groups[0].indices);
    model->simple = true;
    model->scope = true; // a theme that brings the real model replaces it
    return model;
}

} // namespace

cModel* NewStandInBox(const std::string& name, float halfX, float halfY, float halfZ) {
    std::vector<float> vertices, normals;
    std::vector<unsigned> faces;
    // Four corners per side, so that each side has its own flat normal.
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            const unsigned first = static_cast<unsigned>(vertices.size() / 3);
            // The axes follow each other cyclically, so u cross v points along +axis. For axis 0
            // and sign 1 the corners turn from y to z and face +x; for sign -1 the flipped v
            // reverses the turn, and they face -x.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const float half[3] = {halfX, halfY, halfZ};
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& c : corners) {
                float p[3], n[3] = {0, 0, 0};
                p[axis] = sign * half[axis];
                // Counter-clockwise seen from outside on either side.
                p[u] = c[0] * half[u];
                p[v] = c[1] * sign * half[v];
                n[axis] = static_cast<float>(sign);
                vertices.insert(vertices.end(), p, p + 3);
                normals.insert(normals.end(), n, n + 3);
            }
            faces.insert(faces.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    return NewModel(name, vertices, normals, faces);
}

cModel* NewStandInSphere(const std::string& name, float radius) {
    constexpr int kSlices = 16, kStacks = 10;
    std::vector<float> vertices, normals;
    std::vector<unsigned> faces;
    // Both loops include their last step, which gives 11 rows of 17 columns, 187 vertices. Column
    // 16 repeats the place of column 0, so the last slice closes without wrapping its indices.
    for (int i = 0; i <= kStacks; ++i) {
        const float theta = kPi * static_cast<float>(i) / kStacks;
        for (int j = 0; j <= kSlices; ++j) {
            const float phi = 2.0f * kPi * static_cast<float>(j) / kSlices;
            // A point on the unit sphere is its own normal; only the position is scaled by the
            // radius.
            const float n[3] = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                                std::cos(theta)};
            for (float c : n) {
                normals.push_back(c);
                vertices.push_back(c * radius);
            }
        }
    }
    for (int i = 0; i < kStacks; ++i) {
        for (int j = 0; j < kSlices; ++j) {
            // b lies one row after a. For i = 1 and j = 0, a is 17 and b is 34, which gives the
            // triangles 17, 34, 18 and 18, 34, 35.
            const unsigned a = static_cast<unsigned>(i * (kSlices + 1) + j);
            const unsigned b = a + kSlices + 1;
            // The rows at the poles shrink to a point: one triangle each.
            if (i > 0)
                faces.insert(faces.end(), {a, b, a + 1});
            if (i < kStacks - 1)
                faces.insert(faces.end(), {a + 1, b, b + 1});
        }
    }
    return NewModel(name, vertices, normals, faces);
}
