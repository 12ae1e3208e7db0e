#pragma once

// Arithmetic on plain float vectors: a vector is three consecutive floats
// x, y, z; a 2D point is the first two.  Angles are in degrees.

// 1 for x >= 0 (also -0), else -1.
float SignF(float x);
float FabsF(float x);

void Vec3Scale(float* out, const float* v, float s);
// The caller passes a non-zero s.
void Vec3Div(float* out, const float* v, float s);
void Vec3ScaleInPlace(float* v, float s);
void Vec3Sub(float* out, const float* a, const float* b);
void Vec3Add(float* out, const float* a, const float* b);
float Vec3Dot(const float* a, const float* b);
void Vec3Copy(float* out, const float* v);
float Vec3Length(const float* v);
float Vec3LengthSq(const float* v);
// A zero vector stays as it is.
void Vec3Normalize(float* v);
// out := v / |v|; out is left as it was for a zero vector.
void Vec3NormalizeTo(const float* v, float* out);
// Counter-clockwise rotation of the point p.
void Vec2RotateDeg(float* p, float degrees);
void Vec2RotateDegTo(const float* p, float* out, float degrees);
