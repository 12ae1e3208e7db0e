/*
 * Turns a plain description of meshes, materials and keyframe nodes into a 3ds file through
 * lib3ds, and finds chunks in the bytes of such a file. Write3ds hands each mesh, material, node
 * and key it allocates to one Lib3dsFile, so a single free at the end releases them all. FindChunk
 * does not use lib3ds: it walks the nested chunks itself and gives the offset of the first match.
 */
#include "Model3dsFixture.h"

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <cstring>

namespace {

void SetTcb(Lib3dsTcb& tcb, const FixtureKey& key) {
    tcb.frame = key.frame;
    tcb.tens = key.tension;
    tcb.cont = key.continuity;
    tcb.bias = key.bias;
    tcb.ease_to = key.easeTo;
    tcb.ease_from = key.easeFrom;
    // The flags tell which values are stored with the key. A zero value gets no flag and reads
    // back as the default 0.
    tcb.flags = (key.tension != 0 ? LIB3DS_USE_TENSION : 0) |
                (key.continuity != 0 ? LIB3DS_USE_CONTINUITY : 0) |
                (key.bias != 0 ? LIB3DS_USE_BIAS : 0) | (key.easeTo != 0 ? LIB3DS_USE_EASE_TO : 0) |
                (key.easeFrom != 0 ? LIB3DS_USE_EASE_FROM : 0);
}

// Uses the first three floats of each key. The track takes over the inserted key, so it is not
// freed here.
void AddLin3Keys(Lib3dsLin3Track& track, const std::vector<FixtureKey>& keys) {
    for (const FixtureKey& k : keys) {
        Lib3dsLin3Key* key = lib3ds_lin3_key_new();
        SetTcb(key->tcb, k);
        std::memcpy(key->value, k.value, 3 * sizeof(float));
        lib3ds_lin3_track_insert(&track, key);
    }
}

// strncpy leaves no terminator when the text fills the field, so the last byte is set by hand; a
// field of 11 keeps at most 10 characters. The size must be at least 1.
void Copy(char* out, const std::string& in, size_t size) {
    std::strncpy(out, in.c_str(), size - 1);
    out[size - 1] = 0;
}

// Low byte first. The casts stop bytes from 0x80 up being sign-extended where char is signed. The
// caller must make sure that both bytes exist.
uint32_t U16(const std::string& b, size_t at) {
    return uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8);
}
uint32_t U32(const std::string& b, size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}

// Searches depth first between pos and end and returns the offset of the chunk's header: two bytes
// of id, then four of length, which counts the header too.
size_t Find(const std::string& b, size_t pos, size_t end, uint16_t id) {
    while (pos + 6 <= end) {
        uint32_t cid = U16(b, pos), len = U32(b, pos + 2);
        // A length of 0 would never move pos on, and one past the end would lead outside the
        // parent, so the search of this level stops.
        if (len < 6 || pos + len > end)
            return std::string::npos;
        if (cid == id)
            return pos;
        size_t inner = pos + 6;
        bool container = true;
        // Only known containers are entered, as the data of other chunks could look like a chunk
        // header by chance.
        switch (cid) {
        case 0x4D4D:
        case 0x3D3D:
        case 0x4100:
        case 0xB000:
        case 0xAFFF:
        case 0xB001:
        case 0xB002:
        case 0xB003:
        case 0xB004:
        case 0xB005:
        case 0xB006:
        case 0xB007:
            break;
        case 0x4000:
            // The children come after a zero-terminated name: for "box" they start 4 bytes after
            // the header.
            while (inner < pos + len && b[inner])
                ++inner;
            ++inner;
            break;
        case 0x4120:
            // The children come after the face list: a count of two bytes, then 8 bytes a face, so
            // two faces take 18 bytes.
            inner += 2 + 8 * U16(b, inner);
            break;
        default:
            container = false;
        }
        if (container) {
            size_t found = Find(b, inner, pos + len, id);
            if (found != std::string::npos)
                return found;
        }
        pos += len;
    }
    return std::string::npos;
}

} // namespace

bool Write3ds(const Fixture3ds& fixture, const std::string& path) {
    Lib3dsFile* file = lib3ds_file_new();
    // Points at the link to fill next, so the first mesh needs no special case and the meshes keep
    // the fixture's order.
    Lib3dsMesh** tail = &file->meshes;
    for (const FixtureMesh& m : fixture.meshes) {
        Lib3dsMesh* mesh = lib3ds_mesh_new(m.name.c_str());
        size_t points = m.points.size() / 3;
        lib3ds_mesh_new_point_list(mesh, Lib3dsDword(points));
        for (size_t i = 0; i < points; ++i)
            std::memcpy(mesh->pointL[i].pos, &m.points[3 * i], 3 * sizeof(float));
        if (!m.texels.empty()) {
            lib3ds_mesh_new_texel_list(mesh, Lib3dsDword(m.texels.size() / 2));
            for (size_t i = 0; i < m.texels.size() / 2; ++i)
                std::memcpy(mesh->texelL[i], &m.texels[2 * i], 2 * sizeof(float));
        }
        size_t faces = m.faces.size() / 3;
        lib3ds_mesh_new_face_list(mesh, Lib3dsDword(faces));
        for (size_t f = 0; f < faces; ++f) {
            for (int k = 0; k < 3; ++k)
                mesh->faceL[f].points[k] = m.faces[3 * f + k];
            // faceMaterials may be shorter than the face list; the remaining faces get no material
            // name.
            if (f < m.faceMaterials.size())
                Copy(mesh->faceL[f].material, m.faceMaterials[f], sizeof mesh->faceL[f].material);
        }
        // The source holds four rows of three with the origin last, so m.matrix[9] lands in
        // matrix[3][0].
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                mesh->matrix[r][c] = m.matrix[3 * r + c];
        mesh->matrix[3][3] = 1;
        *tail = mesh;
        tail = &mesh->next;
    }
    for (const FixtureMaterial& m : fixture.materials) {
        Lib3dsMaterial* mat = lib3ds_material_new();
        Copy(mat->name, m.name, sizeof mat->name);
        for (int i = 0; i < 3; ++i) {
            mat->ambient[i] = m.ambient[i];
            mat->diffuse[i] = m.diffuse[i];
            mat->specular[i] = m.specular[i];
        }
        mat->shininess = m.shininess;
        mat->shin_strength = m.shinStrength;
        mat->transparency = m.transparency;
        mat->self_ilpct = m.selfIllum;
        // The switch follows from the amount, so a fixture sets only selfIllum.
        mat->self_illum = m.selfIllum > 0;
        mat->two_sided = m.twoSided;
        Copy(mat->texture1_map.name, m.texture, sizeof mat->texture1_map.name);
        Copy(mat->reflection_map.name, m.reflection, sizeof mat->reflection_map.name);
        Copy(mat->bump_map.name, m.bump, sizeof mat->bump_map.name);
        lib3ds_file_insert_material(file, mat);
    }
    for (const FixtureNode& n : fixture.nodes) {
        Lib3dsNode* node = lib3ds_node_new_object();
        Copy(node->name, n.name, sizeof node->name);
        Copy(node->data.object.instance, n.instance, sizeof node->data.object.instance);
        node->node_id = Lib3dsWord(n.id);
        // A parent of -1 becomes 65535 as a word, which lib3ds takes as no parent. Both ids must
        // be set before the insert, which links nodes by them.
        node->parent_id = Lib3dsWord(n.parent);
        std::memcpy(node->data.object.pivot, n.pivot, sizeof n.pivot);
        AddLin3Keys(node->data.object.pos_track, n.position);
        AddLin3Keys(node->data.object.scl_track, n.scale);
        for (const FixtureKey& k : n.rotation) {
            Lib3dsQuatKey* key = lib3ds_quat_key_new();
            SetTcb(key->tcb, k);
            // A rotation key holds the angle first and then the axis, unlike position and scale
            // keys.
            key->angle = k.value[0];
            std::memcpy(key->axis, k.value + 1, 3 * sizeof(float));
            lib3ds_quat_track_insert(&node->data.object.rot_track, key);
        }
        lib3ds_file_insert_node(file, node);
    }
    file->frames = fixture.frames;
    // The result is kept so that the file is freed after a failed save too.
    bool ok = lib3ds_file_save(file, path.c_str());
    lib3ds_file_free(file);
    return ok;
}

// A square of side 2 in the plane z = 0, counterclockwise seen from above, split along the
// diagonal from corner 0 to corner 2. With cx = 5 it spans x from 4 to 6.
FixtureMesh SquareMesh(const std::string& name, float cx, float cy, const std::string& material) {
    FixtureMesh m;
    m.name = name;
    m.points = {cx - 1, cy - 1, 0, cx + 1, cy - 1, 0, cx + 1, cy + 1, 0, cx - 1, cy + 1, 0};
    m.texels = {0, 0, 1, 0, 1, 1, 0, 1};
    m.faces = {0, 1, 2, 0, 2, 3};
    m.faceMaterials = {material, material};
    return m;
}

// Gives npos when no chunk has the id; the chunk's data starts 6 bytes after the returned offset.
size_t FindChunk(const std::string& bytes, uint16_t id) {
    return Find(bytes, 0, bytes.size(), id);
}
