/*
 * Tests cFile3ds on files made on the spot, either written by Write3ds from a fixture or put
 * together byte by byte with the small chunk helpers. Good files must give back their meshes,
 * materials and keyframes; damaged ones must end in READ_FAILED with nothing left to read. Later
 * tests pass such files through cModel, cMaterial and cResourceManager, and check that reads are
 * remembered while a c3dsReadOnce lives. Every test works in its own TempDirectory, and those that
 * open files by bare name call Enter first.
 */
#include "render/File3ds.h"

#include "Model3dsFixture.h"
#include "support/TempDirectory.h"

#include "render/Material.h"
#include "render/Model.h"
#include "render/ResourceManager.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Little-endian words and chunks, for files built byte by byte.
std::string Word(uint16_t v) {
    // Low byte first: 0x4130 becomes the bytes 0x30 0x41.
    return std::string{char(v & 0xff), char(v >> 8)};
}
std::string Dword(uint32_t v) {
    return Word(uint16_t(v & 0xffff)) + Word(uint16_t(v >> 16));
}
std::string Chunk(uint16_t id, const std::string& body) {
    // The length counts the 6 header bytes as well as the body, so an empty chunk has length 6.
    // Nested calls keep every outer length right without further work.
    return Word(id) + Dword(uint32_t(6 + body.size())) + body;
}
std::string Name(const std::string& s) {
    // Names in the file end with a zero byte, which has to be appended explicitly because the
    // string's own terminator is not part of its size.
    return s + '\0';
}
std::string MaterialFile(const std::string& entryBody) {
    return Chunk(0x4D4D, Chunk(0x3D3D, Chunk(0xAFFF, entryBody)));
}

// Three meshes whose file order is not their name order, faces of two
// materials interleaved plus one face without material, and a keyframer with
// a parent, an instance name and every kind of track.
Fixture3ds RoundTripFixture() {
    // The square brings 4 points and 2 faces. The additions below make it 6 points, 6 texture
    // pairs and 5 faces, so faceMaterials needs 5 entries and the new faces may use point numbers
    // up to 5.
    Fixture3ds f;
    FixtureMesh body = SquareMesh("zbody", 0, 0, "red");
    body.points.insert(body.points.end(), {5, 5, 0, 6, 5, 0});
    body.texels.insert(body.texels.end(), {0.5f, 0.5f, 0.25f, 0.75f});
    body.faces.insert(body.faces.end(), {1, 4, 5, 2, 4, 5, 0, 4, 5});
    body.faceMaterials = {"red", "blue", "red", "", "blue"};
    body.matrix[9] = 3; // origin x
    f.meshes.push_back(body);
    f.meshes.push_back(SquareMesh("alpha", 4, 0, "blue"));
    FixtureMesh plain = SquareMesh("mid", 8, 0, "red");
    // A mesh without texture coordinates, to show that none are invented for it.
    plain.texels.clear();
    f.meshes.push_back(plain);

    FixtureMaterial red;
    red.name = "red";
    red.ambient[0] = 0.5f;
    red.diffuse[0] = 1;
    red.specular[1] = 0.25f;
    red.shininess = 0.5f;
    red.shinStrength = 0.75f;
    red.transparency = 0.25f;
    red.twoSided = true;
    red.texture = "box010.png";
    red.reflection = "refl.jpg";
    FixtureMaterial blue;
    blue.name = "blue";
    blue.diffuse[2] = 1;
    f.materials = {red, blue};

    FixtureNode parent;
    parent.name = "zbody";
    parent.id = 0;
    parent.pivot[0] = 1;
    FixtureKey p0, p1;
    p1.frame = 10;
    p1.value[1] = 10;
    p1.tension = 0.5f;
    p1.easeTo = 0.25f;
    parent.position = {p0, p1};
    FixtureKey r0;
    r0.value[0] = 1.5f;
    r0.value[3] = 1;
    parent.rotation = {r0};
    FixtureKey s0;
    s0.value[0] = s0.value[1] = s0.value[2] = 2;
    parent.scale = {s0};
    FixtureNode child;
    child.name = "alpha";
    child.instance = "copy";
    child.id = 1;
    // Nodes refer to their parent by id here, while the reader hands back the parent's name; 0 is
    // the id given to "zbody" above.
    child.parent = 0;
    f.nodes = {parent, child};
    f.frames = 20;
    return f;
}

} // namespace

TEST(File3ds, RoundTripKeepsFileOrderGroupsAndKeyframes) {
    TempDirectory dir;
    ASSERT_TRUE(Write3ds(RoundTripFixture(), dir.File("model.3ds")));
    cFile3ds reader;
    ASSERT_EQ(cFile3ds::OK, reader.Open(dir.File("model.3ds")));

    ASSERT_EQ((std::vector<std::string>{"zbody", "alpha", "mid"}), reader.MeshNames());
    s3dsMesh body;
    ASSERT_TRUE(reader.GetMesh(0, body));
    EXPECT_EQ("zbody", body.name);
    // 6 points of 3 floats make 18, and 6 texture pairs make 12. Index 10 is the first value of
    // the sixth pair, 0.25.
    EXPECT_EQ(18u, body.vertices.size());
    EXPECT_EQ(12u, body.texVertices.size());
    EXPECT_FLOAT_EQ(0.25f, body.texVertices[10]);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 1, 4, 5, 2, 4, 5, 0, 4, 5}), body.faces);
    EXPECT_FLOAT_EQ(3, body.matrix[9]);
    EXPECT_FLOAT_EQ(1, body.matrix[0]);
    // Groups per material in order of first use; the face without a
    // material belongs to none.
    ASSERT_EQ(2u, body.groups.size());
    EXPECT_EQ("red", body.groups[0].material);
    // The faces were given as red, blue, red, none, blue. Red therefore holds 0 and 2, blue holds
    // 1 and 4, and face 3 appears in neither.
    EXPECT_EQ((std::vector<uint16_t>{0, 2}), body.groups[0].faces);
    EXPECT_EQ("blue", body.groups[1].material);
    EXPECT_EQ((std::vector<uint16_t>{1, 4}), body.groups[1].faces);

    s3dsMesh plain;
    ASSERT_TRUE(reader.GetMesh(2, plain));
    EXPECT_EQ("mid", plain.name);
    EXPECT_TRUE(plain.texVertices.empty());
    // Three meshes have the indices 0 to 2; the first index past them is refused.
    EXPECT_FALSE(reader.GetMesh(3, plain));

    EXPECT_EQ(20, reader.AnimationLength());
    std::vector<s3dsNode> nodes = reader.Nodes();
    ASSERT_EQ(2u, nodes.size());
    const s3dsNode& p = nodes[0];
    EXPECT_EQ("zbody", p.name);
    EXPECT_EQ("", p.parent);
    EXPECT_FLOAT_EQ(1, p.pivot[0]);
    ASSERT_EQ(2u, p.position.size());
    EXPECT_EQ(10, p.position[1].frame);
    EXPECT_FLOAT_EQ(10, p.position[1].value[1]);
    EXPECT_FLOAT_EQ(0.5f, p.position[1].tension);
    EXPECT_FLOAT_EQ(0.25f, p.position[1].easeTo);
    ASSERT_EQ(1u, p.rotation.size());
    EXPECT_FLOAT_EQ(1.5f, p.rotation[0].value[0]);
    EXPECT_FLOAT_EQ(1, p.rotation[0].value[3]);
    ASSERT_EQ(1u, p.scale.size());
    EXPECT_FLOAT_EQ(2, p.scale[0].value[2]);
    const s3dsNode& c = nodes[1];
    // The instance is part of the node's name and is also kept separately, so a node animating a
    // copy can be told from one animating the original.
    EXPECT_EQ("alpha.copy", c.name);
    EXPECT_EQ("copy", c.instance);
    EXPECT_EQ("zbody", c.parent);
}

TEST(File3ds, MaterialsByName) {
    TempDirectory dir;
    ASSERT_TRUE(Write3ds(RoundTripFixture(), dir.File("lib.3ds")));
    cFile3ds reader;
    ASSERT_EQ(cFile3ds::OK, reader.Open(dir.File("lib.3ds")));
    std::vector<std::string> names = reader.MaterialNames();
    EXPECT_EQ(2u, names.size());
    s3dsMaterial red;
    ASSERT_TRUE(reader.GetMaterial("red", red));
    // Colours travel as bytes.
    EXPECT_NEAR(0.5f, red.ambient[0], 0.005f);
    // One step of a colour byte is 1/255, about 0.0039, so 0.005 allows for rounding. The
    // percentages are looser, at 0.01, which is one whole percent.
    EXPECT_NEAR(1, red.diffuse[0], 0.005f);
    EXPECT_NEAR(0.25f, red.specular[1], 0.005f);
    EXPECT_NEAR(0.5f, red.shininess, 0.01f);
    EXPECT_NEAR(0.75f, red.shinStrength, 0.01f);
    EXPECT_NEAR(0.25f, red.transparency, 0.01f);
    EXPECT_TRUE(red.twoSided);
    EXPECT_EQ("box010.png", red.textureMap);
    EXPECT_EQ("refl.jpg", red.reflectionMap);
    EXPECT_EQ("", red.bumpMap);
    s3dsMaterial other;
    // Material names are matched with their case, unlike file names.
    EXPECT_FALSE(reader.GetMaterial("Red", other));
}

TEST(File3ds, NoKeyframerMeansNoFrames) {
    TempDirectory dir;
    Fixture3ds f;
    f.meshes.push_back(SquareMesh("box", 0, 0, "red"));
    // The fixture asks for 100 frames but has no nodes; the reader must still report a length of
    // 0.
    f.frames = 100;
    ASSERT_TRUE(Write3ds(f, dir.File("static.3ds")));
    cFile3ds reader;
    ASSERT_EQ(cFile3ds::OK, reader.Open(dir.File("static.3ds")));
    EXPECT_EQ(0, reader.AnimationLength());
    EXPECT_TRUE(reader.Nodes().empty());
}

TEST(File3ds, FindsFilesWhateverTheirCase) {
    TempDirectory dir;
    Fixture3ds f;
    f.meshes.push_back(SquareMesh("box", 0, 0, "red"));
    // Makes sure the Models directory exists before the model is written into it.
    dir.Write("Models/keep", "");
    ASSERT_TRUE(Write3ds(f, dir.File("Models/Ball.3DS")));
    cFile3ds reader;
    // Directory and file name both differ in case from those on disk, and a backslash separates
    // them. A missing file gives CANNOT_OPEN, which is kept apart from the READ_FAILED of a file
    // that opens but cannot be parsed.
    EXPECT_EQ(cFile3ds::OK, reader.Open(dir.File("models\\ball.3ds")));
    EXPECT_EQ(cFile3ds::CANNOT_OPEN, reader.Open(dir.File("models/none.3ds")));
}

// Damaged files of every kind the reader guards against: each must fail to
// read (never crash or hang), and a later good file must still read.
TEST(File3ds, DamagedFilesFailToRead) {
    TempDirectory dir;
    ASSERT_TRUE(Write3ds(RoundTripFixture(), dir.File("good.3ds")));
    const std::string good = dir.Read("good.3ds");
    auto put16 = [](std::string& b, size_t at, uint16_t v) {
        b[at] = char(v & 0xff);
        b[at + 1] = char(v >> 8);
    };
    auto put32 = [&](std::string& b, size_t at, uint32_t v) {
        put16(b, at, uint16_t(v & 0xffff));
        put16(b, at + 2, uint16_t(v >> 16));
    };
    // Takes its argument by value, as the other damaging helpers do, so that the good bytes stay
    // intact for the next case.
    auto groupIndex = [&](std::string b) {
        size_t g = FindChunk(b, 0x4130);
        size_t name = g + 6;
        while (b[name])
            ++name;
        // The name's terminator is followed by a two-byte face count and then the face numbers,
        // hence the offset of 3. The largest mesh has 5 faces, so 999 matches none.
        put16(b, name + 3, 999); // first face number of the group
        return b;
    };
    auto keyCount = [&](std::string b) {
        // The count lies after the 6-byte chunk header and 10 bytes of track header. A reader that
        // believed it would run far past the chunk, or overflow when multiplying it by the key
        // size.
        put32(b, FindChunk(b, 0xB020) + 6 + 10, 0x7fffffff);
        return b;
    };
    auto faceVertex = [&](std::string b) {
        // Skips the 6-byte header and the 2-byte face count. The largest mesh has 6 points, so 500
        // is out of range.
        put16(b, FindChunk(b, 0x4120) + 8, 500); // first vertex of the first face
        return b;
    };
    auto parentCycle = [&](std::string b) {
        // The first node names itself (id 0) as its parent.
        size_t hdr = FindChunk(b, 0xB010);
        size_t name = hdr + 6;
        while (b[name])
            ++name;
        // After the terminator come two words of flags, 4 bytes, and then the parent's id, hence
        // the offset of 5. Code that followed parents up to a root would never leave this node.
        put16(b, name + 5, 0);
        return b;
    };
    auto oversizedChild = [&](std::string b) {
        // The length field sits 2 bytes into the header, right after the id.
        put32(b, FindChunk(b, 0x3D3D) + 2, uint32_t(b.size()) * 2);
        return b;
    };
    auto notA3ds = [&](std::string b) {
        put16(b, 0, 0x1234);
        return b;
    };
    struct Case {
        const char* what;
        // A std::string and not a char pointer, because the bytes contain zeros.
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 6)},
        {"cut in the mesh data", good.substr(0, good.size() / 3)},
        {"cut in the keyframer", good.substr(0, good.size() - 20)},
        {"material group face out of range", groupIndex(good)},
        {"track key count beyond its chunk", keyCount(good)},
        {"face vertex beyond the vertices", faceVertex(good)},
        {"node is its own parent", parentCycle(good)},
        {"chunk longer than the file", oversizedChild(good)},
        {"another file type", notA3ds(good)},
    };
    for (const Case& c : cases) {
        dir.Write("bad.3ds", c.bytes);
        cFile3ds reader;
        EXPECT_EQ(cFile3ds::READ_FAILED, reader.Open(dir.File("bad.3ds"))) << c.what;
        // A failed Open must not leave the parts it had already parsed: the cut keyframer case,
        // for one, has complete meshes in front of the damage.
        EXPECT_TRUE(reader.MeshNames().empty()) << c.what;
        EXPECT_EQ(0, reader.AnimationLength()) << c.what;
    }
    // Every cut of the file either reads or fails cleanly.
    for (size_t n = 0; n < good.size(); n += 7) {
        dir.Write("cut.3ds", good.substr(0, n));
        cFile3ds reader;
        EXPECT_EQ(cFile3ds::READ_FAILED, reader.Open(dir.File("cut.3ds"))) << n;
    }
    cFile3ds reader;
    EXPECT_EQ(cFile3ds::OK, reader.Open(dir.File("good.3ds")));
}

std::string Float(float f) {
    uint32_t bits;
    // Copies the bit pattern, which a cast to an integer would not do: that would turn 0.25 into
    // 0.
    std::memcpy(&bits, &f, 4);
    return Dword(bits);
}

// Material values written in the other forms 3D Studio files use: float and
// linear colours (the linear one wins), float percentages, values outside
// 0..1 (kept within it), and a material library holding its entries at the
// top.
TEST(File3ds, MaterialValueForms) {
    // The linear colour stands first in one chunk and last in another, so its precedence cannot
    // depend on order. The bytes 0xff, 0, 0 come from a braced list because a literal would end at
    // its first zero. The value -20 is stored as a 16-bit word, and only a signed reading clamps
    // it to 0; an unsigned one would give 65516 and clamp to 1.
    const std::string entry =
        Chunk(0xA000, Name("steel")) +
        Chunk(0xA010, Chunk(0x0012, "\x33\x66\x99") + Chunk(0x0011, "\xff\xff\xff")) +
        Chunk(0xA020, Chunk(0x0010, Float(0.25f) + Float(2.0f) + Float(-1.0f))) +
        Chunk(0xA030, Chunk(0x0011, std::string{char(0xff), 0, 0}) +
                          Chunk(0x0013, Float(0.5f) + Float(0.5f) + Float(0.5f))) +
        Chunk(0xA040, Chunk(0x0031, Float(0.75f))) + Chunk(0xA041, Chunk(0x0030, Word(150))) +
        Chunk(0xA050, Chunk(0x0030, Word(uint16_t(-20)))) + Chunk(0xA084, Chunk(0x0030, Word(40))) +
        Chunk(0xA081, "") +
        Chunk(0xA230, Chunk(0x0030, Word(100)) + Chunk(0xA300, Name("bump.png")));
    TempDirectory dir;
    // The same entry is read from both layouts: nested two levels deep under 0x4D4D, and directly
    // under 0x3DAA.
    for (uint16_t top : {uint16_t(0x4D4D), uint16_t(0x3DAA)}) {
        SCOPED_TRACE(top);
        dir.Write("lib.3ds",
                  top == 0x4D4D ? MaterialFile(entry) : Chunk(top, Chunk(0xAFFF, entry)));
        cFile3ds reader;
        ASSERT_EQ(cFile3ds::OK, reader.Open(dir.File("lib.3ds")));
        s3dsMaterial m;
        ASSERT_TRUE(reader.GetMaterial("steel", m));
        EXPECT_FLOAT_EQ(0x33 / 255.0f, m.ambient[0]);
        EXPECT_FLOAT_EQ(0x99 / 255.0f, m.ambient[2]);
        EXPECT_FLOAT_EQ(0.25f, m.diffuse[0]);
        // The floats were 0.25, 2 and -1; the last two are brought to the nearest end of 0..1.
        EXPECT_FLOAT_EQ(1, m.diffuse[1]);
        EXPECT_FLOAT_EQ(0, m.diffuse[2]);
        EXPECT_FLOAT_EQ(0.5f, m.specular[0]);
        EXPECT_FLOAT_EQ(0.75f, m.shininess);
        // 150 percent is limited to 1, while 40 percent below passes through as 0.4.
        EXPECT_FLOAT_EQ(1, m.shinStrength);
        EXPECT_FLOAT_EQ(0, m.transparency);
        EXPECT_FLOAT_EQ(0.4f, m.selfIllum);
        // The chunk for this flag has an empty body, so its presence alone turns it on.
        EXPECT_TRUE(m.twoSided);
        EXPECT_EQ("bump.png", m.bumpMap);
        EXPECT_EQ("", m.textureMap);
    }
}

// Files made to break readers that trust what they read: each fails with its
// reason instead of reading out of bounds, looping or growing state.
TEST(File3ds, HostileFilesFail) {
    // A face list and no points: every vertex index is out of range.
    const std::string facesNoPoints = Chunk(
        0x4D4D,
        Chunk(0x3D3D,
              Chunk(0x4000, Name("b") + Chunk(0x4100, Chunk(0x4120, Word(1) + Word(0) + Word(1) +
                                                                        Word(2) + Word(7))))));
    // Checks the hand-built nesting: 5 words make 10 bytes, the five enclosing headers add 5 * 6 =
    // 30, and the name "b" with its terminator adds 2.
    ASSERT_EQ(42u, facesNoPoints.size());
    // A valid name goes ahead of most of the broken chunks, so that those cases fail because of
    // the chunk under test and not for want of a name.
    const std::string name = Chunk(0xA000, Name("red"));
    // A chunk length below 6 would keep a reading loop in place or move it by less than a header.
    // A length of 0xfffffffa added to a 32-bit offset steps back by 6, so a check made on the sum
    // alone would accept it. The bits 0x7fc00000 are a float NaN, which passes unnoticed through
    // ordinary range comparisons because they are all false.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"face list without points", facesNoPoints},
        {"zero-length chunk in a material", MaterialFile(name + Word(0xA010) + Dword(0) + Word(0))},
        {"zero-length chunk in a colour",
         MaterialFile(name + Chunk(0xA010, Word(0x0011) + Dword(0) + "abc"))},
        {"length wrapping the offset in a material",
         MaterialFile(name + Word(0xA020) + Dword(0xfffffffa) + Word(0))},
        {"length wrapping the offset in a map",
         MaterialFile(name + Chunk(0xA200, Word(0xA300) + Dword(0xffffffff) + "x"))},
        {"material name past its chunk", MaterialFile(Chunk(0xA000, "red"))},
        {"material name too long", MaterialFile(Chunk(0xA000, Name(std::string(200, 'n'))))},
        {"colour cut short", MaterialFile(name + Chunk(0xA010, Chunk(0x0010, Dword(0))))},
        {"percentage cut short", MaterialFile(name + Chunk(0xA040, Chunk(0x0030, "")))},
        {"point that is not a number",
         Chunk(0x4D4D,
               Chunk(0x3D3D,
                     Chunk(0x4000,
                           Name("b") + Chunk(0x4100, Chunk(0x4110, Word(1) + Dword(0x7fc00000) +
                                                                       Dword(0) + Dword(0))))))},
    };
    TempDirectory dir;
    for (const Case& c : cases) {
        dir.Write("bad.3ds", c.bytes);
        cFile3ds reader;
        EXPECT_EQ(cFile3ds::READ_FAILED, reader.Open(dir.File("bad.3ds"))) << c.what;
        // Holds even where the entry had a complete name before the damage.
        EXPECT_TRUE(reader.MaterialNames().empty()) << c.what;
    }
}

// The bat's model and the game's material library are read through the model
// and material loaders; a hostile file leaves an empty entry, as often as it
// is listed.
TEST(File3ds, HostileFilesThroughTheLoaders) {
    TempDirectory dir;
    // The loaders below are given bare file names, so the temporary directory has to be the
    // current one.
    dir.Enter();
    dir.Write(
        "bat.3ds",
        Chunk(0x4D4D,
              Chunk(0x3D3D,
                    Chunk(0x4000,
                          Name("b") + Chunk(0x4100, Chunk(0x4120, Word(1) + Word(0) + Word(1) +
                                                                      Word(2) + Word(7)))))));
    cModel bat;
    // The file is found but cannot be read, which both loaders report as 3; the model is left with
    // no meshes.
    EXPECT_EQ(3, bat.Load("bat.3ds"));
    EXPECT_EQ(0, bat.meshCount);

    dir.Write("materials.3ds", MaterialFile(Chunk(0xA000, Name(std::string(100, 'm')))));
    // Repeating the load shows that the hundredth failure ends like the first.
    for (int i = 0; i < 100; ++i) {
        cMaterial m;
        ASSERT_EQ(3, m.Load("m", nullptr, "materials.3ds")) << i;
    }
    std::string list = "[materials]\n";
    for (int i = 0; i < 100; ++i)
        list += "materials.3ds box" + std::to_string(i) + "\n";
    dir.Write("game.dat", list + "[end]\n[objects]\nbat.3ds\n[end]\n");
    cResourceManager resources;
    resources.LoadResourceList("game.dat", false);
    // Each of the 100 lines keeps its place in the list although its material could not be read;
    // the entries are there with a count of 0.
    EXPECT_EQ(100u, cResourceManager::Materials.size());
    for (cMaterial* m : cResourceManager::Materials)
        EXPECT_EQ(0, m->count);
    ASSERT_EQ(1u, cResourceManager::Models.size());
    EXPECT_EQ(0, cResourceManager::Models[0]->meshCount);
    // Materials and Models are static and outlive this object, so they are freed here before
    // another test looks at them.
    resources.FreeAll();
}

// Inside a resource-list load each file is read once: a file changed on
// disk during the load is still seen as it was at its first open, and the
// change shows once the load is over.  A failed read fails again from memory.
TEST(File3ds, ReadOnceWhileAListLoads) {
    TempDirectory dir;
    dir.Enter();
    Fixture3ds first, second;
    first.meshes.push_back(SquareMesh("first", 0, 0, "red"));
    second.meshes.push_back(SquareMesh("second", 0, 0, "red"));
    ASSERT_TRUE(Write3ds(first, dir.File("model.3ds")));
    dir.Write("bad.3ds", "junk");
    {
        // Reads are remembered for as long as this object lives; the inner block ends its life
        // before the final checks.
        c3dsReadOnce readOnce;
        cFile3ds reader;
        ASSERT_EQ(cFile3ds::OK, reader.Open("model.3ds"));
        EXPECT_EQ(cFile3ds::READ_FAILED, reader.Open("bad.3ds"));
        ASSERT_TRUE(Write3ds(second, dir.File("model.3ds")));
        // The file on disk is now a good one, yet the Open below must still give the remembered
        // failure.
        Write3ds(first, dir.File("bad.3ds"));
        // The different case has to lead to the same remembered file, or the new contents with
        // mesh "second" would show up.
        ASSERT_EQ(cFile3ds::OK, reader.Open("MODEL.3DS"));
        EXPECT_EQ(std::vector<std::string>{"first"}, reader.MeshNames());
        EXPECT_EQ(cFile3ds::READ_FAILED, reader.Open("bad.3ds"));
    }
    cFile3ds reader;
    ASSERT_EQ(cFile3ds::OK, reader.Open("model.3ds"));
    // The list holds exactly one name, so the new contents replace the remembered ones and are not
    // added to them.
    EXPECT_EQ(std::vector<std::string>{"second"}, reader.MeshNames());
    EXPECT_EQ(cFile3ds::OK, reader.Open("bad.3ds"));
}
