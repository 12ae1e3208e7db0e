/*
 * Checks the small vector functions that work on plain float arrays: sign and absolute value,
 * arithmetic, length, normalizing and rotation in the xy plane. Inputs are chosen so the results
 * can be worked out by hand. The tests also fix what callers may rely on at the edges, such as
 * outputs that share memory with an input, zero vectors, and components that must stay untouched.
 */
#include "app/Vector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectVec(const float* v, float x, float y, float z, const char* what) {
    EXPECT_NEAR(v[0], x, 1e-6f) << what;
    EXPECT_NEAR(v[1], y, 1e-6f) << what;
    EXPECT_NEAR(v[2], z, 1e-6f) << what;
}

} // namespace

TEST(Vector, SignAndAbsolute) {
    struct Case {
        float x, sign, abs;
    };
    // Zero of either sign counts as positive, and even a tiny negative number gives -1, so there
    // is no tolerance around zero.
    const Case cases[] = {{0.0f, 1, 0}, {-0.0f, 1, 0}, {2.5f, 1, 2.5f}, {-1e-30f, -1, 1e-30f}};
    for (const Case& c : cases) {
        EXPECT_EQ(SignF(c.x), c.sign) << c.x;
        EXPECT_EQ(FabsF(c.x), c.abs) << c.x;
    }
}

TEST(Vector, Arithmetic) {
    const float a[3] = {1.0f, -2.0f, 3.0f};
    const float b[3] = {0.5f, 4.0f, -1.0f};
    float out[3];
    Vec3Add(out, a, b);
    ExpectVec(out, 1.5f, 2.0f, 2.0f, "add");
    Vec3Sub(out, a, b);
    ExpectVec(out, 0.5f, -6.0f, 4.0f, "sub");
    Vec3Scale(out, a, -2.0f);
    ExpectVec(out, -2.0f, 4.0f, -6.0f, "scale");
    Vec3Div(out, a, 4.0f);
    ExpectVec(out, 0.25f, -0.5f, 0.75f, "div");
    float v[3] = {1.0f, -2.0f, 3.0f};
    Vec3ScaleInPlace(v, 3.0f);
    ExpectVec(v, 3.0f, -6.0f, 9.0f, "scale in place");
    // The output may be one of the inputs.
    float c[3] = {1.0f, 1.0f, 1.0f};
    Vec3Add(c, c, a);
    ExpectVec(c, 2.0f, -1.0f, 4.0f, "add in place");

    const float d[3] = {3.0f, 4.0f, 12.0f};
    // 9 + 16 + 144 = 169, whose root is exactly 13, so no tolerance is needed.
    EXPECT_EQ(Vec3LengthSq(d), 169.0f);
    EXPECT_EQ(Vec3Length(d), 13.0f);
}

TEST(Vector, NormalizeLeavesZeroVectorsAlone) {
    float v[3] = {0.0f, 3.0f, 4.0f};
    Vec3Normalize(v);
    ExpectVec(v, 0.0f, 0.6f, 0.8f, "normalize");
    float zero[3] = {0.0f, 0.0f, 0.0f};
    Vec3Normalize(zero);
    ExpectVec(zero, 0.0f, 0.0f, 0.0f, "normalize zero");

    const float w[3] = {-2.0f, 0.0f, 0.0f};
    // Filled with recognizable values to show whether the function wrote to it. For a zero vector
    // it does not, so a caller must set the output beforehand.
    float out[3] = {7.0f, 8.0f, 9.0f};
    Vec3NormalizeTo(w, out);
    ExpectVec(out, -1.0f, 0.0f, 0.0f, "normalize to");
    float untouched[3] = {7.0f, 8.0f, 9.0f};
    Vec3NormalizeTo(zero, untouched);
    ExpectVec(untouched, 7.0f, 8.0f, 9.0f, "normalize zero to");
}

TEST(Vector, RotatesCounterClockwiseInDegrees) {
    struct Case {
        float x, y, degrees, rx, ry;
    };
    const Case cases[] = {
        {1, 0, 90, 0, 1},    {1, 0, -90, 0, -1}, {0, 2, 90, -2, 0},
        {1, 1, 180, -1, -1}, {3, 4, 0, 3, 4},    {1, 0, 45, 0.70710678f, 0.70710678f},
    };
    for (const Case& c : cases) {
        float p[3] = {c.x, c.y, 5.0f};
        float out[3] = {0.0f, 0.0f, 9.0f};
        Vec2RotateDegTo(p, out, c.degrees);
        EXPECT_NEAR(out[0], c.rx, 1e-6f) << c.degrees;
        EXPECT_NEAR(out[1], c.ry, 1e-6f) << c.degrees;
        EXPECT_EQ(out[2], 9.0f);
        EXPECT_EQ(p[0], c.x);
        Vec2RotateDeg(p, c.degrees);
        // Compared exactly: the in-place form must compute y from the old x, not from the one just
        // replaced, to agree with the two-array form.
        EXPECT_EQ(p[0], out[0]);
        EXPECT_EQ(p[1], out[1]);
        EXPECT_EQ(p[2], 5.0f);
    }
}
