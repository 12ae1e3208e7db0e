/*
 * Turns meshes, materials and keyframes held in memory into a .3ds file, and writes two small text
 * formats for animation sets and frame lists. Saving a model takes two passes: Save builds a
 * lib3ds tree and lets the library write it, then AddSelfIllumination reads that file back,
 * inserts chunks into material entries and writes the result to the same path. The materials
 * vector drives both passes and is matched by name in the second.
 */
#include "datagen/Model3ds.h"

#include <cstdio>
#include <cstring>
#include <functional>

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>
#include <lib3ds/tracks.h>

namespace datagen {

// The reference points into the nodes vector and may dangle once a later call adds an entry, so
// finish with one node before asking for another. Repeated calls with the same name return the
// same entry.
NodeDef& Model3ds::Node(const std::string& meshName) {
    for (NodeDef& n : nodes)
        if (n.mesh == meshName)
            return n;
    nodes.push_back(NodeDef());
    nodes.back().mesh = meshName;
    return nodes.back();
}

// Names that do not fit are cut to size - 1 characters; strncpy adds no terminator when it cuts,
// hence the explicit zero.
static void CopyName(char* dst, size_t size, const std::string& src) {
    std::strncpy(dst, src.c_str(), size - 1);
    dst[size - 1] = '\0';
}

static void SetRgb(Lib3dsRgba out, const Color& c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = 1.0f;
}

// The flags state which spline parameters are stored with the key, so a non-zero tension needs its
// flag to reach the file.
static void SetTcb(Lib3dsTcb& tcb, int frame, float tension) {
    tcb.frame = frame;
    tcb.flags = tension != 0 ? LIB3DS_USE_TENSION : 0;
    tcb.tens = tension;
    tcb.cont = 0;
    tcb.bias = 0;
    tcb.ease_to = 0;
    tcb.ease_from = 0;
}

static bool AddSelfIllumination(const std::string& path, const std::vector<MaterialDef>& materials);

bool Model3ds::Save(const std::string& path) const {
    if (!MakeDirsFor(path))
        return false;
    Lib3dsFile* file = lib3ds_file_new();
    if (!file)
        return false;
    // Materials and meshes are linked by hand so that the file keeps our
    // order (lib3ds's insert functions sort by name).
    Lib3dsMaterial** nextMat = &file->materials;
    for (const MaterialDef& d : materials) {
        Lib3dsMaterial* m = lib3ds_material_new();
        CopyName(m->name, sizeof(m->name), d.name);
        SetRgb(m->ambient, d.ambient);
        SetRgb(m->diffuse, d.diffuse);
        SetRgb(m->specular, d.specular);
        m->shininess = d.shininess;
        m->shin_strength = d.shinStrength;
        m->transparency = d.transparency;
        m->self_ilpct = d.selfIllum;
        m->self_illum = d.selfIllum > 0;
        m->two_sided = d.twoSided;
        m->shading = 3;
        if (!d.textureMap.empty()) {
            CopyName(m->texture1_map.name, sizeof(m->texture1_map.name), d.textureMap);
            m->texture1_map.percent = 1.0f;
        }
        if (!d.reflectionMap.empty()) {
            CopyName(m->reflection_map.name, sizeof(m->reflection_map.name), d.reflectionMap);
            m->reflection_map.percent = 1.0f;
        }
        *nextMat = m;
        // nextMat addresses the link to fill next, first the list head and then the last entry's
        // next field, so the list keeps vector order.
        nextMat = &m->next;
    }
    Lib3dsMesh** nextMesh = &file->meshes;
    for (const Mesh& src : meshes) {
        // Face corners are stored as 16-bit words, so indices into a larger mesh would wrap.
        // Checking before the mesh is created means that freeing the file releases everything
        // built so far.
        if (src.positions.size() > 65535) {
            std::fprintf(stderr, "datagen: mesh %s of %s has too many vertices\n", src.name.c_str(),
                         path.c_str());
            lib3ds_file_free(file);
            return false;
        }
        Lib3dsMesh* m = lib3ds_mesh_new(src.name.c_str());
        lib3ds_matrix_identity(m->matrix);
        lib3ds_mesh_new_point_list(m, Lib3dsDword(src.positions.size()));
        // Texels run parallel to points, so one corner index serves both and uvs must hold two
        // floats per position.
        lib3ds_mesh_new_texel_list(m, Lib3dsDword(src.positions.size()));
        for (size_t i = 0; i < src.positions.size(); ++i) {
            m->pointL[i].pos[0] = src.positions[i].x;
            m->pointL[i].pos[1] = src.positions[i].y;
            m->pointL[i].pos[2] = src.positions[i].z;
            m->texelL[i][0] = src.uvs[2 * i];
            m->texelL[i][1] = src.uvs[2 * i + 1];
        }
        lib3ds_mesh_new_face_list(m, Lib3dsDword(src.faces.size()));
        for (size_t i = 0; i < src.faces.size(); ++i) {
            Lib3dsFace& f = m->faceL[i];
            f.points[0] = Lib3dsWord(src.faces[i].a);
            f.points[1] = Lib3dsWord(src.faces[i].b);
            f.points[2] = Lib3dsWord(src.faces[i].c);
            f.flags = LIB3DS_FACE_FLAG_VIS_AC | LIB3DS_FACE_FLAG_VIS_BC | LIB3DS_FACE_FLAG_VIS_AB;
            // The whole mesh is one smoothing group, so an edge is made hard by giving its faces
            // separate vertices.
            f.smoothing = 1;
            CopyName(f.material, sizeof(f.material), src.materials[src.faces[i].material]);
        }
        *nextMesh = m;
        nextMesh = &m->next;
    }
    if (!nodes.empty()) {
        file->frames = frames;
        file->segment_from = 0;
        file->segment_to = frames;
        for (size_t i = 0; i < nodes.size(); ++i) {
            const NodeDef& d = nodes[i];
            Lib3dsNode* n = lib3ds_node_new_object();
            CopyName(n->name, sizeof(n->name), d.mesh);
            // Ids are indices into nodes, so a parent can come later in the vector than its child.
            // A parent name that matches no node leaves the child at the root.
            n->node_id = Lib3dsWord(i);
            n->parent_id = LIB3DS_NO_PARENT;
            for (size_t j = 0; j < nodes.size(); ++j)
                if (!d.parent.empty() && nodes[j].mesh == d.parent)
                    n->parent_id = Lib3dsWord(j);
            n->data.object.pivot[0] = d.pivot.x;
            n->data.object.pivot[1] = d.pivot.y;
            n->data.object.pivot[2] = d.pivot.z;
            for (const PosKey& k : d.position) {
                Lib3dsLin3Key* key = lib3ds_lin3_key_new();
                SetTcb(key->tcb, k.frame, d.tension);
                key->value[0] = k.value.x;
                key->value[1] = k.value.y;
                key->value[2] = k.value.z;
                lib3ds_lin3_track_insert(&n->data.object.pos_track, key);
            }
            for (const PosKey& k : d.scale) {
                Lib3dsLin3Key* key = lib3ds_lin3_key_new();
                SetTcb(key->tcb, k.frame, d.tension);
                key->value[0] = k.value.x;
                key->value[1] = k.value.y;
                key->value[2] = k.value.z;
                lib3ds_lin3_track_insert(&n->data.object.scl_track, key);
            }
            for (const RotKey& k : d.rotation) {
                Lib3dsQuatKey* key = lib3ds_quat_key_new();
                SetTcb(key->tcb, k.frame, d.tension);
                key->angle = k.angle;
                key->axis[0] = k.axis.x;
                key->axis[1] = k.axis.y;
                key->axis[2] = k.axis.z;
                lib3ds_quat_track_insert(&n->data.object.rot_track, key);
            }
            lib3ds_file_insert_node(file, n);
        }
    }
    bool ok = lib3ds_file_save(file, path.c_str()) != 0;
    if (!ok)
        std::fprintf(stderr, "datagen: lib3ds could not write %s\n", path.c_str());
    lib3ds_file_free(file);
    return ok && AddSelfIllumination(path, materials);
}

// lib3ds writes the self-illumination flag of a material but not its
// percentage; this adds the percentage chunk to every material entry that
// needs one and fixes the sizes of the enclosing chunks.
static bool AddSelfIllumination(const std::string& path,
                                const std::vector<MaterialDef>& materials) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::vector<unsigned char> in;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0)
        in.insert(in.end(), buf, buf + n);
    std::fclose(f);
    auto u16 = [&](size_t at) { return unsigned(in[at] | (in[at + 1] << 8)); };
    // The top byte is widened to unsigned first, because a value of 128 or more shifted by 24
    // would not fit a signed int.
    auto u32 = [&](size_t at) {
        return unsigned(in[at] | (in[at + 1] << 8) | (in[at + 2] << 16) |
                        (unsigned(in[at + 3]) << 24));
    };
    auto put16 = [](std::vector<unsigned char>& o, unsigned v) {
        o.push_back(v & 255);
        o.push_back((v >> 8) & 255);
    };
    // Unlike put16, this overwrites bytes that are already in the buffer, so room must be made at
    // that position first.
    auto put32 = [](std::vector<unsigned char>& o, size_t at, unsigned v) {
        for (int i = 0; i < 4; ++i)
            o[at + i] = (v >> (8 * i)) & 255;
    };
    bool bad = false;
    // Copies the chunks between from and to, calling itself for containers, which is why it is a
    // named std::function. A chunk is a 2-byte id, a 4-byte length that includes this 6-byte
    // header, and then its contents.
    std::function<void(size_t, size_t, std::vector<unsigned char>&)> copy =
        [&](size_t from, size_t to, std::vector<unsigned char>& out) {
            while (from + 6 <= to && !bad) {
                unsigned id = u16(from), len = u32(from + 2);
                // A length of 0 would keep the loop in place, and one that passes the end would
                // leave the parent chunk. Setting bad also ends the enclosing calls through their
                // loop condition.
                if (len < 6 || from + len > to) {
                    bad = true;
                    return;
                }
                size_t start = out.size();
                out.insert(out.end(), in.begin() + from, in.begin() + from + 6);
                if (id == 0x4D4D || id == 0x3D3D || id == 0xAFFF) {
                    copy(from + 6, from + len, out);
                    if (id == 0xAFFF) {
                        // The entry's name is the string of its 0xA000 chunk.
                        std::string name;
                        for (size_t p = from + 6; p + 6 <= from + len;) {
                            unsigned cid = u16(p), clen = u32(p + 2);
                            if (clen < 6)
                                break;
                            if (cid == 0xA000)
                                for (size_t q = p + 6; q < p + clen && in[q]; ++q)
                                    name += char(in[q]);
                            p += clen;
                        }
                        for (const MaterialDef& m : materials)
                            if (m.name == name && m.selfIllum > 0) {
                                // The addition goes after the entry's own chunks: an outer chunk
                                // of 14 bytes, made of its 6-byte header and an inner chunk of 8,
                                // which is another header and a 16-bit value. A selfIllum of 0.25
                                // is stored as 25; adding 0.5 rounds to the nearest whole number.
                                put16(out, 0xA084);
                                size_t at = out.size();
                                out.insert(out.end(), 4, 0);
                                put32(out, at, 14);
                                put16(out, 0x0030);
                                at = out.size();
                                out.insert(out.end(), 4, 0);
                                put32(out, at, 8);
                                put16(out, unsigned(m.selfIllum * 100.0f + 0.5f));
                            }
                    }
                } else {
                    out.insert(out.end(), in.begin() + from + 6, in.begin() + from + len);
                }
                // The length copied with the header is replaced by the size really written. Nested
                // calls have finished by now, so an addition of 14 bytes to a material entry also
                // lengthens the chunks around it by 14.
                put32(out, start + 2, unsigned(out.size() - start));
                from += len;
            }
        };
    std::vector<unsigned char> out;
    copy(0, in.size(), out);
    if (bad) {
        std::fprintf(stderr, "datagen: unexpected chunk layout in %s\n", path.c_str());
        return false;
    }
    return WriteBinaryFile(path, out);
}

// The first line is the number of sets, then comes one line of numbers per set. Two sets {0, 0,
// 10} and {0, 10, 20} give the lines "2", "0 0 10" and "0 10 20"; an empty set still takes up a
// line.
bool SaveAni(const std::string& path, const std::vector<AniSet>& sets) {
    std::string text = std::to_string(sets.size()) + "\n";
    for (const AniSet& s : sets) {
        for (size_t i = 0; i < s.triples.size(); ++i) {
            if (i)
                text += ' ';
            text += std::to_string(s.triples[i]);
        }
        text += "\n";
    }
    return WriteTextFile(path, text);
}

bool SaveIfl(const std::string& path, const std::vector<std::string>& frames) {
    std::string text;
    for (const std::string& f : frames)
        text += f + "\n";
    return WriteTextFile(path, text);
}

} // namespace datagen
