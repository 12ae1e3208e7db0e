/*
 * Tests loading models with their keyframes and .ani animation sets, stepping those sets by
 * elapsed time, and sharing one loaded model among instances. The load tests write a small 3D
 * Studio file into a temporary directory and fill the static material table first, because Load
 * turns the material names of faces into indices in that table. The stepping tests need no file:
 * they drive a set over bare meshes and watch the current frame. The rest build models in memory
 * to check when a model can be drawn.
 */
#include "render/Model.h"

#include "Model3dsFixture.h"
#include "render/Material.h"
#include "render/ResourceManager.h"
#include "render/StandInModel.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Material table entries as a resource list leaves them while it loads.
cMaterial* MakeMaterial(const char* libraryName, int textureMap, bool keepNames = true) {
    cMaterial* m = new cMaterial;
    m->count = 1;
    // The parentheses zero the record, so only the two map numbers need setting, -1 meaning no
    // map.
    m->records = new cMaterialRecord[1]();
    m->records[0].textureMap = textureMap;
    m->records[0].reflectionMap = -1;
    if (keepNames) {
        m->names = new cMaterialNames[1]();
        // Copied without a length check, so test names must be short enough for the fixed field.
        std::strcpy(m->names[0].name, libraryName);
    }
    // Set even for an entry without names, so a lookup that used this field would wrongly find the
    // dropped "blue" at index 0.
    m->name = libraryName;
    return m;
}

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resulting indices are 0 for the dropped "blue", 1 for "red" with a texture, 2 for
        // the usable "blue" and 3 for the second "red". Tests compare group materials with these
        // numbers.
        dir.Enter();
        // A dropped entry (no names) is passed over; of two entries with the
        // same library name the first counts.
        cResourceManager::Materials = {MakeMaterial("blue", -1, false), MakeMaterial("red", 3),
                                       MakeMaterial("blue", -1), MakeMaterial("red", -1)};
    }
    // The table holds plain pointers and outlives the fixture, so the entries are deleted and the
    // table emptied before the next test fills it.
    void TearDown() override {
        for (cMaterial* m : cResourceManager::Materials)
            delete m;
        cResourceManager::Materials.clear();
    }

    // Two meshes in file order "zbody", "alpha"; "alpha" moves along x from
    // 0 at frame 0 to 9 at frame 9.
    static Fixture3ds TwoMeshes() {
        Fixture3ds f;
        FixtureMesh body = SquareMesh("zbody", 0, 0, "red");
        // One face each, so the mesh has to be split into two groups.
        body.faceMaterials = {"red", "blue"};
        f.meshes = {body, SquareMesh("alpha", 4, 0, "red")};
        FixtureNode node;
        node.name = "alpha";
        FixtureKey k0, k1;
        k1.frame = 9;
        k1.value[0] = 9;
        node.position = {k0, k1};
        // Only "alpha" gets a node, which leaves "zbody" as the mesh that no keyframes move.
        f.nodes = {node};
        f.frames = 10;
        return f;
    }

    // A failed assertion in here returns from this helper only; the calling test goes on.
    void WriteModel(const Fixture3ds& f, const std::string& ani = "") {
        ASSERT_TRUE(Write3ds(f, dir.File("model.3ds")));
        if (!ani.empty())
            dir.Write("model.ani", ani);
    }

    TempDirectory dir;
};

using Triple = std::vector<int>;
using Sets = std::vector<std::vector<Triple>>;

// Turns the sets into nested vectors that can be compared in one step, and checks on the way that
// each entry's mesh pointer agrees with its index. It returns a value, so it can use EXPECT but
// not ASSERT.
Sets SetsOf(const cModel& m) {
    Sets sets;
    for (int s = 0; s < m.animSetCount; ++s) {
        std::vector<Triple> entries;
        for (int e = 0; e < m.animSets[s].entryCount; ++e) {
            const cAnimEntry& en = m.animSets[s].entries[e];
            EXPECT_EQ(&m.meshes[en.meshIndex], en.mesh);
            entries.push_back({en.meshIndex, en.firstFrame, en.endFrame});
        }
        sets.push_back(entries);
    }
    return sets;
}

// A mesh stepped by a set, without any file.
struct SetRig {
    cMesh meshes[2];
    cAnimEntry entries[2];
    cAnimSet set;
    // A negative first1 leaves the second entry out of the set. Frames run from first up to but
    // not including end.
    SetRig(int first0, int end0, int first1 = -1, int end1 = -1) {
        entries[0] = {&meshes[0], first0, end0, 0};
        entries[1] = {&meshes[1], first1, end1, 1};
        set.entries = entries;
        set.entryCount = first1 < 0 ? 1 : 2;
    }
    // The entries are a member array of the rig, so the set must let go of them before its own
    // destructor runs.
    ~SetRig() { set.entries = nullptr; }
    int Frame(int i = 0) const { return meshes[i].currentFrame; }
};

} // namespace

TEST_F(ModelTest, LoadsMeshesGroupsNormalsAndMatrices) {
    WriteModel(TwoMeshes());
    cModel m;
    ASSERT_EQ(0, m.Load("model.3ds"));
    EXPECT_EQ("model.3ds", m.name);
    ASSERT_EQ(2, m.meshCount);
    ASSERT_NE(nullptr, m.meshInfos);
    EXPECT_EQ("zbody", m.meshInfos[0].name);
    EXPECT_EQ("alpha", m.meshInfos[1].name);

    const cMesh& body = m.meshes[0];
    EXPECT_EQ(4, body.vertexCount);
    ASSERT_NE(nullptr, body.texCoords);
    ASSERT_EQ(2, body.groupCount);
    EXPECT_EQ(1, body.groups[0].material); // "red": the first entry with names
    EXPECT_EQ(2, body.groups[1].material); // "blue"
    // Each group holds the faces of one material as vertex index triples: the square's first face
    // goes to "red", its second to "blue".
    ASSERT_EQ(1, body.groups[0].faceCount);
    EXPECT_EQ((std::vector<unsigned>{0, 1, 2}),
              std::vector<unsigned>(body.groups[0].indices, body.groups[0].indices + 3));
    EXPECT_EQ((std::vector<unsigned>{0, 2, 3}),
              std::vector<unsigned>(body.groups[1].indices, body.groups[1].indices + 3));
    // One textured group is enough: "red" has texture 3 while "blue" has none.
    EXPECT_TRUE(body.textured);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(1, body.normals[3 * i + 2]);

    // Every mesh gets the keyframer's frames; a mesh without a node stays
    // where it is.
    EXPECT_EQ(10, body.frameCount);
    // Each frame takes 16 floats, and element 12 of a matrix is its x translation, so this reads
    // the x move at frame 5.
    EXPECT_FLOAT_EQ(0, body.matrices[16 * 5 + 12]);
    EXPECT_EQ(10, m.meshes[1].frameCount);
    // Two keys without tension or ease give a straight line: 0 to 9 over nine frames is 5 at frame
    // 5.
    EXPECT_NEAR(5, m.meshes[1].matrices[16 * 5 + 12], 1e-4f);
    EXPECT_NEAR(9, m.meshes[1].matrices[16 * 9 + 12], 1e-4f);
    EXPECT_FALSE(m.simple);
    EXPECT_TRUE(m.CanDraw());

    // Drops the mesh names and other load-time details but keeps what drawing needs.
    m.FreeParts(2);
    EXPECT_EQ(nullptr, m.meshInfos);
    EXPECT_EQ(2, m.meshCount);
    EXPECT_TRUE(m.CanDraw());
}

TEST_F(ModelTest, OneMeshOneGroupIsSimpleAndStaticFilesDrawAsStored) {
    Fixture3ds f;
    f.meshes = {SquareMesh("ball", 0, 0, "blue")};
    WriteModel(f);
    cModel m;
    ASSERT_EQ(0, m.Load("model.3ds"));
    EXPECT_TRUE(m.simple);
    EXPECT_FALSE(m.meshes[0].textured);
    // Without keyframes there is still one frame, and its matrix is the identity.
    EXPECT_EQ(1, m.meshes[0].frameCount);
    EXPECT_FLOAT_EQ(1, m.meshes[0].matrices[0]);
    EXPECT_FLOAT_EQ(0, m.meshes[0].matrices[12]);
    EXPECT_EQ(0, m.animSetCount);
}

TEST_F(ModelTest, NormalsWithoutDirectionFallBack) {
    Fixture3ds f;
    FixtureMesh cancel;
    cancel.name = "cancel";
    cancel.points = {0, 0, 0, 1, 0, 0, 0, 0, 1, 5, 5, 5};
    // The two faces share their corners in opposite order, so their normals sum to zero. Those
    // vertices, and vertex 3 with no face at all, get (0, 0, 1) instead of a division by zero
    // length.
    cancel.faces = {0, 1, 2, 0, 2, 1}; // opposite faces; vertex 3 in none
    cancel.faceMaterials = {"red", "red"};
    FixtureMesh side;
    side.name = "side";
    side.points = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    side.faces = {0, 1, 2};
    side.faceMaterials = {"red"};
    f.meshes = {cancel, side};
    WriteModel(f);
    cModel m;
    ASSERT_EQ(0, m.Load("model.3ds"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(0, m.meshes[0].normals[3 * i]);
        EXPECT_FLOAT_EQ(1, m.meshes[0].normals[3 * i + 2]);
    }
    // Edges (1, 0, 0) and (0, 0, 1) have the cross product (0, -1, 0), so a real normal cannot be
    // mistaken for the fallback along +z.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(-1, m.meshes[1].normals[3 * i + 1]);
}

// A failed load leaves the model empty: no name, no meshes, nothing to draw. The last file parses
// but contains only a material, which gives its own code.
TEST_F(ModelTest, LoadErrors) {
    Fixture3ds onlyMaterials;
    FixtureMaterial red;
    red.name = "red";
    onlyMaterials.materials = {red};
    ASSERT_TRUE(Write3ds(onlyMaterials, dir.File("library.3ds")));
    dir.Write("garbage.3ds", "MM\x10\0\0\0garbage");
    struct Case {
        const char* file;
        int code;
    } cases[] = {{"missing.3ds", 1}, {"garbage.3ds", 3}, {"library.3ds", 4}};
    for (const Case& c : cases) {
        cModel m;
        EXPECT_EQ(c.code, m.Load(c.file)) << c.file;
        EXPECT_EQ("", m.name) << c.file;
        EXPECT_EQ(0, m.meshCount) << c.file;
        EXPECT_FALSE(m.CanDraw()) << c.file;
    }
}

// The first line gives the number of sets, and each later line is one set of triples: mesh, first
// frame, end frame. A bad triple is dropped without losing those after it. With ten frames, 9 10
// is the last valid range, while 5 5 is empty, 6 2 runs backwards and 0 11 goes too far. An empty
// line still takes up a set, so later sets keep their numbers.
TEST_F(ModelTest, AniFiles) {
    struct Case {
        const char* what;
        const char* text;
        Sets expected;
    } cases[] = {
        {"two sets", "2\n0 0 10\n1 2 5 0 3 4\n", {{{0, 0, 10}}, {{1, 2, 5}, {0, 3, 4}}}},
        {"carriage returns", "1\r\n0 0 10\r\n", {{{0, 0, 10}}}},
        {"runs of blanks", "1\n  0   0  10  \n", {{{0, 0, 10}}}},
        {"incomplete triple", "1\n0 0 10 1 2\n", {{{0, 0, 10}}}},
        {"mesh out of range", "1\n2 0 10 -1 0 10 1 0 10\n", {{{1, 0, 10}}}},
        {"frames out of range", "1\n0 5 5 0 6 2 0 -1 3 0 0 11 0 9 10\n", {{{0, 9, 10}}}},
        {"empty line", "2\n\n0 0 1\n", {{}, {{0, 0, 1}}}},
        {"more sets than lines", "5\n0 0 10\n", {{{0, 0, 10}}}},
        {"tabs do not separate", "1\n0\t0\t10\n", {{}}},
        {"negative count", "-3\n0 0 10\n", {}},
        {"empty file", "", {}},
        {"no count", "sets\n0 0 10\n", {}},
    };
    for (const Case& c : cases) {
        WriteModel(TwoMeshes(), c.text);
        cModel m;
        ASSERT_EQ(0, m.Load("model.3ds")) << c.what;
        EXPECT_EQ(c.expected, SetsOf(m)) << c.what;
        for (int s = 0; s < m.animSetCount; ++s) {
            // A loaded set waits for Start: nothing plays by itself.
            EXPECT_EQ(ANIM_STOPPED, m.animSets[s].type);
            EXPECT_EQ(ANIM_NONE, m.animSets[s].direction);
            EXPECT_EQ(0, m.animSets[s].timer);
        }
    }
    // Load finds the .ani file by the model's base name, so the one from the cases has to go
    // before a model without sets can be checked.
    std::filesystem::remove(dir.File("model.ani"));
    cModel none;
    ASSERT_EQ(0, none.Load("model.3ds"));
    EXPECT_EQ(0, none.animSetCount);
}

TEST(AnimSet, LoopForwardNeedsMoreThan30Ms) {
    SetRig rig(0, 10);
    rig.set.Start(ANIM_LOOP_FORWARD);
    EXPECT_EQ(0, rig.Frame());
    rig.set.Advance(30);
    EXPECT_EQ(0, rig.Frame());
    rig.set.Advance(1);
    EXPECT_EQ(1, rig.Frame());
    std::vector<int> seen;
    for (int i = 0; i < 10; ++i) {
        // Time left over is carried on: the step at 31 ms used 30 and kept 1, so each further 30
        // ms makes 31 again and moves one frame. A timer reset to zero would stand still on the
        // first of these calls.
        rig.set.Advance(30);
        seen.push_back(rig.Frame());
    }
    EXPECT_EQ((std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 0, 1}), seen);
}

// The range 2 to 5 plays frames 2, 3 and 4. Forward play starts at 2 and backward play at 4, so
// the first step shows 3 either way. Ping-pong spends one step on turning, which is why 4 and 2
// each appear twice.
TEST(AnimSet, PlayTypes) {
    struct Case {
        const char* what;
        int type;
        std::vector<int> frames; // after each 31 ms step
        int typeAfter;
    } cases[] = {
        {"once forward stops at the end", ANIM_ONCE_FORWARD, {3, 4, 4, 4, 4}, ANIM_STOPPED},
        {"once backward from the end", ANIM_ONCE_BACKWARD, {3, 2, 2, 2}, ANIM_STOPPED},
        {"loop backward jumps back to the end",
         ANIM_LOOP_BACKWARD,
         {3, 2, 4, 3, 2},
         ANIM_LOOP_BACKWARD},
        {"ping-pong turns at each end", ANIM_PING_PONG, {3, 4, 4, 3, 2, 2, 3}, ANIM_PING_PONG},
    };
    for (const Case& c : cases) {
        SetRig rig(2, 5);
        rig.set.Start(c.type);
        std::vector<int> frames;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // Each call leaves 1 ms over, at most 7 ms in the longest case, too little to cause an
            // extra step.
            rig.set.Advance(31);
            frames.push_back(rig.Frame());
        }
        EXPECT_EQ(c.frames, frames) << c.what;
        EXPECT_EQ(c.typeAfter, rig.set.type) << c.what;
    }
}

// The entries end on frames 1 and 3. The shorter one waits at its last frame while the longer one
// plays on; after three steps both are at their limits, and it takes a fourth step to notice this
// and stop the set.
TEST(AnimSet, StopsOnlyWhenEveryEntryIsAtItsLimit) {
    SetRig rig(0, 2, 0, 4);
    rig.set.Start(ANIM_ONCE_FORWARD);
    for (int i = 0; i < 3; ++i)
        rig.set.Advance(31);
    EXPECT_EQ(ANIM_ONCE_FORWARD, rig.set.type);
    EXPECT_EQ(1, rig.Frame(0));
    EXPECT_EQ(3, rig.Frame(1));
    rig.set.Advance(31);
    EXPECT_EQ(ANIM_STOPPED, rig.set.type);
    rig.set.Start(ANIM_PING_PONG);
    EXPECT_EQ(ANIM_FORWARD, rig.set.direction);
    // Reset stops the set and also returns its meshes to their first frame.
    rig.set.Reset();
    EXPECT_EQ(ANIM_STOPPED, rig.set.type);
    EXPECT_EQ(0, rig.Frame(0));
}

TEST_F(ModelTest, InstancesShareDataButStepTheirOwnFrames) {
    WriteModel(TwoMeshes(), "1\n1 0 10\n");
    cModel resource;
    ASSERT_EQ(0, resource.Load("model.3ds"));
    // The clone is taken after the load-time parts are gone, so it cannot depend on them.
    resource.FreeParts(2);
    resource.transparent = true;
    cModel* instance = new cModel;
    EXPECT_FALSE(instance->CloneFrom(nullptr));
    ASSERT_TRUE(instance->CloneFrom(&resource));
    EXPECT_TRUE(instance->shared);
    EXPECT_TRUE(instance->transparent);
    EXPECT_EQ(resource.name, instance->name);
    // Vertices, matrices and face indices are the same arrays in both models. The group records
    // are copied, so an instance can change its material, and the animation entries point at the
    // instance's own meshes, so it can keep its own current frame.
    EXPECT_EQ(resource.meshes[0].vertices, instance->meshes[0].vertices);
    EXPECT_EQ(resource.meshes[1].matrices, instance->meshes[1].matrices);
    EXPECT_NE(resource.meshes[0].groups, instance->meshes[0].groups);
    EXPECT_EQ(resource.meshes[0].groups[0].indices, instance->meshes[0].groups[0].indices);
    EXPECT_EQ(&instance->meshes[1], instance->animSets[0].entries[0].mesh);

    instance->meshes[0].groups[0].material = 2; // a brick takes another material
    instance->animSets[0].Start(ANIM_LOOP_FORWARD);
    instance->animSets[0].Advance(31);
    EXPECT_EQ(1, instance->meshes[1].currentFrame);
    EXPECT_EQ(0, resource.meshes[1].currentFrame);
    EXPECT_EQ(1, resource.meshes[0].groups[0].material);

    // Freeing an instance must leave the shared arrays alone, and the delete after it must cope
    // with a model already freed. The resource's first vertex still reads 0 - 1 = -1.
    instance->Free();
    delete instance;
    EXPECT_FLOAT_EQ(-1, resource.meshes[0].vertices[0]);
    EXPECT_TRUE(resource.CanDraw());
}

// Vertices alone are not enough: the model becomes drawable once normals, matrices and a frame
// count are there too. No groups are set here, so none are required.
TEST(Model, MeshesWithoutMatricesAreNotDrawable) {
    cModel m;
    EXPECT_FALSE(m.CanDraw());
    m.meshCount = 1;
    m.meshes = new cMesh[1];
    m.meshes[0].vertexCount = 3;
    m.meshes[0].vertices = new float[9]();
    EXPECT_FALSE(m.CanDraw());
    m.meshes[0].normals = new float[9]();
    m.meshes[0].matrices = new float[16]();
    m.meshes[0].frameCount = 1;
    EXPECT_TRUE(m.CanDraw());
}

// The built-in bat and ball: drawable one-frame models of the asked size
// whose sides face outwards, so that the field's shape fitting and drawing
// treat them as any loaded model.
TEST(Model, StandInsAreDrawableShapesOfTheirSize) {
    std::unique_ptr<cModel> box(NewStandInBox("racket.3ds", 3.9f, 1.3f, 1.0f));
    std::unique_ptr<cModel> ball(NewStandInSphere("ball.3ds", 0.85f));
    for (cModel* m : {box.get(), ball.get()}) {
        ASSERT_TRUE(m->CanDraw()) << m->name;
        EXPECT_TRUE(m->simple);
        const cMesh& mesh = m->meshes[0];
        // The limits start inverted, so the first vertex replaces them all.
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        for (int v = 0; v < mesh.vertexCount; ++v) {
            const float* p = mesh.vertices + 3 * v;
            const float* n = mesh.normals + 3 * v;
            // Every normal points away from the centre.
            EXPECT_GT(p[0] * n[0] + p[1] * n[1] + p[2] * n[2], 0.0f) << m->name << " " << v;
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], p[i]);
                hi[i] = std::max(hi[i], p[i]);
            }
        }
        for (int f = 0; f < mesh.groups[0].faceCount; ++f) {
            const unsigned* t = mesh.groups[0].indices + 3 * f;
            // Stops the test before a bad index is used to read the vertices below.
            ASSERT_LT(std::max({t[0], t[1], t[2]}), unsigned(mesh.vertexCount));
            // Counter-clockwise seen from outside: the face normal agrees
            // with the vertex normals.
            const float* a = mesh.vertices + 3 * t[0];
            const float* b = mesh.vertices + 3 * t[1];
            const float* c = mesh.vertices + 3 * t[2];
            const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const float w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const float cross[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                                    u[0] * w[1] - u[1] * w[0]};
            const float* n = mesh.normals + 3 * t[0];
            const float along = cross[0] * n[0] + cross[1] * n[1] + cross[2] * n[2];
            // Zero is allowed, so a triangle without area passes.
            EXPECT_GE(along, 0.0f) << m->name << " face " << f;
        }
        if (m == box.get()) {
            // The box arguments are distances from the centre, not full lengths: 3.9 is the
            // largest x and -1.3 the smallest y.
            EXPECT_FLOAT_EQ(hi[0], 3.9f);
            EXPECT_FLOAT_EQ(lo[1], -1.3f);
            EXPECT_FLOAT_EQ(hi[2], 1.0f);
        } else {
            EXPECT_NEAR(hi[0], 0.85f, 1e-5f);
            EXPECT_NEAR(lo[2], -0.85f, 1e-5f);
        }
    }
    // Declared after `ball`, so it is destroyed first, while the arrays it shares still exist.
    cModel instance;
    ASSERT_TRUE(instance.CloneFrom(ball.get()));
    EXPECT_TRUE(instance.CanDraw());
}

TEST(Model, UnitVector) {
    // The length is 5, giving 0.6 and 0.8.
    float v[3] = {3, 0, 4}, out[3];
    Vec3UnitTo(v, out);
    EXPECT_FLOAT_EQ(0.6f, out[0]);
    EXPECT_FLOAT_EQ(0.8f, out[2]);
    float zero[3] = {0, 0, 0};
    // A zero vector has no direction and must come out as zero, not NaN. `out` still holds 0.6
    // from the call before, so the check also shows that it is written.
    Vec3UnitTo(zero, out);
    EXPECT_FLOAT_EQ(0, out[0]);
}
