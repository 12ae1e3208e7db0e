/*
 * Loads each .3ds file under the game's data directory twice, once with cFile3ds and once with
 * lib3ds, and compares the results value by value. DataSetFiles gathers the paths and CompareFile
 * handles one file: meshes first, then materials, then the keyframer. Floats are compared for
 * exact equality, since both readers take them from the same bytes. The helpers return void
 * because the ASSERT macros leave the function they stand in, so a fatal failure in a helper does
 * not by itself stop its caller.
 */
#include "render/File3ds.h"

#include <gtest/gtest.h>

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Every .3ds file of the generated data set, read by our reader and by lib3ds
// (the library that wrote them): both must see the same meshes, materials and
// keyframer.  lib3ds orders meshes, materials and nodes by name, so they are
// paired by name here.

namespace {

std::vector<std::string> DataSetFiles() {
    std::vector<std::string> files;
    const std::filesystem::path data = std::filesystem::path(GLIMBAR_GAME_DIR) / "data";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        std::string ext = entry.path().extension().string();
        // Lower-casing the extension lets files named .3DS take part as well.
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (entry.is_regular_file() && ext == ".3ds")
            files.push_back(entry.path().string());
    }
    // Directory iteration has no fixed order; sorting makes runs and their failure output
    // comparable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string NodeName(const Lib3dsNode* node) {
    std::string name = node->name;
    // An instance name is joined on with a dot, as cFile3ds does: "alpha" with instance "copy"
    // becomes "alpha.copy". The type is tested first because the node data is a union whose object
    // part is valid only for object nodes.
    if (node->type == LIB3DS_OBJECT_NODE && node->data.object.instance[0])
        name += std::string(".") + node->data.object.instance;
    return name;
}

// Walks siblings in the loop and children by recursion. Nodes of other types are left out, but
// their children are still visited. A repeated name keeps its first node, so the map then ends up
// smaller than the number of object nodes.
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

void ExpectSameLin3(const Lib3dsLin3Key* k, const std::vector<s3dsKey>& keys,
                    const std::string& where) {
    size_t i = 0;
    for (; k; k = k->next, ++i) {
        // Stops before reading past our keys when lib3ds has more of them; the count check after
        // the loop catches the opposite case.
        ASSERT_LT(i, keys.size()) << where;
        ExpectSameTcb(k->tcb, keys[i], where);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(k->value[c], keys[i].value[c]) << where;
    }
    EXPECT_EQ(i, keys.size()) << where;
}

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
    ASSERT_EQ(libMeshCount, ours.MeshNames().size());
    // Counts how many meshes of each name have been paired so far. Of two meshes called "box", the
    // first takes index 0 of that name's list and the second index 1. A name lib3ds does not know
    // gets an empty list, and the 0 < 0 check fails before anything is indexed.
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < ours.MeshNames().size(); ++i) {
        s3dsMesh mesh;
        ASSERT_TRUE(ours.GetMesh(i, mesh));
        ASSERT_LT(seen[mesh.name], libMeshes[mesh.name].size()) << mesh.name;
        const Lib3dsMesh* m = libMeshes[mesh.name][seen[mesh.name]++];
        ASSERT_EQ(3 * m->points, mesh.vertices.size()) << mesh.name;
        for (Lib3dsDword p = 0; p < m->points; ++p)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(m->pointL[p].pos[c], mesh.vertices[3 * p + c]) << mesh.name;
        // Texture coordinates are kept only when there is one pair per point: 4 points with 4
        // texels give 8 floats, any other texel count gives none.
        ASSERT_EQ(m->texels == m->points ? 2 * m->texels : 0, mesh.texVertices.size());
        for (Lib3dsDword t = 0; 2 * t < mesh.texVertices.size(); ++t)
            for (int c = 0; c < 2; ++c)
                EXPECT_EQ(m->texelL[t][c], mesh.texVertices[2 * t + c]) << mesh.name;
        ASSERT_EQ(3 * m->faces, mesh.faces.size()) << mesh.name;
        // lib3ds stores a material name on each face, while ours lists face numbers per material.
        // This turns the groups round; a face in no group keeps the empty name.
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
        // Ours is 4 rows of 3 floats, so row 3, the origin, starts at index 9. The fourth column
        // of lib3ds's matrix has no counterpart.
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
    std::sort(libNames.begin(), libNames.end());
    std::sort(ourNames.begin(), ourNames.end());
    // The loop above only looks up names lib3ds knows; comparing the sorted lists also shows a
    // material that only our reader reports.
    EXPECT_EQ(libNames, ourNames);

    // Keyframer.
    std::map<std::string, const Lib3dsNode*> libNodes;
    CollectNodes(lib->nodes, libNodes);
    std::vector<s3dsNode> nodes = ours.Nodes();
    EXPECT_EQ(libNodes.size(), nodes.size());
    // A file without a keyframer gives length 0 and no nodes in our reader, and is not held to the
    // frame count lib3ds reports for it.
    if (ours.AnimationLength() != 0 || !nodes.empty()) {
        EXPECT_EQ(int(lib->frames), ours.AnimationLength());
    }
    for (const s3dsNode& n : nodes) {
        auto found = libNodes.find(n.name);
        ASSERT_NE(found, libNodes.end()) << n.name;
        const Lib3dsNode* node = found->second;
        const Lib3dsObjectData& d = node->data.object;
        EXPECT_EQ(std::string(d.instance), n.instance) << n.name;
        // The parent is compared by its joined name, instance included; a node without a parent
        // has an empty string.
        EXPECT_EQ(node->parent ? NodeName(node->parent) : std::string(), n.parent) << n.name;
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(d.pivot[c], n.pivot[c]) << n.name;
        ExpectSameLin3(d.pos_track.keyL, n.position, n.name + " position");
        ExpectSameLin3(d.scl_track.keyL, n.scale, n.name + " scale");
        size_t i = 0;
        for (const Lib3dsQuatKey* k = d.rot_track.keyL; k; k = k->next, ++i) {
            ASSERT_LT(i, n.rotation.size()) << n.name;
            ExpectSameTcb(k->tcb, n.rotation[i], n.name + " rotation");
            // Our rotation key puts the angle in value[0] and the axis in value[1] to value[3].
            EXPECT_EQ(k->angle, n.rotation[i].value[0]) << n.name;
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(k->axis[c], n.rotation[i].value[1 + c]) << n.name;
        }
        EXPECT_EQ(i, n.rotation.size()) << n.name;
    }
    lib3ds_file_free(lib);
}

} // namespace

TEST(File3dsCrossCheck, ReadsTheDataSetAsLib3dsDoes) {
    std::vector<std::string> files = DataSetFiles();
    // Without this a data directory that yields no files would let the test pass with nothing
    // compared.
    ASSERT_GT(files.size(), 10u);
    for (const std::string& path : files)
        CompareFile(path);
}
