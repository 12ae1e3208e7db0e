/*
 * Bakes keyframe tracks into one 4x4 matrix per mesh and frame. A model's tracks are loaded first;
 * baking then walks meshes and frames, finds the node with the mesh's name and carries its matrix
 * up the parent chain. Each track is evaluated by finding the two keys around the frame, easing
 * the position between them and running a Hermite curve, or for rotations by also accumulating the
 * earlier keys. Matrices are 16 floats, column after column, with the translation in elements 12
 * to 14.
 */
#include "render/KeyframeBaker.h"

#include "app/Log.h"
#include "render/Model.h"

#include <cmath>
#include <cstring>

namespace {

// Frames beyond this are taken as a damaged keyframer header.
constexpr int kMaxFrames = 65535;

// The key segment that frame j falls in, and j as the segment reads it.
void FindSegment(const std::vector<s3dsKey>& keys, float& j, int& c, int& d) {
    // Needs at least two keys; callers deal with a single key first. On a shared key frame the
    // earlier segment wins: with keys at 0, 10 and 20, frame 10 gives c = 0, d = 1. Frame 25 gets
    // the last segment with j pulled back to 20, so the track holds its final value.
    int n = int(keys.size());
    for (int i = 1; i < n; ++i) {
        if (float(keys[i - 1].frame) <= j && j <= float(keys[i].frame)) {
            c = i - 1;
            d = i;
            return;
        }
    }
    c = n - 2;
    d = n - 1;
    j = float(keys[n - 1].frame);
}

float SegmentU(const std::vector<s3dsKey>& keys, float j, int c, int d) {
    // Two keys on the same frame would divide by zero; j equals both there, so u becomes 0.
    // Otherwise keys at 10 and 20 put frame 15 at 0.5 before easing.
    float tc = float(keys[c].frame), td = float(keys[d].frame);
    float u = tc == td ? j - tc : (j - tc) / (td - tc);
    return Ease(u, keys[c].easeFrom, keys[d].easeTo);
}

// The end-key formulas call each other through their neighbour, so they need three or more keys:
// the neighbour is then an inner key and the recursion stops. With two keys it would never end.
float IncomingTangent(const std::vector<s3dsKey>& keys, int comp, int k);
float OutgoingTangent(const std::vector<s3dsKey>& keys, int comp, int k);

// Tangents of an inner key: in (outgoing false) or out (outgoing true).
float InnerTangent(const std::vector<s3dsKey>& keys, int comp, int k, bool outgoing) {
    // Key k must have a neighbour on both sides. With tension, continuity and bias at 0 the
    // tangent is the mean of both steps: values 0, 4, 10 give (4 + 6) / 2 = 5. Tension 1 flattens
    // it to 0, and only a non-zero continuity makes the incoming and outgoing sides differ.
    const s3dsKey& key = keys[k];
    float t = key.tension, c = key.continuity, b = key.bias;
    float g1 = key.value[comp] - keys[k - 1].value[comp];
    float g2 = keys[k + 1].value[comp] - key.value[comp];
    float c1 = outgoing ? 1 + c : 1 - c, c2 = outgoing ? 1 - c : 1 + c;
    return (1 - t) / 2 * (c1 * (1 + b) * g1 + c2 * (1 - b) * g2);
}

float OutgoingTangent(const std::vector<s3dsKey>& keys, int comp, int k) {
    // For values 0, 4, 10 with all parameters 0, the first key gets 1.5 * 4 - 0.5 * 5 = 3.5.
    if (k == 0)
        return (1.5f * (keys[1].value[comp] - keys[0].value[comp]) -
                0.5f * IncomingTangent(keys, comp, 1)) *
               (1 - keys[0].tension);
    return InnerTangent(keys, comp, k, true);
}

float IncomingTangent(const std::vector<s3dsKey>& keys, int comp, int k) {
    int n = int(keys.size());
    if (k == n - 1)
        return (1.5f * (keys[n - 1].value[comp] - keys[n - 2].value[comp]) -
                0.5f * OutgoingTangent(keys, comp, n - 2)) *
               (1 - keys[n - 1].tension);
    return InnerTangent(keys, comp, k, false);
}

const s3dsNode* FindNode(const cKeyframeList& keyframes, const std::string& name) {
    // A root's parent name is empty, so this ends the walk up the parents. Among nodes of equal
    // name the first one is used.
    if (name.empty())
        return nullptr;
    for (const s3dsNode& node : keyframes.nodes)
        if (node.name == name)
            return &node;
    return nullptr;
}

// m := (the node's scale, rotation, position at frame j) applied after m.
void ApplyNode(const s3dsNode& node, float j, float* m) {
    float t[16], r[16];
    if (!node.scale.empty()) {
        MatrixScale(TrackValue(node.scale, 0, j), TrackValue(node.scale, 1, j),
                    TrackValue(node.scale, 2, j), t);
        // The product goes through r because MatrixMultiply reads its inputs while it writes the
        // output.
        MatrixMultiply(t, m, r);
        std::memcpy(m, r, sizeof r);
    }
    if (!node.rotation.empty()) {
        TrackRotation(node.rotation, j, t);
        MatrixMultiply(t, m, r);
        std::memcpy(m, r, sizeof r);
    }
    if (!node.position.empty())
        for (int i = 0; i < 3; ++i)
            m[12 + i] += TrackValue(node.position, i, j);
}

void MeshMatrix(const cKeyframeList& keyframes, const cMeshInfo* info, int frame, float* out) {
    // A mesh without a matching node keeps this identity for the frame.
    MatrixIdentity(out);
    const s3dsNode* node = info ? FindNode(keyframes, info->name) : nullptr;
    if (!node)
        return;
    float local[16];
    MatrixIdentity(local);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            local[4 * c + r] = info->localMatrix[3 * c + r];
    // Undoing the mesh's own matrix and then subtracting the pivot puts the pivot at the origin,
    // so the node's scale and rotation act around it. Both must come before ApplyNode.
    MatrixInverse(local, out);
    for (int i = 0; i < 3; ++i)
        out[12 + i] -= node->pivot[i];
    ApplyNode(*node, float(frame), out);
    // Parents are found by name, so a damaged file can name a loop: no chain
    // is longer than the node list.
    size_t steps = 0;
    // Each parent is applied on top of the result so far, so the order must run from the node up
    // to the root.
    for (const s3dsNode* p = FindNode(keyframes, node->parent); p && steps < keyframes.nodes.size();
         p = FindNode(keyframes, p->parent), ++steps)
        ApplyNode(*p, float(frame), out);
}

} // namespace

void MatrixIdentity(float* out) {
    for (int i = 0; i < 16; ++i)
        out[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

void MatrixMultiply(const float* b, const float* a, float* out) {
    // Computes b * a, so a acts first on a point. Element (r, c) lies at 4 * c + r, and out must
    // not overlap either input.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += b[4 * k + r] * a[4 * c + k];
            out[4 * c + r] = s;
        }
}

void MatrixInverse(const float* m, float* out) {
    // Cofactor of element (r, c): the signed determinant of the 3x3 minor.
    auto at = [m](int r, int c) { return m[4 * c + r]; };
    float cof[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            int rows[3], cols[3];
            for (int i = 0, k = 0; i < 4; ++i)
                if (i != r)
                    rows[k++] = i;
            for (int i = 0, k = 0; i < 4; ++i)
                if (i != c)
                    cols[k++] = i;
            float minor = at(rows[0], cols[0]) * (at(rows[1], cols[1]) * at(rows[2], cols[2]) -
                                                  at(rows[1], cols[2]) * at(rows[2], cols[1])) -
                          at(rows[0], cols[1]) * (at(rows[1], cols[0]) * at(rows[2], cols[2]) -
                                                  at(rows[1], cols[2]) * at(rows[2], cols[0])) +
                          at(rows[0], cols[2]) * (at(rows[1], cols[0]) * at(rows[2], cols[1]) -
                                                  at(rows[1], cols[1]) * at(rows[2], cols[0]));
            cof[4 * c + r] = (r + c) % 2 ? -minor : minor;
        }
    // Expands along row 0, whose cofactors lie at cof[4 * c].
    float det = 0;
    for (int c = 0; c < 4; ++c)
        det += at(0, c) * cof[4 * c];
    // A matrix that flattens space has no inverse; identity stands in, avoiding a division by
    // zero.
    if (det == 0) {
        MatrixIdentity(out);
        return;
    }
    // The inverse is the transposed cofactor matrix over the determinant.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[4 * c + r] = cof[4 * r + c] / det;
}

void MatrixScale(float x, float y, float z, float* out) {
    MatrixIdentity(out);
    out[0] = x;
    out[5] = y;
    out[10] = z;
}

void MatrixRotation(float angle, float x, float y, float z, float* out) {
    MatrixIdentity(out);
    // With a zero axis the formulas below would leave cos(angle) on the diagonal and shrink the
    // mesh, so no rotation is made.
    if (x == 0 && y == 0 && z == 0)
        return;
    // The angle is in radians and the axis is used as given, so it must have unit length. The sign
    // is opposite to glRotate: a quarter turn about z takes +x to -y.
    float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    out[0] = c + x * x * t;
    out[1] = x * y * t - z * s;
    out[2] = x * z * t + y * s;
    out[4] = x * y * t + z * s;
    out[5] = c + y * y * t;
    out[6] = y * z * t - x * s;
    out[8] = x * z * t - y * s;
    out[9] = y * z * t + x * s;
    out[10] = c + z * z * t;
}

float Hermite(float u, float p0, float p1, float t0, float t1) {
    // Gives p0 at u = 0 and p1 at u = 1, with slopes t0 and t1 there. When both tangents equal p1
    // - p0 the curve is a straight line.
    float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p0 + (-2 * u3 + 3 * u2) * p1 + (u3 - 2 * u2 + u) * t0 +
           (u3 - u2) * t1;
}

float Ease(float u, float a, float b) {
    float sum = a + b;
    if (sum == 0)
        return u;
    // The two eased parts may not overlap, so they are scaled to fill the segment exactly: 1 and 1
    // become 0.5 and 0.5.
    if (sum > 1) {
        a /= sum;
        b /= sum;
    }
    // The speed factor that makes the pieces meet and end at 1. For a = 0.5, b = 0 it is 2/3, and
    // both the first and the middle piece give 1/3 at u = 0.5.
    float k = 1 / (2 - a - b);
    if (u < a)
        return u * u * k / a;
    if (u < 1 - b)
        return k * (2 * u - a);
    // With no ease-to this branch is only reached at the segment's end,
    // where the curve has arrived: the formula would divide 0 by 0 there.
    if (b == 0)
        return u;
    return 1 - (1 - u) * (1 - u) * k / b;
}

float TrackValue(const std::vector<s3dsKey>& keys, int comp, float j) {
    // The track must not be empty, which ApplyNode checks. Since j is a copy, FindSegment may move
    // it without affecting the caller.
    int n = int(keys.size());
    if (n == 1)
        return keys[0].value[comp];
    int c, d;
    FindSegment(keys, j, c, d);
    float u = SegmentU(keys, j, c, d);
    float vc = keys[c].value[comp], vd = keys[d].value[comp];
    // Two keys have no inner key for the tangent functions to end on, so one shared tangent is
    // used; with tension 0 the motion is linear.
    if (n == 2) {
        float t = (vd - vc) * (1 - keys[c].tension);
        return Hermite(u, vc, vd, t, t);
    }
    return Hermite(u, vc, vd, OutgoingTangent(keys, comp, c), IncomingTangent(keys, comp, d));
}

void TrackRotation(const std::vector<s3dsKey>& keys, float j, float* out) {
    int n = int(keys.size());
    if (n == 1) {
        MatrixRotation(keys[0].value[0], keys[0].value[1], keys[0].value[2], keys[0].value[3], out);
        return;
    }
    int c, d;
    FindSegment(keys, j, c, d);
    float u = SegmentU(keys, j, c, d);
    float acc[16], r[16], t[16];
    MatrixIdentity(acc);
    // Rotation keys are relative to the one before, so every key before d is applied in full, in
    // order. Midway between the second and third of keys turning 0, 90 and 90 degrees about one
    // axis, without tension or easing, the result is 90 + 45 = 135 degrees.
    for (int k = 0; k < d; ++k) {
        MatrixRotation(keys[k].value[0], keys[k].value[1], keys[k].value[2], keys[k].value[3], r);
        MatrixMultiply(r, acc, t);
        std::memcpy(acc, t, sizeof t);
    }
    // Only the angle is interpolated, about key d's fixed axis, so turns of more than half a
    // circle keep their full length and direction.
    float angle = keys[d].value[0];
    float tangent = angle * (1 - keys[c].tension);
    MatrixRotation(Hermite(u, 0, angle, tangent, tangent), keys[d].value[1], keys[d].value[2],
                   keys[d].value[3], r);
    MatrixMultiply(r, acc, out);
}

int cModel::LoadKeyframes(const std::string& file, cKeyframeList& keyframes) {
    cFile3ds reader;
    int result = reader.Open(file);
    // On failure the caller's list is left unchanged.
    if (result != cFile3ds::OK)
        return result;
    keyframes.length = reader.AnimationLength();
    // The nodes are still loaded when the length is rejected, but baking then ignores them and
    // yields a single identity frame.
    if (keyframes.length < 0 || keyframes.length > kMaxFrames) {
        g_Log.Print("3DS: %s: animation length %i ignored\n", file.c_str(), keyframes.length);
        keyframes.length = 0;
    }
    keyframes.nodes = reader.Nodes();
    return cFile3ds::OK;
}

void BakeModelAnimation(const cKeyframeList& keyframes, cModel& model) {
    // At least one matrix is made per mesh, so a model without animation still has a frame 0. A
    // length of 30 bakes frames 0 to 29.
    int frames = keyframes.length > 0 ? keyframes.length : 1;
    for (int i = 0; i < model.meshCount; ++i) {
        cMesh& mesh = model.meshes[i];
        // The mesh owns this array, so baking again replaces the old one; the pointer must be null
        // or come from new[].
        delete[] mesh.matrices;
        mesh.matrices = new float[16 * size_t(frames)];
        const cMeshInfo* info = model.meshInfos ? &model.meshInfos[i] : nullptr;
        for (int j = 0; j < frames; ++j) {
            if (keyframes.length > 0)
                MeshMatrix(keyframes, info, j, mesh.matrices + 16 * j);
            else
                MatrixIdentity(mesh.matrices + 16 * j);
        }
        mesh.frameCount = frames;
    }
}
