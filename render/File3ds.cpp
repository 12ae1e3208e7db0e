/*
 * Turns the bytes of a 3DS file into meshes, materials and keyframer nodes, and answers questions
 * about the file opened last. Open reads the bytes and calls Parse, whose Parser walks the nested
 * chunks: Children hands every chunk body to a callback, which either descends again or reads
 * values through a Cursor limited to that body. A failed check records a reason and returns false
 * up through all levels, so a damaged file yields no partial contents. The parsed contents are
 * shared, and while a c3dsReadOnce object exists, Open also keeps them, or the failure, under the
 * file's full path.
 */
#include "render/File3ds.h"

#include "app/Log.h"
#include "platform/Directory.h"
#include "render/DataFile.h"

#include <cmath>
#include <cstring>

namespace {

// The chunks the game reads.  Every chunk is a 16-bit id and a 32-bit length
// that counts its own six header bytes; containers hold further chunks.
enum : uint32_t {
    kMain = 0x4D4D,
    kMaterialLibrary = 0x3DAA,
    kProject = 0xC23D,
    kEditor = 0x3D3D,
    kNamedObject = 0x4000,
    kTriangleMesh = 0x4100,
    kPoints = 0x4110,
    kFaces = 0x4120,
    kFaceMaterial = 0x4130,
    kTexCoords = 0x4140,
    kMeshMatrix = 0x4160,
    kMaterialEntry = 0xAFFF,
    kMaterialName = 0xA000,
    kAmbient = 0xA010,
    kDiffuse = 0xA020,
    kSpecular = 0xA030,
    kShininess = 0xA040,
    kShinStrength = 0xA041,
    kTransparency = 0xA050,
    kTwoSided = 0xA081,
    kSelfIllum = 0xA084,
    kTextureMap = 0xA200,
    kReflectionMap = 0xA220,
    kBumpMap = 0xA230,
    kMapName = 0xA300,
    kColorFloat = 0x0010,
    kColorByte = 0x0011,
    kLinearColorByte = 0x0012,
    kLinearColorFloat = 0x0013,
    kPercentInt = 0x0030,
    kPercentFloat = 0x0031,
    kKeyframer = 0xB000,
    kKeyframerHeader = 0xB00A,
    kFirstNode = 0xB001, // ambient, object, camera, target, light, target, spotlight
    kObjectNode = 0xB002,
    kLastNode = 0xB007,
    kNodeHeader = 0xB010,
    kInstanceName = 0xB011,
    kPivot = 0xB013,
    kPositionTrack = 0xB020,
    kRotationTrack = 0xB021,
    kScaleTrack = 0xB022,
    kNodeId = 0xB030,
};

// The parent word of a node without a parent. U16 widens to 32 bits without sign extension, so the
// two compare directly.
const uint32_t kNoParent = 0xFFFF;
// Names are NUL-terminated; other programs keep them in 64-byte fields.
const size_t kMaxName = 63;

// A keyframer with a header-less keyframer block plays this many frames, as
// 3D Studio's own default.
const int kDefaultFrames = 100;

// Reads values from [pos, end) of the file image; every read checks that the
// bytes are there.
class Cursor {
public:
    // The caller must pass pos <= end <= data.size(): Left() is an unsigned subtraction and would
    // wrap to a huge count otherwise. The bytes are referenced, not copied, so the vector must
    // outlive the cursor.
    Cursor(const std::vector<unsigned char>& data, size_t pos, size_t end)
        : m_Data(data), m_Pos(pos), m_End(end) {}

    size_t Pos() const { return m_Pos; }
    size_t Left() const { return m_End - m_Pos; }

    bool U16(uint32_t& v) {
        if (Left() < 2)
            return false;
        // Values are little-endian whatever the machine: the bytes 10 41 give 0x4110. A read that
        // comes up short changes neither the value nor the position.
        v = m_Data[m_Pos] | (uint32_t(m_Data[m_Pos + 1]) << 8);
        m_Pos += 2;
        return true;
    }
    bool U32(uint32_t& v) {
        if (Left() < 4)
            return false;
        // The top byte is widened to unsigned before the shift, since shifting a byte above 127
        // left by 24 as an int would overflow into the sign.
        v = m_Data[m_Pos] | (uint32_t(m_Data[m_Pos + 1]) << 8) |
            (uint32_t(m_Data[m_Pos + 2]) << 16) | (uint32_t(m_Data[m_Pos + 3]) << 24);
        m_Pos += 4;
        return true;
    }
    bool Byte(uint32_t& v) {
        if (Left() < 1)
            return false;
        v = m_Data[m_Pos++];
        return true;
    }
    // A finite float; infinities and NaNs count as damage.
    bool Float(float& v) {
        uint32_t bits;
        if (!U32(bits))
            return false;
        // Copying the bits avoids an aliasing or misaligned access. A non-finite value has already
        // been stored and stepped over when this returns false, so the output counts only on
        // success.
        std::memcpy(&v, &bits, sizeof v);
        return std::isfinite(v);
    }
    bool Floats(float* out, int n) {
        for (int i = 0; i < n; ++i)
            if (!Float(out[i]))
                return false;
        return true;
    }
    bool Skip(size_t n) {
        if (Left() < n)
            return false;
        m_Pos += n;
        return true;
    }
    bool Name(std::string& out) {
        size_t start = m_Pos;
        while (m_Pos < m_End && m_Data[m_Pos] != 0)
            ++m_Pos;
        // 63 characters plus the terminator pass, 64 characters fail. The end test also guarantees
        // that a terminator was found, so the element at start exists even for an empty name,
        // which is accepted.
        if (m_Pos >= m_End || m_Pos - start > kMaxName)
            return false;
        out.assign(reinterpret_cast<const char*>(&m_Data[start]), m_Pos - start);
        ++m_Pos;
        return true;
    }

private:
    const std::vector<unsigned char>& m_Data;
    size_t m_Pos, m_End;
};

float Fraction(float v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

// A raw node of the keyframer, before parents are named.
struct RawNode {
    uint32_t type;
    std::string name, instance;
    bool hasParent = false;
    size_t parent = 0; // index into the raw nodes
    s3dsNode data;
};

class Parser {
public:
    Parser(const std::vector<unsigned char>& data, s3dsContents& out) : m_Data(data), m_Out(out) {}

    bool Run() {
        Cursor c(m_Data, 0, m_Data.size());
        uint32_t id, length;
        // The outermost length has to fit the file, but it may be smaller: bytes behind the
        // outermost chunk are ignored, as the walk below ends at length and not at the file's
        // size.
        if (!c.U16(id) || !c.U32(length) || length < 6 || length > m_Data.size())
            return Fail("no chunk at the start");
        if (id != kMain && id != kMaterialLibrary && id != kProject)
            return Fail("not a 3D Studio file");
        if (!Children(6, length,
                      [this](uint32_t cid, size_t b, size_t e) { return Top(cid, b, e); }))
            return false;
        // Nodes of other types are dropped from the result here, yet they had to be collected,
        // since an object may hang from one of them. The parent index then still leads to its
        // name.
        for (const RawNode& n : m_Nodes) {
            if (n.type != kObjectNode)
                continue;
            s3dsNode node = n.data;
            node.name = FullName(n);
            node.instance = n.instance;
            if (n.hasParent)
                node.parent = FullName(m_Nodes[n.parent]);
            m_Out.nodes.push_back(node);
        }
        // The frame count has a meaning only with a keyframer block; without one the animation
        // length is reported as zero.
        if (!m_Out.hasKeyframer)
            m_Out.frames = 0;
        return true;
    }

    std::string error;

private:
    // The first reason is kept, so the innermost cause survives while the failure travels
    // outwards. The result is false throughout, which lets callers write "read || Fail(reason)" as
    // a return value.
    bool Fail(const std::string& why) {
        if (error.empty())
            error = why;
        return false;
    }

    // Calls visit(id, begin, end) for each chunk in [pos, end); a chunk that
    // is shorter than its header or runs past its parent is damage.  Fewer
    // bytes than a header after the last child are padding that exporters
    // leave, and are skipped.
    template <class Visit> bool Children(size_t pos, size_t end, Visit visit) {
        // Callers pass pos <= end, and the length check below keeps it so, hence the unsigned
        // difference cannot wrap. In a 20-byte range, a 16-byte child leaves 4 bytes, which end
        // the loop as padding.
        while (end - pos >= 6) {
            Cursor c(m_Data, pos, end);
            uint32_t id, length;
            // A length under 6 must fail for a second reason: a zero length would leave pos where
            // it is and repeat the same chunk endlessly.
            if (!c.U16(id) || !c.U32(length) || length < 6 || length > end - pos)
                return Fail("chunk overruns its parent");
            if (!visit(id, pos + 6, pos + length))
                return false;
            // The step uses the declared length, not what the visitor has read. Unknown chunks and
            // surplus bytes after the known values are thereby skipped.
            pos += length;
        }
        return true;
    }

    bool Top(uint32_t id, size_t begin, size_t end) {
        switch (id) {
        case kEditor:
            return Children(begin, end, [this](uint32_t cid, size_t b, size_t e) {
                if (cid == kNamedObject)
                    return NamedObject(b, e);
                if (cid == kMaterialEntry)
                    return Material(b, e);
                // Returning true for an id that is not handled means "skip it and go on"; false
                // would reject the whole file.
                return true;
            });
        case kMaterialEntry: // material libraries hold their entries at the top
            return Material(begin, end);
        case kKeyframer:
            m_Out.hasKeyframer = true;
            // Set before the children are read, so that a header chunk, if there is one, replaces
            // it.
            m_Out.frames = kDefaultFrames;
            return Children(begin, end, [this](uint32_t cid, size_t b, size_t e) {
                if (cid == kKeyframerHeader)
                    return KeyframerHeader(b, e);
                if (cid >= kFirstNode && cid <= kLastNode)
                    return Node(cid, b, e);
                return true;
            });
        default:
            return true;
        }
    }

    // ---- meshes ----

    bool NamedObject(size_t begin, size_t end) {
        Cursor c(m_Data, begin, end);
        std::string name;
        if (!c.Name(name))
            return Fail("bad object name");
        bool isMesh = false;
        s3dsMesh mesh;
        mesh.name = name;
        // The default is the identity: elements 0, 4 and 8 are 1, the diagonal of the first nine
        // values, and the last three, the origin, are 0.
        for (int i = 0; i < 12; ++i)
            mesh.matrix[i] = i % 4 == 0 ? 1.0f : 0.0f;
        std::vector<std::string> faceMaterials;
        // Children start right behind the object's name and its terminator, which is where the
        // cursor stands now.
        bool ok = Children(c.Pos(), end, [&](uint32_t id, size_t b, size_t e) {
            if (id != kTriangleMesh)
                return true;
            isMesh = true;
            return Children(b, e, [&](uint32_t mid, size_t mb, size_t me) {
                return MeshPart(mid, mb, me, mesh, faceMaterials);
            });
        });
        // Damage returns false. An object without a triangle mesh, such as a light or a camera,
        // returns true and is left out of the contents.
        if (!ok || !isMesh)
            return ok;
        // Checked after all of the object's chunks have been read, because the faces may stand
        // before the points in the file. With 8 vertices, index 7 passes and index 8 rejects the
        // file.
        size_t points = mesh.vertices.size() / 3;
        for (uint16_t v : mesh.faces)
            if (v >= points)
                return Fail("mesh " + name + " has a face beyond its vertices");
        // Groups appear in the order in which the faces first use their material: faces with red,
        // blue, red give red {0, 2} and blue {1}. A face without a material joins no group.
        for (size_t f = 0; f < faceMaterials.size(); ++f) {
            const std::string& material = faceMaterials[f];
            if (material.empty())
                continue;
            size_t g = 0;
            while (g < mesh.groups.size() && mesh.groups[g].material != material)
                ++g;
            if (g == mesh.groups.size())
                mesh.groups.push_back({material, {}});
            // The narrowing loses nothing, since the face count was itself read from 16 bits.
            mesh.groups[g].faces.push_back(uint16_t(f));
        }
        // Both lists grow together, so an index into the names is also the index GetMesh takes.
        m_Out.meshNames.push_back(name);
        m_Out.meshes.push_back(std::move(mesh));
        return true;
    }

    bool MeshPart(uint32_t id, size_t begin, size_t end, s3dsMesh& mesh,
                  std::vector<std::string>& faceMaterials) {
        Cursor c(m_Data, begin, end);
        uint32_t count;
        switch (id) {
        case kPoints:
            // A point is three 4-byte floats, so 100 points need 1200 bytes. The test comes before
            // the resize, so the arrays grow no larger than the chunk can fill.
            if (!c.U16(count) || c.Left() < 12 * size_t(count))
                return Fail("point count beyond its chunk");
            mesh.vertices.resize(3 * size_t(count));
            if (!c.Floats(mesh.vertices.data(), int(3 * count)))
                return Fail("a point is not a number");
            return true;
        case kTexCoords:
            // Two floats for each vertex. The count may differ from the number of points here;
            // GetMesh settles that when the mesh is handed out.
            if (!c.U16(count) || c.Left() < 8 * size_t(count))
                return Fail("texture coordinate count beyond its chunk");
            mesh.texVertices.resize(2 * size_t(count));
            if (!c.Floats(mesh.texVertices.data(), int(2 * count)))
                return Fail("a texture coordinate is not a number");
            return true;
        case kMeshMatrix:
            if (!c.Floats(mesh.matrix, 12))
                return Fail("bad mesh matrix");
            return true;
        case kFaces:
            // The cursor is passed on together with the chunk's end, because further chunks follow
            // the face array inside the same chunk.
            return Faces(c, end, mesh, faceMaterials);
        default:
            return true;
        }
    }

    bool Faces(Cursor& c, size_t end, s3dsMesh& mesh, std::vector<std::string>& faceMaterials) {
        uint32_t count;
        // A face is four words: three vertex indices and a flag word, 8 bytes together. This test
        // covers the whole array, which is why the reads in the loop below go unchecked.
        if (!c.U16(count) || c.Left() < 8 * size_t(count))
            return Fail("face count beyond its chunk");
        mesh.faces.resize(3 * size_t(count));
        mesh.faceFlags.resize(count);
        for (uint32_t f = 0; f < count; ++f) {
            uint32_t v[4] = {};
            for (uint32_t& x : v)
                c.U16(x);
            for (int k = 0; k < 3; ++k)
                mesh.faces[3 * f + k] = uint16_t(v[k]);
            mesh.faceFlags[f] = uint16_t(v[3]);
        }
        // One entry for each face, empty meaning no material. A second face chunk in the mesh
        // starts the assignment afresh, keeping this list as long as the face list.
        faceMaterials.assign(count, std::string());
        return Children(c.Pos(), end, [&](uint32_t id, size_t b, size_t e) {
            if (id != kFaceMaterial)
                return true;
            Cursor g(m_Data, b, e);
            std::string material;
            uint32_t n;
            if (!g.Name(material))
                return Fail("bad material group name");
            if (!g.U16(n) || g.Left() < 2 * size_t(n))
                return Fail("material group count beyond its chunk");
            for (uint32_t i = 0; i < n; ++i) {
                uint32_t face = 0;
                g.U16(face);
                // The index comes from the file, so it is tested before it is used on the vector.
                // When two groups name the same face, the later one wins.
                if (face >= count)
                    return Fail("material group face out of range");
                faceMaterials[face] = material;
            }
            return true;
        });
    }

    // ---- materials ----

    bool Material(size_t begin, size_t end) {
        // Properties whose chunk is absent keep the defaults of s3dsMaterial. Materials are
        // appended without a check for equal names; lookups by name find the first.
        s3dsMaterial m;
        bool ok = Children(begin, end, [&](uint32_t id, size_t b, size_t e) {
            Cursor c(m_Data, b, e);
            switch (id) {
            case kMaterialName:
                return c.Name(m.name) || Fail("bad material name");
            case kAmbient:
                return Color(b, e, m.ambient);
            case kDiffuse:
                return Color(b, e, m.diffuse);
            case kSpecular:
                return Color(b, e, m.specular);
            case kShininess:
                return Percent(b, e, m.shininess);
            case kShinStrength:
                return Percent(b, e, m.shinStrength);
            case kTransparency:
                return Percent(b, e, m.transparency);
            case kSelfIllum:
                return Percent(b, e, m.selfIllum);
            case kTwoSided:
                m.twoSided = true;
                return true;
            case kTextureMap:
                return Map(b, e, m.textureMap);
            case kBumpMap:
                return Map(b, e, m.bumpMap);
            case kReflectionMap:
                return Map(b, e, m.reflectionMap);
            default:
                return true;
            }
        });
        if (ok)
            m_Out.materials.push_back(m);
        return ok;
    }

    // A colour block: float or byte colours, gamma-corrected or linear; the
    // linear one wins when both are there.
    bool Color(size_t begin, size_t end, float* out) {
        // Kept outside the visitor because it must last from one child to the next. A linear
        // colour overwrites a gamma-corrected one read before it, and one that comes after it is
        // ignored, so the order in the file does not matter.
        bool linear = false;
        return Children(begin, end, [&](uint32_t id, size_t b, size_t e) {
            bool isLinear = id == kLinearColorByte || id == kLinearColorFloat;
            if (id != kColorFloat && id != kColorByte && !isLinear)
                return true;
            Cursor c(m_Data, b, e);
            float rgb[3];
            if (id == kColorFloat || id == kLinearColorFloat) {
                if (!c.Floats(rgb, 3))
                    return Fail("bad colour");
            } else {
                for (float& v : rgb) {
                    uint32_t byte;
                    if (!c.Byte(byte))
                        return Fail("bad colour");
                    // Bytes are scaled to the same 0 to 1 range as the float form: 255 becomes 1
                    // and 51 becomes 0.2.
                    v = float(byte) / 255.0f;
                }
            }
            // Tested after the values were read, so a truncated colour is damage even when it
            // would have been ignored.
            if (linear && !isLinear)
                return true;
            linear = linear || isLinear;
            for (int i = 0; i < 3; ++i)
                out[i] = Fraction(rgb[i]);
            return true;
        });
    }

    bool Percent(size_t begin, size_t end, float& out) {
        return Children(begin, end, [&](uint32_t id, size_t b, size_t e) {
            Cursor c(m_Data, b, e);
            uint32_t v;
            float f;
            if (id == kPercentInt) {
                if (!c.U16(v))
                    return Fail("bad percentage");
                // The word is signed: 50 gives 0.5, while 0xFFFF is -1 and is clamped to 0.
                // Without the cast through int16_t it would count as 65535 and be clamped to 1.
                out = Fraction(float(int16_t(uint16_t(v))) / 100.0f);
            } else if (id == kPercentFloat) {
                if (!c.Float(f))
                    return Fail("bad percentage");
                // The float form already is a fraction, so it is not divided by 100.
                out = Fraction(f);
            }
            return true;
        });
    }

    bool Map(size_t begin, size_t end, std::string& name) {
        return Children(begin, end, [&](uint32_t id, size_t b, size_t e) {
            Cursor c(m_Data, b, e);
            // Other children of a map block pass untouched; a map without a name chunk leaves the
            // name as it was.
            return id != kMapName || c.Name(name) || Fail("bad map name");
        });
    }

    // ---- keyframer ----

    bool KeyframerHeader(size_t begin, size_t end) {
        Cursor c(m_Data, begin, end);
        uint32_t revision, frames;
        std::string name;
        // The revision and the name are read merely to reach the frame count behind them.
        if (!c.U16(revision) || !c.Name(name) || !c.U32(frames))
            return Fail("bad keyframer header");
        m_Out.frames = int32_t(frames);
        return true;
    }

    bool Node(uint32_t type, size_t begin, size_t end) {
        RawNode node;
        node.type = type;
        // Older files carry no node ids: a node is then known by its place
        // among the keyframer's nodes, which is what their parent words name.
        uint32_t nodeId = uint32_t(m_Nodes.size()), parentId = kNoParent;
        bool ok = Children(begin, end, [&](uint32_t id, size_t b, size_t e) {
            Cursor c(m_Data, b, e);
            uint32_t flags;
            switch (id) {
            case kNodeId:
                return c.U16(nodeId) || Fail("short node id");
            case kNodeHeader:
                // The two flag words share one variable because neither is used; they are read to
                // get to the parent word.
                return (c.Name(node.name) && c.U16(flags) && c.U16(flags) && c.U16(parentId)) ||
                       Fail("bad node header");
            case kInstanceName:
                return c.Name(node.instance) || Fail("bad instance name");
            case kPivot:
                return c.Floats(node.data.pivot, 3) || Fail("bad pivot");
            case kPositionTrack:
                // Tracks are read for object nodes alone. For other types the test ends at the
                // first operand, so the chunk is skipped and its layout is not checked.
                return type != kObjectNode || Track(c, 3, node.data.position);
            case kRotationTrack:
                return type != kObjectNode || Track(c, 4, node.data.rotation);
            case kScaleTrack:
                return type != kObjectNode || Track(c, 3, node.data.scale);
            default:
                return true;
            }
        });
        if (!ok)
            return false;
        // Parents are named by id and must come first, which also rules out
        // cycles.
        if (parentId != kNoParent) {
            // The lookup runs before this node's own id is registered, so a node that names itself
            // as its parent fails as well.
            auto parent = m_NodeIds.find(parentId);
            if (parent == m_NodeIds.end())
                return Fail("node parent not defined before it");
            node.hasParent = true;
            node.parent = parent->second;
        }
        // The index stored is the place the node takes in the push_back below, so this has to run
        // first. Ids taken from the position share the map with ids read from the file, and a
        // clash between them is an error too.
        if (!m_NodeIds.emplace(nodeId, m_Nodes.size()).second)
            return Fail("node id used twice");
        m_Nodes.push_back(std::move(node));
        return true;
    }

    // flags, two unused words, key count, then the keys: frame, flag word,
    // the spline values the flags name, then the value itself.
    bool Track(Cursor& c, int values, std::vector<s3dsKey>& out) {
        uint32_t flags, count;
        if (!c.U16(flags) || !c.Skip(8) || !c.U32(count))
            return Fail("short track");
        // The smallest key is 6 bytes, a 4-byte frame and a 2-byte flag word, so 60 remaining
        // bytes allow 10 keys at most. Without this limit a damaged 32-bit count could ask resize
        // for billions of keys.
        if (count > c.Left() / 6)
            return Fail("track key count beyond its chunk");
        out.resize(count);
        for (s3dsKey& key : out) {
            uint32_t frame, used;
            if (!c.U32(frame) || !c.U16(used))
                return Fail("track key beyond its chunk");
            key.frame = int32_t(frame);
            float* spline[5] = {&key.tension, &key.continuity, &key.bias, &key.easeTo,
                                &key.easeFrom};
            // Bits 0 to 4 stand for the pointers above in order. A flag word of 5 has bits 0 and 2
            // set, so tension and then bias are read and the other three keep their defaults.
            for (int i = 0; i < 5; ++i)
                if ((used & (1u << i)) && !c.Float(*spline[i]))
                    return Fail("bad track key");
            // Three numbers for position and scale, four for rotation, as the caller asks.
            if (!c.Floats(key.value, values))
                return Fail("bad track key");
        }
        return true;
    }

    static std::string FullName(const RawNode& n) {
        // The instance name tells apart several nodes made from one mesh: "wheel" with the
        // instance "left" becomes "wheel.left". Run uses the same function for parents, so a
        // node's parent string equals the name of the object node it refers to.
        if (n.type == kObjectNode && !n.instance.empty())
            return n.name + "." + n.instance;
        return n.name;
    }

    const std::vector<unsigned char>& m_Data;
    s3dsContents& m_Out;
    std::vector<RawNode> m_Nodes;
    // Maps a node id to an index in m_Nodes. Indices stay valid when the vector grows, which
    // pointers to its elements would not.
    std::map<uint32_t, size_t> m_NodeIds;
};

// The innermost live c3dsReadOnce, or null when there is none and files are read anew at every
// Open.
c3dsReadOnce* g_ReadOnce = nullptr;

// Makes the path absolute, so that the same relative name opened from two different current
// directories gives two separate entries.
std::string CacheKey(const std::string& fileName) {
    std::string path = ResolveDataFilePath(fileName);
    if (!path.empty() && path[0] == '/')
        return path;
    return GetCurrentDirectoryPath() + "/" + path;
}

} // namespace

bool cFile3ds::Parse(const std::vector<unsigned char>& bytes, s3dsContents& out,
                     std::string& error) {
    // The output is cleared at the start, since Parser appends to its lists, and once more on
    // failure, so the caller gets empty contents instead of those read before the damage. The
    // error text is set on failure alone.
    out = s3dsContents();
    Parser parser(bytes, out);
    if (parser.Run())
        return true;
    error = parser.error;
    out = s3dsContents();
    return false;
}

void cFile3ds::Close() {
    m_Contents.reset();
}

int cFile3ds::Open(const std::string& fileName, bool report) {
    // The old contents are dropped first, so after a failed Open the accessors report an empty
    // file and not the previous one.
    Close();
    std::string key;
    if (g_ReadOnce) {
        key = CacheKey(fileName);
        auto found = g_ReadOnce->m_Files.find(key);
        if (found != g_ReadOnce->m_Files.end()) {
            // An entry without contents records an earlier parse failure. The file is not read
            // again, but the stored reason is printed each time a caller asks for a report.
            if (!found->second.contents) {
                if (report)
                    g_Log.Print("3DS: %s is damaged (%s)\n", fileName.c_str(),
                                found->second.error.c_str());
                return READ_FAILED;
            }
            m_Contents = found->second.contents;
            return OK;
        }
    }
    std::vector<unsigned char> data;
    // A file that cannot be read gets no entry, so the next Open tries the disk again even within
    // the same c3dsReadOnce.
    if (!ReadFileBytes(fileName, data))
        return CANNOT_OPEN;
    auto contents = std::make_shared<s3dsContents>();
    std::string error;
    bool parsed = Parse(data, *contents, error);
    // The entry and this object share one parsed copy, which must therefore not be changed after
    // this point. On failure the pointer is null and the reason is kept for later calls.
    if (g_ReadOnce)
        g_ReadOnce->m_Files[key] = {parsed ? contents : nullptr, error};
    if (!parsed) {
        if (report)
            g_Log.Print("3DS: %s is damaged (%s)\n", fileName.c_str(), error.c_str());
        return READ_FAILED;
    }
    m_Contents = contents;
    return OK;
}

const std::vector<std::string>& cFile3ds::MeshNames() const {
    // Gives the returned reference something to refer to when no file is open. Otherwise it refers
    // into the shared contents and must not be used once those are released.
    static const std::vector<std::string> none;
    return m_Contents ? m_Contents->meshNames : none;
}

bool cFile3ds::GetMesh(size_t index, s3dsMesh& out) const {
    if (!m_Contents || index >= m_Contents->meshes.size())
        return false;
    // The caller gets its own copy, so clearing the texture coordinates below leaves the shared
    // mesh intact. For 8 vertices, 24 floats, the list must hold 8 pairs, 16 floats.
    out = m_Contents->meshes[index];
    // Texture coordinates are used per vertex; a list of another length
    // cannot be matched to the vertices.
    if (out.texVertices.size() / 2 != out.vertices.size() / 3)
        out.texVertices.clear();
    return true;
}

std::vector<std::string> cFile3ds::MaterialNames() const {
    std::vector<std::string> names;
    if (m_Contents)
        for (const s3dsMaterial& m : m_Contents->materials)
            names.push_back(m.name);
    return names;
}

bool cFile3ds::GetMaterial(const std::string& name, s3dsMaterial& out) const {
    if (!m_Contents)
        return false;
    // The first material of that name in file order is taken; when none matches, the output is
    // left untouched.
    for (const s3dsMaterial& m : m_Contents->materials) {
        if (m.name == name) {
            out = m;
            return true;
        }
    }
    return false;
}

int cFile3ds::AnimationLength() const {
    return m_Contents ? m_Contents->frames : 0;
}

std::vector<s3dsNode> cFile3ds::Nodes() const {
    return m_Contents ? m_Contents->nodes : std::vector<s3dsNode>();
}

// Scopes nest: the new one remembers the outer one and takes its place. Open then looks into the
// inner scope's own entries and not into those of the outer.
c3dsReadOnce::c3dsReadOnce() : m_Outer(g_ReadOnce) {
    g_ReadOnce = this;
}

c3dsReadOnce::~c3dsReadOnce() {
    // Restoring the outer scope is right only if scopes end in the reverse order of their
    // creation, as local objects do. Contents still held by an open cFile3ds live on through its
    // shared pointer.
    g_ReadOnce = m_Outer;
}
