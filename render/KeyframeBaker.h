#pragma once

#include "render/File3ds.h"

#include <vector>

class cModel;

// The keyframer of one model file, read once while the model loads and
// turned into one matrix per mesh and frame.
struct cKeyframeList {
    int length = 0; // frames
    std::vector<s3dsNode> nodes;
};

// Gives every mesh of the model one matrix per frame of the keyframer.  A
// keyframer of no frames gives each mesh one identity matrix, so that the
// model still draws at its stored coordinates.
void BakeModelAnimation(const cKeyframeList& keyframes, cModel& model);

// 4x4 matrices, column-major as OpenGL takes them.
void MatrixIdentity(float* out);
// out = b x a (a applied first); out may alias neither input.
void MatrixMultiply(const float* b, const float* a, float* out);
// Cofactor expansion; a determinant of exactly 0 gives the identity.
void MatrixInverse(const float* m, float* out);
void MatrixScale(float x, float y, float z, float* out);
// The 3D Studio rotation of angle radians about the axis as stored (a
// rotation by -angle in OpenGL's sense); an axis of length 0 gives the
// identity.
void MatrixRotation(float angle, float x, float y, float z, float* out);

// Kochanek-Bartels parts of the track evaluation.
float Hermite(float u, float p0, float p1, float t0, float t1);
// a = ease from, b = ease to.
float Ease(float u, float a, float b);
// One component of a position or scale track at frame j; the track must have
// keys.
float TrackValue(const std::vector<s3dsKey>& keys, int component, float j);
// The rotation of a rotation track at frame j, relative keys accumulated; the
// track must have keys.
void TrackRotation(const std::vector<s3dsKey>& keys, float j, float* out);
