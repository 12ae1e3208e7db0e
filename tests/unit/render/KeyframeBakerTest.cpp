#include "render/KeyframeBaker.h"

#include "render/Model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

s3dsKey Key(int frame, float x, float y = 0, float z = 0, float w = 0) {
    s3dsKey k;
    k.frame = frame;
    k.value[0] = x;
    k.value[1] = y;
    k.value[2] = z;
    k.value[3] = w;
    return k;
}

// A model of one mesh named `name` with the given local matrix origin, and
// the matrices the keyframes bake for it.
struct BakedMesh {
    cModel model;
    explicit BakedMesh(const cKeyframeList& keys, const std::string& name = "kid",
                       float originX = 0) {
        model.meshCount = 1;
        model.meshes = new cMesh[1];
        model.meshInfos = new cMeshInfo[1];
        model.meshInfos[0].name = name;
        float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, originX, 0, 0};
        std::copy(identity, identity + 12, model.meshInfos[0].localMatrix);
        BakeModelAnimation(keys, model);
    }
    const float* Frame(int j) const { return model.meshes[0].matrices + 16 * j; }
};

void ExpectMatrix(const float* expected, const float* actual, const char* what) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected[i], actual[i], 1e-5f) << what << " element " << i;
}

} // namespace

TEST(KeyframeBaker, EaseTable) {
    struct Case {
        float u, from, to, expected;
    } cases[] = {
        {0.5f, 0, 0, 0.5f},           // no ease
        {0.25f, 0.5f, 0, 0.0833333f}, // accelerating part
        {0.75f, 0.5f, 0, 0.6666667f}, // linear part
        {1.0f, 0.5f, 0, 1.0f},        // end of a segment without ease-to: no 0/0
        {0.75f, 0, 0.5f, 0.9166667f}, // decelerating part
        {0.25f, 1, 1, 0.125f},        // eases above 1 in sum are scaled down
        {1.0f, 1, 1, 1.0f},
    };
    for (const Case& c : cases) {
        float v = Ease(c.u, c.from, c.to);
        EXPECT_FALSE(std::isnan(v)) << c.u << " " << c.from << " " << c.to;
        EXPECT_NEAR(c.expected, v, 1e-5f) << c.u << " " << c.from << " " << c.to;
    }
}

TEST(KeyframeBaker, PositionTracks) {
    std::vector<s3dsKey> two = {Key(0, 0), Key(10, 10)};
    std::vector<s3dsKey> tense = two;
    tense[0].tension = 0.5f;
    std::vector<s3dsKey> three = {Key(0, 0), Key(10, 10), Key(20, 0)};
    struct Case {
        const std::vector<s3dsKey>* keys;
        float frame, expected;
    } cases[] = {
        {&two, 0, 0},
        {&two, 2.5f, 2.5f},
        {&two, 5, 5},
        {&two, 10, 10},
        {&two, 15, 10}, // after the last key
        {&tense, 2.5f, 2.03125f},
        {&three, 5, 6.875f},
        {&three, 10, 10},
        {&three, 15, 6.875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, TrackValue(*c.keys, 0, c.frame), 1e-4f)
            << c.keys->size() << " keys at " << c.frame;
    std::vector<s3dsKey> one = {Key(4, 7, 8, 9)};
    EXPECT_FLOAT_EQ(8, TrackValue(one, 1, 30));
}

TEST(KeyframeBaker, RotationMatrices) {
    // A quarter turn about z, in 3D Studio's sense.
    float quarterZ[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float m[16];
    MatrixRotation(kPi / 2, 0, 0, 1, m);
    ExpectMatrix(quarterZ, m, "quarter turn");
    float identity[16];
    MatrixIdentity(identity);
    MatrixRotation(1, 0, 0, 0, m);
    ExpectMatrix(identity, m, "zero axis");

    // One key: every frame turns the same.
    cKeyframeList keys;
    keys.length = 3;
    s3dsNode node;
    node.name = "kid";
    node.rotation = {Key(0, kPi / 2, 0, 0, 1)};
    keys.nodes = {node};
    BakedMesh one(keys);
    for (int j = 0; j < 3; ++j)
        ExpectMatrix(quarterZ, one.Frame(j), "single key");

    // Relative keys accumulate: two quarter turns about z make a half turn,
    // then the last segment turns a quarter about x.
    keys.length = 21;
    keys.nodes[0].rotation = {Key(0, kPi / 2, 0, 0, 1), Key(10, kPi / 2, 0, 0, 1),
                              Key(20, kPi / 2, 1, 0, 0)};
    BakedMesh three(keys);
    float end[16] = {-1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    ExpectMatrix(end, three.Frame(20), "accumulated");
    // Half way through the first segment: key 0's quarter turn plus half of
    // key 1's.
    float mid[16];
    MatrixRotation(kPi / 2 + kPi / 4, 0, 0, 1, mid);
    ExpectMatrix(mid, three.Frame(5), "mid segment");
}

TEST(KeyframeBaker, MeshMatricesFollowPivotLocalFrameAndParents) {
    cKeyframeList keys;
    keys.length = 2;
    s3dsNode dad, kid;
    dad.name = "dad";
    dad.scale = {Key(0, 2, 2, 2)};
    dad.position = {Key(0, 0, 5, 0)};
    kid.name = "kid";
    kid.parent = "dad";
    kid.position = {Key(0, 1, 0, 0)};
    keys.nodes = {dad, kid};
    BakedMesh child(keys);
    // The child's own move first, then the parent's scale and move.
    float expected[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 2, 5, 0, 1};
    ExpectMatrix(expected, child.Frame(1), "child of a parent");

    // The stored mesh frame is undone and the pivot taken off before the
    // node moves the mesh.
    s3dsNode moved;
    moved.name = "kid";
    moved.pivot[0] = 1;
    moved.position = {Key(0, 10, 0, 0)};
    keys.nodes = {moved};
    BakedMesh pivoted(keys, "kid", 3);
    EXPECT_NEAR(6, pivoted.Frame(0)[12], 1e-5f);

    // No node of the mesh's name: identity on every frame.
    BakedMesh lonely(keys, "other");
    float identity[16];
    MatrixIdentity(identity);
    ExpectMatrix(identity, lonely.Frame(1), "no node");
    EXPECT_EQ(2, lonely.model.meshes[0].frameCount);

    // A keyframer of no frames still gives one identity frame to draw.
    keys.length = 0;
    BakedMesh none(keys);
    EXPECT_EQ(1, none.model.meshes[0].frameCount);
    ExpectMatrix(identity, none.Frame(0), "no frames");
}

TEST(KeyframeBaker, ParentLoopEnds) {
    cKeyframeList keys;
    keys.length = 1;
    s3dsNode a, b;
    a.name = "kid";
    a.parent = "b";
    a.position = {Key(0, 1, 0, 0)};
    b.name = "b";
    b.parent = "kid";
    b.position = {Key(0, 1, 0, 0)};
    keys.nodes = {a, b};
    BakedMesh looped(keys);
    EXPECT_TRUE(std::isfinite(looped.Frame(0)[12]));
}

TEST(KeyframeBaker, MatrixInverse) {
    float r[16], s[16], rs[16], m[16], inv[16], product[16], identity[16];
    MatrixIdentity(identity);
    MatrixRotation(0.7f, 0.6f, 0, 0.8f, r);
    MatrixScale(2, 3, 0.5f, s);
    MatrixMultiply(r, s, rs);
    std::copy(rs, rs + 16, m);
    m[12] = 4;
    m[13] = -2;
    m[14] = 7;
    MatrixInverse(m, inv);
    MatrixMultiply(m, inv, product);
    ExpectMatrix(identity, product, "m x inverse");
    float singular[16] = {1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    MatrixInverse(singular, inv);
    ExpectMatrix(identity, inv, "singular");
}
