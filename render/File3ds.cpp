#include "render/File3ds.h"

#include "app/Log.h"
#include "render/DataFile.h"

#include <lib3ds/chunk.h>
#include <lib3ds/file.h>
#include <lib3ds/io.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>

namespace {

// lib3ds reads through this: the whole file lies in memory.
struct MemoryStream {
    const std::vector<unsigned char>* data;
    long pos;
    bool error;
};

Lib3dsBool StreamError(void* self) {
    return static_cast<MemoryStream*>(self)->error;
}

long StreamSeek(void* self, long offset, Lib3dsIoSeek origin) {
    MemoryStream* s = static_cast<MemoryStream*>(self);
    long base = origin == LIB3DS_SEEK_SET   ? 0
                : origin == LIB3DS_SEEK_CUR ? s->pos
                                            : long(s->data->size());
    long target = base + offset;
    if (target < 0 || target > long(s->data->size())) {
        s->error = true;
        return -1;
    }
    s->pos = target;
    return 0;
}

long StreamTell(void* self) {
    return static_cast<MemoryStream*>(self)->pos;
}

size_t StreamRead(void* self, void* buffer, size_t size) {
    MemoryStream* s = static_cast<MemoryStream*>(self);
    size_t left = s->data->size() - size_t(s->pos);
    size_t n = size < left ? size : left;
    std::memcpy(buffer, s->data->data() + s->pos, n);
    s->pos += long(n);
    if (n < size) {
        std::memset(static_cast<unsigned char*>(buffer) + n, 0, size - n);
        s->error = true;
    }
    return n;
}

size_t StreamWrite(void*, const void*, size_t) {
    return 0;
}

// Walks the chunk tree of a file before lib3ds reads it.  lib3ds trusts the
// counts and indices it finds (a material group's face numbers index its face
// list, a track's key count drives its loop, node parents are linked by id
// without a cycle check); every such value is checked here against the chunk
// that holds it.  The walk also records what lib3ds drops: the file order of
// the meshes and whether a keyframer exists.
class ChunkScan {
public:
    explicit ChunkScan(const std::vector<unsigned char>& data) : m_Data(data) {}

    bool Run() {
        size_t id, end;
        if (!Header(0, m_Data.size(), id, end))
            return Fail("no chunk at the start");
        if (id != LIB3DS_M3DMAGIC && id != LIB3DS_MLIBMAGIC && id != LIB3DS_CMAGIC)
            return Fail("not a 3D Studio file");
        return Children(6, end, [this](size_t cid, size_t b, size_t e) { return Top(cid, b, e); });
    }

    std::string error;
    std::vector<std::string> meshNames;
    bool hasKeyframer = false;

private:
    using Visitor = std::function<bool(size_t id, size_t begin, size_t end)>;

    uint32_t U16(size_t at) const { return m_Data[at] | (m_Data[at + 1] << 8); }
    uint32_t U32(size_t at) const {
        return m_Data[at] | (m_Data[at + 1] << 8) | (m_Data[at + 2] << 16) |
               (uint32_t(m_Data[at + 3]) << 24);
    }

    bool Fail(const char* why) {
        error = why;
        return false;
    }

    // One chunk header at pos inside [pos, limit): its id and end.
    bool Header(size_t pos, size_t limit, size_t& id, size_t& end) const {
        if (pos + 6 > limit)
            return false;
        id = U16(pos);
        size_t length = U32(pos + 2);
        if (length < 6 || length > limit - pos)
            return false;
        end = pos + length;
        return true;
    }

    bool Children(size_t pos, size_t end, const Visitor& visit) {
        while (pos < end) {
            size_t id, childEnd;
            if (!Header(pos, end, id, childEnd))
                return Fail("chunk overruns its parent");
            if (!visit(id, pos + 6, childEnd))
                return false;
            pos = childEnd;
        }
        return true;
    }

    // A NUL-terminated name of at most 63 characters starting at pos.
    bool Name(size_t& pos, size_t end, std::string* out) {
        size_t start = pos;
        while (pos < end && m_Data[pos] != 0)
            ++pos;
        if (pos >= end || pos - start > 63)
            return Fail("bad name");
        if (out)
            out->assign(reinterpret_cast<const char*>(&m_Data[start]), pos - start);
        ++pos;
        return true;
    }

    bool Top(size_t id, size_t begin, size_t end) {
        if (id == LIB3DS_MDATA)
            return Children(begin, end, [this](size_t cid, size_t b, size_t e) {
                return cid == LIB3DS_NAMED_OBJECT ? NamedObject(b, e) : true;
            });
        if (id == LIB3DS_KFDATA) {
            hasKeyframer = true;
            return Children(begin, end, [this](size_t cid, size_t b, size_t e) {
                return cid >= LIB3DS_AMBIENT_NODE_TAG && cid <= LIB3DS_SPOTLIGHT_NODE_TAG
                           ? Node(b, e)
                           : true;
            });
        }
        return true;
    }

    bool NamedObject(size_t begin, size_t end) {
        std::string name;
        if (!Name(begin, end, &name))
            return false;
        bool isMesh = false;
        bool ok = Children(begin, end, [&](size_t cid, size_t b, size_t e) {
            if (cid != LIB3DS_N_TRI_OBJECT)
                return true;
            isMesh = true;
            return Children(b, e, [this](size_t mid, size_t mb, size_t me) {
                return mid == LIB3DS_FACE_ARRAY ? FaceArray(mb, me) : true;
            });
        });
        if (ok && isMesh)
            meshNames.push_back(name);
        return ok;
    }

    bool FaceArray(size_t begin, size_t end) {
        if (begin + 2 > end)
            return Fail("short face list");
        size_t faces = U16(begin);
        size_t pos = begin + 2 + 8 * faces;
        if (pos > end)
            return Fail("face count beyond its chunk");
        return Children(pos, end, [this, faces](size_t id, size_t b, size_t e) {
            if (id != LIB3DS_MSH_MAT_GROUP)
                return true;
            if (!Name(b, e, nullptr))
                return false;
            if (b + 2 > e)
                return Fail("short material group");
            size_t count = U16(b);
            if (b + 2 + 2 * count > e)
                return Fail("material group count beyond its chunk");
            for (size_t i = 0; i < count; ++i)
                if (U16(b + 2 + 2 * i) >= faces)
                    return Fail("material group face out of range");
            return true;
        });
    }

    bool Node(size_t begin, size_t end) {
        bool hasId = false;
        uint32_t nodeId = 0, parentId = LIB3DS_NO_PARENT;
        bool ok = Children(begin, end, [&](size_t id, size_t b, size_t e) {
            if (id == LIB3DS_NODE_ID) {
                if (b + 2 > e)
                    return Fail("short node id");
                hasId = true;
                nodeId = U16(b);
            } else if (id == LIB3DS_NODE_HDR) {
                if (!Name(b, e, nullptr))
                    return false;
                if (b + 6 > e)
                    return Fail("short node header");
                parentId = U16(b + 4);
            } else if (id >= LIB3DS_POS_TRACK_TAG && id <= LIB3DS_HIDE_TRACK_TAG) {
                // flags (2), two unused words (8), key count (4), then keys
                // of at least a frame number and a flag word each.
                if (b + 14 > e)
                    return Fail("short track");
                uint32_t keys = U32(b + 10);
                if (keys > (e - b - 14) / 6)
                    return Fail("track key count beyond its chunk");
            }
            return true;
        });
        if (!ok)
            return false;
        // Parents must come first: lib3ds links nodes by id and would loop
        // on a cycle.
        if (parentId != LIB3DS_NO_PARENT && !m_NodeIds.count(parentId))
            return Fail("node parent not defined before it");
        if (hasId) {
            if (m_NodeIds.count(nodeId))
                return Fail("node id used twice");
            m_NodeIds.insert(nodeId);
        }
        return true;
    }

    const std::vector<unsigned char>& m_Data;
    std::set<uint32_t> m_NodeIds;
};

void CopyRgb(float* out, const float* in) {
    for (int i = 0; i < 3; ++i)
        out[i] = in[i];
}

std::string NodeName(const Lib3dsNode* node) {
    std::string name = node->name;
    const char* instance = node->data.object.instance;
    if (instance[0])
        name += std::string(".") + instance;
    return name;
}

void CopyKey(const Lib3dsTcb& tcb, s3dsKey& key) {
    key.frame = tcb.frame;
    key.tension = tcb.tens;
    key.continuity = tcb.cont;
    key.bias = tcb.bias;
    key.easeTo = tcb.ease_to;
    key.easeFrom = tcb.ease_from;
}

void CollectNodes(const Lib3dsNode* node, std::vector<s3dsNode>& out) {
    for (; node; node = node->next) {
        if (node->type == LIB3DS_OBJECT_NODE) {
            const Lib3dsObjectData& d = node->data.object;
            s3dsNode n;
            n.name = NodeName(node);
            n.instance = d.instance;
            if (node->parent)
                n.parent = NodeName(node->parent);
            CopyRgb(n.pivot, d.pivot);
            for (const Lib3dsLin3Key* k = d.pos_track.keyL; k; k = k->next) {
                s3dsKey key;
                CopyKey(k->tcb, key);
                CopyRgb(key.value, k->value);
                n.position.push_back(key);
            }
            for (const Lib3dsQuatKey* k = d.rot_track.keyL; k; k = k->next) {
                s3dsKey key;
                CopyKey(k->tcb, key);
                key.value[0] = k->angle;
                CopyRgb(key.value + 1, k->axis);
                n.rotation.push_back(key);
            }
            for (const Lib3dsLin3Key* k = d.scl_track.keyL; k; k = k->next) {
                s3dsKey key;
                CopyKey(k->tcb, key);
                CopyRgb(key.value, k->value);
                n.scale.push_back(key);
            }
            out.push_back(n);
        }
        CollectNodes(node->childs, out);
    }
}

} // namespace

cFile3ds::~cFile3ds() {
    Close();
}

void cFile3ds::Close() {
    if (m_File)
        lib3ds_file_free(m_File);
    m_File = nullptr;
    m_HasKeyframer = false;
    m_MeshNames.clear();
    m_Meshes.clear();
}

int cFile3ds::Open(const std::string& fileName) {
    Close();
    std::vector<unsigned char> data;
    if (!ReadFileBytes(fileName, data))
        return CANNOT_OPEN;
    m_File = lib3ds_file_new();
    if (!m_File)
        return NO_DATABASE;

    ChunkScan scan(data);
    if (!scan.Run()) {
        g_Log.Print("3DS: %s is damaged (%s)\n", fileName.c_str(), scan.error.c_str());
        Close();
        return READ_FAILED;
    }
    MemoryStream stream{&data, 0, false};
    Lib3dsIo* io =
        lib3ds_io_new(&stream, StreamError, StreamSeek, StreamTell, StreamRead, StreamWrite);
    if (!io) {
        Close();
        return READ_FAILED;
    }
    bool read = lib3ds_file_read(m_File, io);
    lib3ds_io_free(io);
    if (!read) {
        Close();
        return READ_FAILED;
    }

    // Pair the names in file order with lib3ds's sorted meshes: the n-th
    // mesh of a name in the file is the n-th of that name in lib3ds's list.
    std::vector<Lib3dsMesh*> sorted;
    for (Lib3dsMesh* m = m_File->meshes; m; m = m->next)
        sorted.push_back(m);
    std::vector<bool> used(sorted.size(), false);
    for (const std::string& name : scan.meshNames) {
        for (size_t i = 0; i < sorted.size(); ++i) {
            if (!used[i] && name == sorted[i]->name) {
                used[i] = true;
                m_MeshNames.push_back(name);
                m_Meshes.push_back(sorted[i]);
                break;
            }
        }
    }
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (!used[i]) {
            m_MeshNames.push_back(sorted[i]->name);
            m_Meshes.push_back(sorted[i]);
        }
    }
    for (const void* p : m_Meshes) {
        const Lib3dsMesh* m = static_cast<const Lib3dsMesh*>(p);
        for (Lib3dsDword f = 0; f < m->faces; ++f) {
            for (int k = 0; k < 3; ++k) {
                if (m->faceL[f].points[k] >= m->points) {
                    g_Log.Print("3DS: %s: mesh %s has a face beyond its vertices\n",
                                fileName.c_str(), m->name);
                    Close();
                    return READ_FAILED;
                }
            }
        }
    }
    m_HasKeyframer = scan.hasKeyframer;
    return OK;
}

bool cFile3ds::GetMesh(size_t index, s3dsMesh& out) const {
    if (index >= m_Meshes.size())
        return false;
    const Lib3dsMesh* m = static_cast<const Lib3dsMesh*>(m_Meshes[index]);
    out = s3dsMesh();
    out.name = m->name;
    out.vertices.reserve(3 * m->points);
    for (Lib3dsDword i = 0; i < m->points; ++i)
        out.vertices.insert(out.vertices.end(), m->pointL[i].pos, m->pointL[i].pos + 3);
    // Texture coordinates are used per vertex; a list of another length
    // cannot be matched to the vertices.
    if (m->texels == m->points) {
        for (Lib3dsDword i = 0; i < m->texels; ++i)
            out.texVertices.insert(out.texVertices.end(), m->texelL[i], m->texelL[i] + 2);
    }
    out.faces.reserve(3 * m->faces);
    for (Lib3dsDword f = 0; f < m->faces; ++f) {
        const Lib3dsFace& face = m->faceL[f];
        out.faces.insert(out.faces.end(), face.points, face.points + 3);
        out.faceFlags.push_back(face.flags);
        if (!face.material[0])
            continue;
        size_t g = 0;
        while (g < out.groups.size() && out.groups[g].material != face.material)
            ++g;
        if (g == out.groups.size())
            out.groups.push_back({face.material, {}});
        out.groups[g].faces.push_back(uint16_t(f));
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            out.matrix[3 * r + c] = m->matrix[r][c];
    return true;
}

std::vector<std::string> cFile3ds::MaterialNames() const {
    std::vector<std::string> names;
    if (m_File)
        for (const Lib3dsMaterial* m = m_File->materials; m; m = m->next)
            names.push_back(m->name);
    return names;
}

bool cFile3ds::GetMaterial(const std::string& name, s3dsMaterial& out) const {
    if (!m_File)
        return false;
    const Lib3dsMaterial* m = m_File->materials;
    while (m && name != m->name)
        m = m->next;
    if (!m)
        return false;
    out = s3dsMaterial();
    out.name = m->name;
    CopyRgb(out.ambient, m->ambient);
    CopyRgb(out.diffuse, m->diffuse);
    CopyRgb(out.specular, m->specular);
    out.shininess = m->shininess;
    out.shinStrength = m->shin_strength;
    out.transparency = m->transparency;
    out.selfIllum = m->self_ilpct;
    out.twoSided = m->two_sided != 0;
    out.textureMap = m->texture1_map.name;
    out.bumpMap = m->bump_map.name;
    out.reflectionMap = m->reflection_map.name;
    return true;
}

int cFile3ds::AnimationLength() const {
    return m_File && m_HasKeyframer ? m_File->frames : 0;
}

std::vector<s3dsNode> cFile3ds::Nodes() const {
    std::vector<s3dsNode> nodes;
    if (m_File)
        CollectNodes(m_File->nodes, nodes);
    return nodes;
}
