#include "render/Morph.h"

#include "app/Log.h"
#include "render/DataFile.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Sequential little-endian reads from a file held in memory; every read
// first checks that the bytes are there.
class ByteReader {
public:
    explicit ByteReader(const std::vector<unsigned char>& bytes) : m_Bytes(bytes) {}

    uint64_t Left() const { return m_Bytes.size() - m_Pos; }

    bool Int(int32_t& out) {
        uint32_t u;
        if (!Raw(&u, 4))
            return false;
        out = int32_t(u);
        return true;
    }
    // count values of 4 bytes each.
    template <typename T> bool Values(T* out, uint64_t count) {
        static_assert(sizeof(T) == 4, "4-byte values");
        return Raw(out, count * 4);
    }

private:
    bool Raw(void* out, uint64_t size) {
        if (size > Left())
            return false;
        // An empty list (a frame of no triangles) may have no storage at
        // all, and memcpy wants a valid pointer even for no bytes.
        if (size == 0)
            return true;
        // The file is little-endian, as is every machine the game runs on.
        // An empty list may have no storage to copy into.
        if (size > 0)
            std::memcpy(out, m_Bytes.data() + m_Pos, size);
        m_Pos += size;
        return true;
    }

    const std::vector<unsigned char>& m_Bytes;
    size_t m_Pos = 0;
};

// Fixed part of a frame record: matrix, vertex count, triangle count.
constexpr uint64_t kFrameHeader = 72;

template <typename T> T* Store(const std::vector<T>& v) {
    T* out = new T[v.size()];
    std::copy(v.begin(), v.end(), out);
    return out;
}

} // namespace

float MorphAlpha(int frame, int frameCount, int fadeStart) {
    if (frameCount <= fadeStart)
        return 1.0f;
    return 1.0f - float(frame - fadeStart) / float(frameCount - fadeStart);
}

cMorph::~cMorph() {
    Free();
}

void cMorph::Init() {
    material = -1;
    matrices = nullptr;
    vertexCounts = nullptr;
    faceCounts = nullptr;
    faces = nullptr;
    texCoords = nullptr;
    vertices = nullptr;
    normals = nullptr;
    position[0] = position[1] = position[2] = 0;
    angleX = angleY = angleZ = 0;
    finished = false;
    shared = false;
    frameCount = 0;
    frame = 0;
    timer = 0;
    name[0] = 0;
    scope = false;
}

int cMorph::Load(const std::string& file) {
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(file, bytes))
        return CANNOT_OPEN;
    ByteReader in(bytes);
    int32_t count;
    // Every frame record takes at least its fixed part, so a count beyond
    // that is a damaged file, not a reason to allocate.
    if (!in.Int(count) || count < 0 || uint64_t(count) * kFrameHeader > in.Left()) {
        g_Log.Print("MORPH: %s: bad frame count\n", file.c_str());
        return FILE_ENDS_EARLY;
    }
    Free();
    finished = false;
    frameCount = count;
    matrices = new float[16 * size_t(count)]();
    vertexCounts = new int[size_t(count)]();
    faceCounts = new int[size_t(count)]();
    std::vector<int> allFaces;
    std::vector<float> allTex, allVertices, allNormals;
    for (int f = 0; f < count; ++f) {
        int32_t v = -1, t = -1;
        bool ok = in.Values(matrices + 16 * f, 16) && in.Int(v) && in.Int(t) && v >= 0 && t >= 0 &&
                  12 * uint64_t(t) + 32 * uint64_t(v) <= in.Left();
        if (ok) {
            vertexCounts[f] = v;
            faceCounts[f] = t;
            size_t first = allFaces.size();
            allFaces.resize(first + 3 * size_t(t));
            ok = in.Values(allFaces.data() + first, 3 * uint64_t(t));
            for (size_t i = first; ok && i < allFaces.size(); ++i)
                ok = allFaces[i] >= 0 && allFaces[i] < v;
        }
        if (ok) {
            size_t tex = allTex.size(), pos = allVertices.size();
            allTex.resize(tex + 2 * size_t(v));
            allVertices.resize(pos + 3 * size_t(v));
            allNormals.resize(pos + 3 * size_t(v));
            ok = in.Values(allTex.data() + tex, 2 * uint64_t(v)) &&
                 in.Values(allVertices.data() + pos, 3 * uint64_t(v)) &&
                 in.Values(allNormals.data() + pos, 3 * uint64_t(v));
        }
        if (!ok) {
            g_Log.Print("MORPH: %s: frame %i damaged or cut short\n", file.c_str(), f);
            return FILE_ENDS_EARLY;
        }
    }
    faces = Store(allFaces);
    texCoords = Store(allTex);
    vertices = Store(allVertices);
    normals = Store(allNormals);
    size_t slash = file.find_last_of("/\\");
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    std::strncpy(name, base.c_str(), sizeof name - 1);
    name[sizeof name - 1] = 0;
    return OK;
}

void cMorph::Advance(unsigned ms) {
    timer += int(ms);
    if (timer >= 30) {
        if (frame + 1 >= frameCount)
            finished = true;
        else
            ++frame;
        // What gathered beyond the 30 ms is dropped.
        timer = 0;
    }
    // A copy of a resource that failed to load has frames but no vertices:
    // let the engine purge it.
    if (!finished && (!HasGeometry() || frameCount <= 0))
        finished = true;
}

void cMorph::CopyInstance(const cMorph* resource) {
    Free();
    material = resource->material;
    matrices = resource->matrices;
    vertexCounts = resource->vertexCounts;
    faceCounts = resource->faceCounts;
    faces = resource->faces;
    texCoords = resource->texCoords;
    vertices = resource->vertices;
    normals = resource->normals;
    std::memcpy(position, resource->position, sizeof position);
    angleX = resource->angleX;
    angleY = resource->angleY;
    angleZ = resource->angleZ;
    finished = resource->finished;
    frameCount = resource->frameCount;
    shared = true;
    frame = 0;
    timer = 0;
}

void cMorph::Free() {
    if (!shared) {
        delete[] matrices;
        delete[] vertexCounts;
        delete[] faceCounts;
        delete[] faces;
        delete[] texCoords;
        delete[] vertices;
        delete[] normals;
    }
    matrices = nullptr;
    vertexCounts = nullptr;
    faceCounts = nullptr;
    faces = nullptr;
    texCoords = nullptr;
    vertices = nullptr;
    normals = nullptr;
    material = -1;
    frameCount = 0;
    frame = 0;
    timer = 0;
    position[0] = position[1] = position[2] = 0;
    angleX = angleY = angleZ = 0;
    shared = false;
    finished = true;
}
