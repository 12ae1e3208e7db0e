/*
 * Computes vector arithmetic on float arrays owned by the caller. The component-wise functions
 * read a component before they write the same one, so out may be the very array passed as input,
 * and the in-place variants rely on this. Arrays that overlap with an offset would give wrong
 * results.
 */
#include "app/Vector.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;

} // namespace

float SignF(float x) {
    return x >= 0.0f ? 1.0f : -1.0f;
}

float FabsF(float x) {
    return std::fabs(x);
}

void Vec3Scale(float* out, const float* v, float s) {
    out[0] = v[0] * s;
    out[1] = v[1] * s;
    out[2] = v[2] * s;
}

void Vec3Div(float* out, const float* v, float s) {
    out[0] = v[0] / s;
    out[1] = v[1] / s;
    out[2] = v[2] / s;
}

void Vec3ScaleInPlace(float* v, float s) {
    Vec3Scale(v, v, s);
}

void Vec3Sub(float* out, const float* a, const float* b) {
    out[0] = a[0] - b[0];
    out[1] = a[1] - b[1];
    out[2] = a[2] - b[2];
}

void Vec3Add(float* out, const float* a, const float* b) {
    out[0] = a[0] + b[0];
    out[1] = a[1] + b[1];
    out[2] = a[2] + b[2];
}

float Vec3Dot(const float* a, const float* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void Vec3Copy(float* out, const float* v) {
    out[0] = v[0];
    out[1] = v[1];
    out[2] = v[2];
}

float Vec3LengthSq(const float* v) {
    return v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
}

float Vec3Length(const float* v) {
    return std::sqrt(Vec3LengthSq(v));
}

void Vec3Normalize(float* v) {
    Vec3NormalizeTo(v, v);
}

void Vec3NormalizeTo(const float* v, float* out) {
    float length = Vec3Length(v);
    // Dividing a zero vector by its length would yield NaN. Example: (3, 4, 0) has length 5 and
    // becomes (0.6, 0.8, 0).
    if (length != 0.0f)
        Vec3Div(out, v, length);
}

void Vec2RotateDegTo(const float* p, float* out, float degrees) {
    float r = degrees * kPi / 180.0f;
    float c = std::cos(r);
    float s = std::sin(r);
    // Both coordinates are read before out is written, because Vec2RotateDeg passes one array for
    // both.
    float x = p[0];
    float y = p[1];
    out[0] = c * x - s * y;
    out[1] = s * x + c * y;
}

void Vec2RotateDeg(float* p, float degrees) {
    Vec2RotateDegTo(p, p, degrees);
}
