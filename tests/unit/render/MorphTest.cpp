/*
 * Builds ".bmb" images in memory, writes them to a temporary folder and checks what cMorph makes
 * of them: the tables it fills, the code it returns for damaged input, the data a copy shares with
 * its resource, and the playback clock. ThreeFrames feeds Bmb, and the loading and damage tests
 * both start from those bytes, so a change to that sample shifts the offsets and numbers expected
 * in both. Two tests need no file: one checks the fade formula, the other the debris table, which
 * is filled from the global morph list.
 */
#include "render/Morph.h"

#include "render/Debris.h"
#include "render/Effect.h"
#include "render/ResourceManager.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct BmbFrame {
    int vertices;
    std::vector<int> triangles; // three indices each
    float shift = 0;            // matrix translation x
};

void Put(std::string& out, const void* p, size_t n) {
    out.append(static_cast<const char*>(p), n);
}
void PutInt(std::string& out, int v) {
    Put(out, &v, 4);
}

// A ".bmb" image: vertex i of frame f sits at (f, i, 0) with texture (i, f)
// and normal (0, 0, 1).
std::string Bmb(const std::vector<BmbFrame>& frames) {
    std::string out;
    PutInt(out, int(frames.size()));
    for (size_t f = 0; f < frames.size(); ++f) {
        const BmbFrame& fr = frames[f];
        // The shift goes into element 12, the x translation of a column-major OpenGL matrix, which
        // is why the loading test looks for frame 2's value at 16 * 2 + 12.
        float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, fr.shift, 0, 0, 1};
        Put(out, m, sizeof m);
        PutInt(out, fr.vertices);
        PutInt(out, int(fr.triangles.size() / 3));
        for (int i : fr.triangles)
            PutInt(out, i);
        // Three separate passes, because a frame stores its texture coordinates, positions and
        // normals as whole blocks, not interleaved. A vertex takes 8 + 12 + 12 = 32 bytes in
        // total.
        for (int i = 0; i < fr.vertices; ++i) {
            float uv[2] = {float(i), float(f)};
            Put(out, uv, sizeof uv);
        }
        for (int i = 0; i < fr.vertices; ++i) {
            float p[3] = {float(f), float(i), 0};
            Put(out, p, sizeof p);
        }
        for (int i = 0; i < fr.vertices; ++i) {
            float n[3] = {0, 0, 1};
            Put(out, n, sizeof n);
        }
    }
    return out;
}

std::vector<BmbFrame> ThreeFrames() {
    // The highest index in each frame (9, 11, 7) is that frame's last vertex, so an index check
    // that is too strict by one fails the loading test.
    return {{10, {0, 1, 2, 2, 3, 9}, 1}, {12, {0, 11, 5}, 2}, {8, {7, 6, 5, 1, 2, 3}, 3}};
}

} // namespace

TEST(Morph, LoadsFramesOfDifferentSizes) {
    TempDirectory dir;
    dir.Write("morph/com_00.bmb", Bmb(ThreeFrames()) + "trailing bytes are not read");
    cMorph m;
    ASSERT_EQ(cMorph::OK, m.Load(dir.File("morph/com_00.bmb")));
    EXPECT_STREQ("com_00.bmb", m.name);
    EXPECT_EQ(3, m.frameCount);
    EXPECT_FALSE(m.finished);
    EXPECT_TRUE(m.HasGeometry());
    EXPECT_EQ((std::vector<int>{10, 12, 8}), std::vector<int>(m.vertexCounts, m.vertexCounts + 3));
    EXPECT_EQ((std::vector<int>{2, 1, 2}), std::vector<int>(m.faceCounts, m.faceCounts + 3));
    EXPECT_FLOAT_EQ(3, m.matrices[16 * 2 + 12]);
    // Frame 2 starts at vertex 22 and triangle 3.
    EXPECT_FLOAT_EQ(2, m.vertices[3 * 22]);
    EXPECT_FLOAT_EQ(0, m.vertices[3 * 22 + 1]);
    EXPECT_FLOAT_EQ(2, m.texCoords[2 * 22 + 1]);
    EXPECT_FLOAT_EQ(1, m.normals[3 * 29 + 2]);
    // Indices stay relative to their own frame: the first one of frame 2 is still 7, not 22 + 7.
    EXPECT_EQ(7, m.faces[3 * 3]);

    cMorph copy;
    copy.CopyInstance(&m);
    EXPECT_TRUE(copy.shared);
    EXPECT_EQ(m.vertices, copy.vertices);
    EXPECT_EQ(3, copy.frameCount);
    EXPECT_EQ(0, copy.frame);
    copy.Free();
    EXPECT_TRUE(copy.finished);
    EXPECT_EQ(nullptr, copy.vertices);
    EXPECT_FLOAT_EQ(2, m.vertices[3 * 22]); // the resource keeps its data
}

// A frame may hold no triangles (only points), also as the first frame,
// when nothing has been stored yet.
TEST(Morph, FramesWithoutTrianglesLoad) {
    TempDirectory dir;
    dir.Write("morph/dust.bmb", Bmb({{3, {}, 0}, {4, {0, 1, 3}, 1}, {0, {}, 2}}));
    cMorph m;
    ASSERT_EQ(cMorph::OK, m.Load(dir.File("morph/dust.bmb")));
    EXPECT_EQ((std::vector<int>{0, 1, 0}), std::vector<int>(m.faceCounts, m.faceCounts + 3));
    EXPECT_EQ((std::vector<int>{3, 4, 0}), std::vector<int>(m.vertexCounts, m.vertexCounts + 3));
    // Frame 0 stored no triangle, so the first entry in faces belongs to frame 1 and its third
    // index is 3.
    EXPECT_EQ(3, m.faces[2]);
}

// Damaged files: counts and indices are checked against the file and the
// frame's vertices, and every such file fails with the "ends early" code
// without a name, so it is never found and never drawn.
TEST(Morph, DamagedFilesFailWithoutGeometry) {
    const std::string good = Bmb(ThreeFrames());
    // Returns a copy of the good image with the four bytes at the given offset replaced, so each
    // case carries a single fault.
    auto withInt = [&](size_t at, int v) {
        std::string b = good;
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    // Offsets into frame 0: its matrix starts at 4, the vertex count is at 68, the triangle count
    // at 72 and the first index at 76.
    const size_t frame0 = 4, v0 = frame0 + 64, t0 = v0 + 4, tri0 = t0 + 4;
    // The large counts also probe overflow: 0x10000000 vertices of 32 bytes make 2^33 bytes, which
    // wraps to 0 in 32 bits and would pass a size check done in that width. Index 10 is the first
    // illegal one for a frame of 10 vertices.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"negative frame count", withInt(0, -1)},
        {"frame count beyond the file", withInt(0, 0x7fffffff)},
        {"negative vertex count", withInt(v0, -5)},
        {"vertex count beyond the file", withInt(v0, 0x10000000)},
        {"triangle count beyond the file", withInt(t0, 0x20000000)},
        {"index beyond the frame's vertices", withInt(tri0 + 4 * 5, 10)},
        {"negative index", withInt(tri0, -1)},
        {"cut in the last frame", good.substr(0, good.size() - 1)},
    };
    TempDirectory dir;
    for (const Case& c : cases) {
        dir.Write("bad.bmb", c.bytes);
        cMorph m;
        EXPECT_EQ(cMorph::FILE_ENDS_EARLY, m.Load(dir.File("bad.bmb"))) << c.what;
        EXPECT_STREQ("", m.name) << c.what;
        EXPECT_FALSE(m.HasGeometry()) << c.what;
        // A copy of it ends at its first draw, before anything is drawn.
        cMorph copy;
        copy.CopyInstance(&m);
        copy.Advance(0);
        EXPECT_TRUE(copy.finished) << c.what;
    }
    // The image is 1240 bytes long, so this tries 248 cuts from 0 to 1235, landing in counts,
    // matrices and vertex blocks alike.
    for (size_t n = 0; n < good.size(); n += 5) {
        dir.Write("cut.bmb", good.substr(0, n));
        cMorph m;
        EXPECT_EQ(cMorph::FILE_ENDS_EARLY, m.Load(dir.File("cut.bmb"))) << n;
    }
    cMorph missing;
    EXPECT_EQ(cMorph::CANNOT_OPEN, missing.Load(dir.File("none.bmb")));
    EXPECT_EQ(0, missing.frameCount);
    EXPECT_EQ(-1, missing.material);
}

TEST(Morph, PlaysOnceAtOneFramePer30Ms) {
    std::vector<BmbFrame> frames(40, BmbFrame{3, {0, 1, 2}});
    TempDirectory dir;
    dir.Write("forty.bmb", Bmb(frames));
    cMorph resource;
    ASSERT_EQ(cMorph::OK, resource.Load(dir.File("forty.bmb")));
    cMorph m;
    m.CopyInstance(&resource);
    m.Advance(29);
    EXPECT_EQ(0, m.frame);
    m.Advance(1);
    EXPECT_EQ(1, m.frame);
    m.Advance(59); // one step; the rest is dropped
    EXPECT_EQ(2, m.frame);
    EXPECT_EQ(0, m.timer);
    // From frame 2, 37 steps reach 39, the last of the 40 frames. It is still shown for its own 30
    // ms, and the step after it ends the morph.
    for (int i = 0; i < 37; ++i)
        m.Advance(30);
    EXPECT_EQ(39, m.frame);
    EXPECT_FALSE(m.finished);
    m.Advance(30);
    EXPECT_TRUE(m.finished);
}

TEST(Morph, FadeAlpha) {
    // The expected value is (frames - frame) / (frames - start), for example (40 - 20) / (40 - 15)
    // = 0.8. Before the fade starts it exceeds 1, as in 40 / 25 = 1.6.
    struct Case {
        int frame, frames, start;
        float alpha;
    } cases[] = {
        {0, 40, 15, 1.6f},
        {15, 40, 15, 1.0f},
        {20, 40, 15, 0.8f},
        {39, 40, 15, 0.04f},
        {10, 15, 15, 1.0f}, // no frame after the fade start: no division by
                            // zero
        {5, 10, 15, 1.0f},  // ends before the fade would start
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.alpha, MorphAlpha(c.frame, c.frames, c.start), 1e-5f)
            << c.frame << "/" << c.frames;
}

TEST(Morph, DebrisIndexesFollowTheTable) {
    const char* names[] = {"other.bmb", "com_00.bmb", "com_01.bmb", "com_03.bmb"};
    for (const char* n : names) {
        cMorph* m = new cMorph;
        std::strcpy(m->name, n);
        cResourceManager::Morphs.push_back(m);
    }
    LoadDebris();
    // The list holds no com_02.bmb, and the third entry is expected to be 0, which is also the
    // index of other.bmb.
    EXPECT_EQ((std::vector<int>{1, 2, 0, 3}), std::vector<int>(DebrisMorphs, DebrisMorphs + 4));
    // The table is static and holds plain pointers, so the morphs are deleted and the list cleared
    // here, or later tests in the same process would meet dangling entries.
    for (cMorph* m : cResourceManager::Morphs)
        delete m;
    cResourceManager::Morphs.clear();
}
