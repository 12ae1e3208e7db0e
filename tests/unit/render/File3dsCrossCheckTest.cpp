/*
 * Checks cFile3ds against lib3ds by loading the same file with both and comparing the results
 * value by value, floats without any tolerance. CompareFile does this for both tests. One test
 * runs it over the generated data set. The other builds a small node chain, lets Rewrite alter the
 * bytes of the written file, checks the parents against fixed names and then hands the file to
 * CompareFile.
 */
#include "render/File3ds.h"

#include "Model3dsFixture.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Every .3ds file of the generated data set, read by our reader and by lib3ds
// (the library that wrote them): both must see the same meshes, materials and
// keyframer.  lib3ds orders meshes, materials and nodes by name, so they are
// paired by name here.

namespace {

// Takes the extension in either case, so .3DS counts too. Directory iteration has no set order, so
// the paths are sorted to make runs repeatable. A missing data directory makes the iterator throw.
std::vector<std::string> DataSetFiles() {
    std::vector<std::string> files;
    const std::filesystem::path data = std::filesystem::path(GLIMBAR_GAME_DIR) / "data";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (entry.is_regular_file() && ext == ".3ds")
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Instances of one mesh share its node name, so the instance is added to tell them apart: "ball"
// with instance "a" becomes "ball.a". The node's data is a union, so its object part is read only
// after the type check.
std::string NodeName(const Lib3dsNode* node) {
    std::string name = node->name;
    if (node->type == LIB3DS_OBJECT_NODE && node->data.object.instance[0])
        name += std::string(".") + node->data.object.instance;
    return name;
}

// Goes along siblings by the loop and down to children by recursion. Nodes of other types are left
// out, but their children are still visited. If a name repeats, emplace keeps the first node.
void CollectNodes(const Lib3dsNode* node, std::map<std::string, const Lib3dsNode*>& out) {
    for (; node; node = node->next) {
        if (node->type == LIB3DS_OBJECT_NODE)
            out.emplace(NodeName(node), node);
        CollectNodes(node->childs, out);
    }
}

void ExpectSameTcb(const Lib3dsTcb& tcb, const s3dsKey& key, const std::string& where) {
    EXPECT_EQ(tcb.frame, key.frame) << where;
    EXPECT_EQ(tcb.tens, key.tension) << where;
    EXPECT_EQ(tcb.cont, key.continuity) << where;
    EXPECT_EQ(tcb.bias, key.bias) << where;
    EXPECT_EQ(tcb.ease_to, key.easeTo) << where;
    EXPECT_EQ(tcb.ease_from, key.easeFrom) << where;
}

// Walks the linked list and the vector in step. The assertion in the loop stops before reading
// past our keys; the count at the end catches the opposite case: with 2 keys in lib3ds and 3 in
// ours, i ends at 2 and the check fails.
void ExpectSameLin3(const Lib3dsLin3Key* k, const std::vector<s3dsKey>& keys,
                    const std::string& where) {
    size_t i = 0;
    for (; k; k = k->next, ++i) {
        ASSERT_LT(i, keys.size()) << where;
        ExpectSameTcb(k->tcb, keys[i], where);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(k->value[c], keys[i].value[c]) << where;
    }
    EXPECT_EQ(i, keys.size()) << where;
}

// A failed ASSERT leaves only this function, so the calling test goes on to its next file; the
// trace tells which file a failure belongs to.
void CompareFile(const std::string& path) {
    SCOPED_TRACE(path);
    Lib3dsFile* lib = lib3ds_file_load(path.c_str());
    ASSERT_NE(nullptr, lib);
    cFile3ds ours;
    ASSERT_EQ(cFile3ds::OK, ours.Open(path));

    // Meshes: the n-th mesh of a name in file order is the n-th of that name
    // in lib3ds's list.
    std::map<std::string, std::vector<const Lib3dsMesh*>> libMeshes;
    size_t libMeshCount = 0;
    for (const Lib3dsMesh* m = lib->meshes; m; m = m->next, ++libMeshCount)
        libMeshes[m->name].push_back(m);
    // With equal totals, and each of our meshes taking a different partner below, no lib3ds mesh
    // is left uncompared.
    ASSERT_EQ(libMeshCount, ours.MeshNames().size());
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < ours.MeshNames().size(); ++i) {
        s3dsMesh mesh;
        ASSERT_TRUE(ours.GetMesh(i, mesh));
        ASSERT_LT(seen[mesh.name], libMeshes[mesh.name].size()) << mesh.name;
        // The count of meshes seen under this name is the index of the next partner: the second
        // "box" in the file takes entry 1, and the count then goes to 2.
        const Lib3dsMesh* m = libMeshes[mesh.name][seen[mesh.name]++];
        ASSERT_EQ(3 * m->points, mesh.vertices.size()) << mesh.name;
        for (Lib3dsDword p = 0; p < m->points; ++p)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(m->pointL[p].pos[c], mesh.vertices[3 * p + c]) << mesh.name;
        // Texture coordinates are expected only when there is one pair per point: 4 points with 4
        // texels give 8 floats, 4 points with 3 texels give none.
        ASSERT_EQ(m->texels == m->points ? 2 * m->texels : 0, mesh.texVertices.size());
        for (Lib3dsDword t = 0; 2 * t < mesh.texVertices.size(); ++t)
            for (int c = 0; c < 2; ++c)
                EXPECT_EQ(m->texelL[t][c], mesh.texVertices[2 * t + c]) << mesh.name;
        ASSERT_EQ(3 * m->faces, mesh.faces.size()) << mesh.name;
        // lib3ds keeps a material name on each face, our reader keeps groups of face numbers, so
        // the groups are spread out to one name per face. A face in no group keeps an empty name,
        // and at() throws on a face number outside the mesh.
        std::vector<std::string> faceMaterial(m->faces);
        for (const s3dsMaterialGroup& g : mesh.groups)
            for (uint16_t f : g.faces)
                faceMaterial.at(f) = g.material;
        for (Lib3dsDword f = 0; f < m->faces; ++f) {
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(m->faceL[f].points[k], mesh.faces[3 * f + k]) << mesh.name;
            EXPECT_EQ(m->faceL[f].flags, mesh.faceFlags[f]) << mesh.name;
            EXPECT_EQ(std::string(m->faceL[f].material), faceMaterial[f]) << mesh.name;
        }
        // Ours is a flat run of twelve values, four rows of three; the fourth column of lib3ds's
        // matrix is not compared.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(m->matrix[r][c], mesh.matrix[3 * r + c]) << mesh.name;
    }

    // Materials.
    std::vector<std::string> libNames, ourNames = ours.MaterialNames();
    for (const Lib3dsMaterial* m = lib->materials; m; m = m->next) {
        libNames.push_back(m->name);
        s3dsMaterial mat;
        ASSERT_TRUE(ours.GetMaterial(m->name, mat)) << m->name;
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(m->ambient[c], mat.ambient[c]) << m->name;
            EXPECT_EQ(m->diffuse[c], mat.diffuse[c]) << m->name;
            EXPECT_EQ(m->specular[c], mat.specular[c]) << m->name;
        }
        EXPECT_EQ(m->shininess, mat.shininess) << m->name;
        EXPECT_EQ(m->shin_strength, mat.shinStrength) << m->name;
        EXPECT_EQ(m->transparency, mat.transparency) << m->name;
        EXPECT_EQ(m->self_ilpct, mat.selfIllum) << m->name;
        EXPECT_EQ(m->two_sided != 0, mat.twoSided) << m->name;
        EXPECT_EQ(std::string(m->texture1_map.name), mat.textureMap) << m->name;
        EXPECT_EQ(std::string(m->bump_map.name), mat.bumpMap) << m->name;
        EXPECT_EQ(std::string(m->reflection_map.name), mat.reflectionMap) << m->name;
    }
    // The loop above visits only lib3ds's materials; comparing the sorted name lists also finds
    // one that only our reader reports.
    std::sort(libNames.begin(), libNames.end());
    std::sort(ourNames.begin(), ourNames.end());
    EXPECT_EQ(libNames, ourNames);

    // Keyframer.
    std::map<std::string, const Lib3dsNode*> libNodes;
    CollectNodes(lib->nodes, libNodes);
    std::vector<s3dsNode> nodes = ours.Nodes();
    EXPECT_EQ(libNodes.size(), nodes.size());
    // The length is not compared when our reader reports neither a length nor nodes.
    if (ours.AnimationLength() != 0 || !nodes.empty()) {
        EXPECT_EQ(int(lib->frames), ours.AnimationLength());
    }
    for (const s3dsNode& n : nodes) {
        auto found = libNodes.find(n.name);
        ASSERT_NE(found, libNodes.end()) << n.name;
        const Lib3dsNode* node = found->second;
        const Lib3dsObjectData& d = node->data.object;
        EXPECT_EQ(std::string(d.instance), n.instance) << n.name;
        // A root has no parent node in lib3ds and must have an empty parent name in ours.
        EXPECT_EQ(node->parent ? NodeName(node->parent) : std::string(), n.parent) << n.name;
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(d.pivot[c], n.pivot[c]) << n.name;
        ExpectSameLin3(d.pos_track.keyL, n.position, n.name + " position");
        ExpectSameLin3(d.scl_track.keyL, n.scale, n.name + " scale");
        size_t i = 0;
        // A rotation key holds the angle in value[0] and the axis in value[1] to value[3].
        for (const Lib3dsQuatKey* k = d.rot_track.keyL; k; k = k->next, ++i) {
            ASSERT_LT(i, n.rotation.size()) << n.name;
            ExpectSameTcb(k->tcb, n.rotation[i], n.name + " rotation");
            EXPECT_EQ(k->angle, n.rotation[i].value[0]) << n.name;
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(k->axis[c], n.rotation[i].value[1 + c]) << n.name;
        }
        EXPECT_EQ(i, n.rotation.size()) << n.name;
    }
    // Freed last, since libMeshes and libNodes hold pointers into it.
    lib3ds_file_free(lib);
}

// Reads a little-endian number from the top byte down: 34 12 00 00 gives 0x1234. The cast to
// uint8_t keeps bytes of 0x80 and above from being sign-extended.
uint32_t ReadDword(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

// Names the chunks that Rewrite opens. Any other chunk is copied whole, so nothing inside it is
// dropped or padded.
bool IsContainer(uint16_t id) {
    return id == 0x4D4D || id == 0xB000 || (id >= 0xB001 && id <= 0xB007);
}

// Rewrites the chunks of a file image: drops every chunk with the id `drop`
// and ends every container with `padding` extra bytes, mending the lengths
// of all that encloses them, as an exporter of another make would write it.
std::string Rewrite(const std::string& b, size_t pos, size_t end, uint16_t drop,
                    const std::string& padding) {
    std::string out;
    // A chunk begins with a two-byte id and a four-byte length that counts these six bytes too, so
    // every length must be at least 6. A rest of fewer than six bytes cannot hold a chunk and is
    // left out.
    while (pos + 6 <= end) {
        const uint16_t id = uint16_t(uint8_t(b[pos]) | uint8_t(b[pos + 1]) << 8);
        const uint32_t length = ReadDword(b, pos + 2);
        std::string body = IsContainer(id)
                               ? Rewrite(b, pos + 6, pos + length, drop, padding) + padding
                               : b.substr(pos + 6, length - 6);
        if (id != drop) {
            // Taken from the new body, so changes further down carry upwards: a container of 20
            // bytes that loses a 6-byte child and gains 1 byte of padding has a body of 14 - 6 + 1
            // = 9 and a length of 15.
            const uint32_t n = uint32_t(6 + body.size());
            out += std::string{char(id & 0xff), char(id >> 8), char(n & 0xff), char(n >> 8 & 0xff),
                               char(n >> 16 & 0xff), char(n >> 24)};
            out += body;
        }
        // Steps by the old length, because pos walks the original bytes.
        pos += length;
    }
    return out;
}

// A body with two children, one of them with a child of its own, each the
// parent of the next in file order.
Fixture3ds NodeChainFixture() {
    Fixture3ds f;
    f.meshes = {SquareMesh("body", 0, 0, ""), SquareMesh("arm", 4, 0, ""),
                SquareMesh("hand", 8, 0, ""), SquareMesh("leg", 0, 4, "")};
    const char* names[] = {"body", "arm", "hand", "leg"};
    // 65535 marks the root. Each id equals the node's place in the list, so these numbers name the
    // same parents after the ids are dropped.
    const int parents[] = {65535, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        FixtureNode n;
        n.name = names[i];
        n.id = i;
        n.parent = parents[i];
        FixtureKey k;
        // Each node gets a different x, 0 to 3, so that mixed-up tracks show.
        k.value[0] = float(i);
        n.position = {k};
        f.nodes.push_back(n);
    }
    f.frames = 10;
    return f;
}

} // namespace

// Files other exporters write: keyframers whose nodes carry no ids (their
// parents are named by their place among the nodes), and containers that end
// in a few bytes of padding.  Both read as lib3ds reads them.
TEST(File3dsCrossCheck, ReadsOlderAndPaddedFilesAsLib3dsDoes) {
    TempDirectory dir;
    ASSERT_TRUE(Write3ds(NodeChainFixture(), dir.File("chain.3ds")));
    const std::string chain = dir.Read("chain.3ds");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no node ids", Rewrite(chain, 0, chain.size(), 0xB030, "")},
        {"one byte of padding", Rewrite(chain, 0, chain.size(), 0, std::string(1, '\0'))},
        {"five bytes of padding", Rewrite(chain, 0, chain.size(), 0, std::string(5, '\0'))},
        {"no node ids and padding", Rewrite(chain, 0, chain.size(), 0xB030, "\1\2\3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes sure that Rewrite changed something; otherwise the case would only read the plain
        // file again.
        ASSERT_NE(c.bytes, chain);
        dir.Write("other.3ds", c.bytes);
        cFile3ds ours;
        ASSERT_EQ(cFile3ds::OK, ours.Open(dir.File("other.3ds")));
        std::map<std::string, std::string> parents;
        for (const s3dsNode& n : ours.Nodes())
            parents[n.name] = n.parent;
        // Fixed names are checked too, so a mistake shared by both readers would still show.
        EXPECT_EQ(parents, (std::map<std::string, std::string>{
                               {"body", ""}, {"arm", "body"}, {"hand", "arm"}, {"leg", "body"}}));
        CompareFile(dir.File("other.3ds"));
    }
}

TEST(File3dsCrossCheck, ReadsTheDataSetAsLib3dsDoes) {
    std::vector<std::string> files = DataSetFiles();
    // Keeps the test from passing with few or no files compared.
    ASSERT_GT(files.size(), 10u);
    for (const std::string& path : files)
        CompareFile(path);
}
