// Debris morph objects (data/morph/com_00..03.bmb): shards that burst from
// the centre, tumble and fall, one complete mesh per 30 ms frame. The shards'
// texture coordinates come from where they sat in the whole object, so the
// debris wears the broken object's material.
#include "datagen/Generator.h"
#include "datagen/Image.h"
#include "datagen/Mesh.h"

#include <cmath>
#include <cstring>

namespace datagen {

// Simulates bursts of tumbling tetrahedral shards and stores them as complete meshes, one per
// frame. GenerateMorphs holds four styles and passes each to BuildDebris, which draws the shards
// once from a seeded generator and then works out their pose for each frame directly from the
// time, with no state carried between frames. Put32 and PutF append the values to one byte buffer,
// which is written to disk as a whole. The order of those appends is the file format, so it must
// not change.
struct Shard {
    V3 start, velocity, axis;
    float spin;
    std::vector<V3> corners; // around the shard's own centre
};

// The styles table fills these fields by position, so a field moved or inserted here shifts the
// numbers of each row.
struct DebrisStyle {
    int shards;
    float size0, size1; // shard size range
    float spread;       // start positions within +-spread (x), half in y
    float speed0, speed1;
    uint32_t seed;
};

// Lowest byte first, whatever the host's byte order: 40 becomes 28 00 00 00 in hex.
static void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back((v >> (8 * i)) & 255);
}

static void PutF(std::vector<unsigned char>& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(out, v);
}

static V3 Rotate(V3 p, V3 axis, float angle) {
    // Rodrigues' rotation.
    V3 k = Normalised(axis);
    // The angle is in radians. A quarter turn about z takes (1, 0, 0) to (0, 1, 0).
    float c = std::cos(angle), s = std::sin(angle);
    return p * c + Cross(k, p) * s + k * (Dot(k, p) * (1 - c));
}

static std::vector<unsigned char> BuildDebris(const DebrisStyle& st, int frames) {
    // All random draws come from this one seeded sequence, so adding or removing a draw changes
    // the shards that follow.
    Rng rng(st.seed);
    std::vector<Shard> shards;
    for (int i = 0; i < st.shards; ++i) {
        Shard s;
        s.start = V3{rng.Range(-st.spread, st.spread), rng.Range(-st.spread / 2, st.spread / 2),
                     rng.Range(-0.6f, 0.6f)};
        // Away from the centre, with a push up and towards +z. The z part is at least 0.2, so the
        // vector is never zero when it is normalised.
        V3 dir = Normalised(V3{s.start.x + rng.Range(-0.5f, 0.5f),
                               s.start.y + rng.Range(0.2f, 1.2f), rng.Range(0.2f, 1.0f)});
        s.velocity = dir * rng.Range(st.speed0, st.speed1);
        s.axis = V3{rng.Range(-1, 1), rng.Range(-1, 1), rng.Range(-1, 1)};
        // Rotate normalises the axis, which needs a usable length; a very short one is replaced by
        // z.
        if (Length(s.axis) < 0.1f)
            s.axis = V3{0, 0, 1};
        s.spin = rng.Range(6, 14) * (rng.Unit() < 0.5f ? -1 : 1);
        float size = rng.Range(st.size0, st.size1);
        // An irregular tetrahedron.
        s.corners = {
            V3{rng.Range(0.6f, 1.0f), rng.Range(-0.3f, 0.3f), rng.Range(-0.3f, 0.3f)} * size,
            V3{rng.Range(-0.6f, -0.2f), rng.Range(0.5f, 0.9f), rng.Range(-0.3f, 0.3f)} * size,
            V3{rng.Range(-0.6f, -0.2f), rng.Range(-0.9f, -0.5f), rng.Range(-0.3f, 0.3f)} * size,
            V3{rng.Range(-0.2f, 0.2f), rng.Range(-0.2f, 0.2f), rng.Range(0.5f, 0.9f)} * size};
        shards.push_back(s);
    }
    // Each face leaves out one corner. The indices 0..3 add up to 6, so 6 minus a face's three
    // gives the missing one: {0, 3, 1} yields 2.
    static const int kFaces[4][3] = {{0, 1, 2}, {0, 3, 1}, {0, 2, 3}, {1, 3, 2}};
    std::vector<unsigned char> out;
    Put32(out, uint32_t(frames));
    const float g = 28.0f;
    for (int f = 0; f < frames; ++f) {
        float t = f * 0.03f;
        // Sets elements 0, 5, 10 and 15, the diagonal of a 4 x 4 identity matrix, at the head of
        // each frame.
        for (int i = 0; i < 16; ++i)
            PutF(out, (i % 5 == 0) ? 1.0f : 0.0f);
        // Four faces with three vertices of their own per shard, since each face has its own flat
        // normal. Twelve shards give 144 vertices and 48 triangles.
        int V = int(shards.size()) * 12, T = int(shards.size()) * 4;
        Put32(out, uint32_t(V));
        Put32(out, uint32_t(T));
        std::vector<V3> pos, nrm;
        std::vector<float> uv;
        for (const Shard& s : shards) {
            // Closed formula for the throw: at the last frame, t = 1.17, gravity has pulled a
            // shard down by 0.5 * 28 * 1.17 * 1.17, about 19.2 units.
            V3 centre = s.start + s.velocity * t + V3{0, -0.5f * g * t * t, 0};
            std::vector<V3> c;
            for (V3 p : s.corners)
                c.push_back(Rotate(p, s.axis, s.spin * t) + centre);
            for (const auto& face : kFaces) {
                V3 a = c[face[0]], b = c[face[1]], d = c[face[2]];
                // Outward: away from the fourth corner.
                V3 other = c[6 - face[0] - face[1] - face[2]];
                V3 n = Normalised(Cross(b - a, d - a));
                if (Dot(n, a - other) < 0) {
                    // Swapping two corners reverses the winding, so it agrees with the negated
                    // normal.
                    std::swap(b, d);
                    n = n * -1.0f;
                }
                for (V3 p : {a, b, d}) {
                    pos.push_back(p);
                    nrm.push_back(n);
                }
                // Texture from the shard's place in the object.
                for (int k = 0; k < 3; ++k) {
                    // The rest position contains no t, so the same coordinates are written in each
                    // frame. With spread 2.6, a rest x of 1.3 gives u = 0.5 + 1.3 / 6.2 = 0.71.
                    // The + 1 leaves a margin for the corners and keeps the divisor above zero.
                    V3 rest = s.start + s.corners[face[k]];
                    uv.push_back(0.5f + rest.x / (2 * st.spread + 1));
                    uv.push_back(0.5f + rest.y / (st.spread + 1));
                }
            }
        }
        // No vertex is shared, so the index list simply counts up to V - 1.
        for (int i = 0; i < V; ++i)
            Put32(out, uint32_t(i));
        for (float v : uv)
            PutF(out, v);
        for (V3 p : pos) {
            PutF(out, p.x);
            PutF(out, p.y);
            PutF(out, p.z);
        }
        for (V3 n : nrm) {
            PutF(out, n.x);
            PutF(out, n.y);
            PutF(out, n.z);
        }
    }
    return out;
}

static bool GenerateMorphs(const std::string& gameDir) {
    std::string dir = gameDir + "/data/morph/";
    // Forty frames of 30 ms last 1.2 seconds.
    const int frames = 40;
    // Brick debris in three grains; the fourth, bigger burst is for robots,
    // the bat and the bosses.
    const DebrisStyle styles[4] = {
        {12, 0.45f, 0.8f, 2.6f, 6.0f, 12.0f, 11},
        {7, 0.8f, 1.2f, 2.4f, 5.0f, 9.0f, 23},
        {18, 0.3f, 0.55f, 2.8f, 7.0f, 14.0f, 37},
        {16, 0.5f, 1.1f, 2.0f, 8.0f, 16.0f, 51},
    };
    bool ok = true;
    // The row number in styles becomes the file number, so the order of the rows decides which
    // burst lands in which file.
    for (int i = 0; i < 4; ++i)
        ok = ok && WriteBinaryFile(dir + "com_0" + std::to_string(i) + ".bmb",
                                   BuildDebris(styles[i], frames));
    return ok;
}

DATAGEN_REGISTER("morphs", GenerateMorphs);

} // namespace datagen
