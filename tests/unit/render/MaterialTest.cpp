/*
 * Writes small 3ds libraries and pictures into a temporary directory and checks which colours,
 * names, texture indices and return codes cMaterial::Load makes of them; MakeMaterialRecord is
 * also tested alone, without files. The fixture gives each load test the same files, a recording
 * texture driver that counts uploads, and a resource manager that is emptied afterwards. The
 * global g_HasMultitexture decides whether a reflection map may join a texture map, so it is reset
 * before each of these tests.
 */
#include "RenderFixtures.h"
#include "support/TempDirectory.h"

#include "render/Engine.h"
#include "render/File3ds.h"
#include "render/Material.h"
#include "render/ResourceManager.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class MaterialLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // A test that opened a real window before may have left the
        // extension flag set.
        g_HasMultitexture = false;
        // Libraries and textures are named without a folder, so the temporary directory has to be
        // the current one.
        dir.Enter();
        PngShape png;
        png.rows = {1, 2, 3, 4};
        dir.Write("gold.png", EncodePng(png));
        dir.Write("chrome.png", EncodePng(png));
        // Has both maps and so competes for texture units; mirror below has only the reflection
        // map.
        LibraryMaterial gold;
        gold.name = "gold";
        gold.diffuse[0] = 0.8f, gold.diffuse[1] = 0.6f, gold.diffuse[2] = 0.1f;
        gold.specular[0] = gold.specular[1] = gold.specular[2] = 1.0f;
        gold.shinStrength = 0.5f;
        gold.transparency = 0.25f;
        gold.twoSided = true;
        gold.textureMap = "gold.png";
        gold.reflectionMap = "chrome.png";
        LibraryMaterial mirror;
        mirror.name = "mirror";
        mirror.reflectionMap = "chrome.png";
        ASSERT_TRUE(Write3ds(dir.File("lib.3ds"), {gold, mirror}));
        // A readable 3ds file with a mesh but no material at all.
        ASSERT_TRUE(Write3ds(dir.File("meshonly.3ds"), {}, "box"));
        dir.Write("garbage.3ds", std::string(300, '\x4d'));
    }
    // Runs before the members are destroyed, so the textures are freed while the driver still
    // exists.
    void TearDown() override { resources.FreeAll(); }

    TempDirectory dir;
    RecordingTextureDriver gl;
    cResourceManager resources;
};

// Taking the array by reference keeps its length in the type, so a three-float colour does not
// compile here.
void ExpectColour(const float (&c)[4], float r, float g, float b, float a) {
    EXPECT_NEAR(r, c[0], 0.01f);
    EXPECT_NEAR(g, c[1], 0.01f);
    EXPECT_NEAR(b, c[2], 0.01f);
    EXPECT_NEAR(a, c[3], 0.01f);
}

TEST(MaterialRecord, LibraryValuesMapToTheGlMaterial) {
    s3dsMaterial gold;
    const float ambient[3] = {0.2f, 0.1f, 0.0f}, diffuse[3] = {0.8f, 0.6f, 0.1f};
    for (int i = 0; i < 3; ++i) {
        gold.ambient[i] = ambient[i];
        gold.diffuse[i] = diffuse[i];
        gold.specular[i] = 1.0f;
    }
    gold.shinStrength = 0.5f;
    gold.shininess = 0.25f;
    gold.transparency = 0.25f;
    gold.selfIllum = 0.5f;
    gold.twoSided = true;
    cMaterialRecord r = MakeMaterialRecord(gold);
    // Alpha is 1 - 0.25 = 0.75 and is repeated in all four colours. Specular is scaled by the
    // shine strength, 1.0 x 0.5, while emission is equal in its three channels and does not follow
    // the diffuse colour.
    ExpectColour(r.ambient, 0.2f, 0.1f, 0.0f, 0.75f);
    ExpectColour(r.diffuse, 0.8f, 0.6f, 0.1f, 0.75f);
    ExpectColour(r.specular, 0.5f, 0.5f, 0.5f, 0.75f);
    ExpectColour(r.emission, 0.25f, 0.25f, 0.25f, 0.75f);
    EXPECT_FLOAT_EQ(0.25f, r.shininess);
    EXPECT_FLOAT_EQ(0.75f, r.alpha);
    EXPECT_TRUE(r.twoSided);
    // The record is made from values alone, with no resource manager at hand, so both maps start
    // as -1, meaning none.
    EXPECT_EQ(-1, r.textureMap);
    EXPECT_EQ(-1, r.reflectionMap);
}

TEST_F(MaterialLoad, ALibraryMaterialKeepsItsNamesAndLoadsItsTexture) {
    cMaterial m;
    ASSERT_EQ(0, m.Load("gold", &resources, "lib.3ds"));
    EXPECT_EQ("gold", m.name);
    ASSERT_EQ(1, m.count);
    const cMaterialRecord& r = m.records[0];
    ExpectColour(r.diffuse, 0.8f, 0.6f, 0.1f, 0.75f);
    ExpectColour(r.specular, 0.5f, 0.5f, 0.5f, 0.75f);
    EXPECT_TRUE(r.twoSided);
    ASSERT_NE(nullptr, m.names);
    EXPECT_STREQ("gold", m.names[0].name);
    EXPECT_STREQ("gold.png", m.names[0].textureMap);
    EXPECT_STREQ("chrome.png", m.names[0].reflectionMap);
    ASSERT_GE(r.textureMap, 0);
    EXPECT_EQ("gold.png", cResourceManager::Textures[r.textureMap]->fileName);
    // Only gold.png is uploaded; chrome.png is kept by name but never becomes a texture here.
    EXPECT_EQ(1, gl.Uploads());
    // Without a second texture unit the reflection map beside a texture map
    // is left out.
    EXPECT_EQ(-1, r.reflectionMap);
}

TEST_F(MaterialLoad, ReflectionMapsNeedASecondUnitOnlyBesideATextureMap) {
    struct Case {
        const char* material;
        bool multitexture;
        bool hasTexture, hasReflection;
    } cases[] = {
        {"gold", false, true, false},
        {"gold", true, true, true},
        {"mirror", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.material) + (c.multitexture ? " with" : " without"));
        // Has to be set before Load, which settles the maps of the record.
        g_HasMultitexture = c.multitexture;
        cMaterial m;
        ASSERT_EQ(0, m.Load(c.material, &resources, "lib.3ds"));
        EXPECT_EQ(c.hasTexture, m.records[0].textureMap >= 0);
        EXPECT_EQ(c.hasReflection, m.records[0].reflectionMap >= 0);
    }
}

TEST_F(MaterialLoad, MissingMaterialGivesABlackUntexturedRecord) {
    cMaterial m;
    // A library that can be read counts as success even without the wanted material. The entry
    // keeps the name asked for, and only the empty name in names[0] tells that nothing was found.
    ASSERT_EQ(0, m.Load("silver", &resources, "lib.3ds"));
    EXPECT_EQ("silver", m.name);
    ASSERT_EQ(1, m.count);
    ExpectColour(m.records[0].diffuse, 0, 0, 0, 0);
    EXPECT_EQ(-1, m.records[0].textureMap);
    EXPECT_EQ(-1, m.records[0].reflectionMap);
    EXPECT_FALSE(m.records[0].twoSided);
    EXPECT_STREQ("", m.names[0].name);
}

TEST_F(MaterialLoad, UnreadableLibrariesLeaveANamelessEntry) {
    struct Case {
        const char* library;
        int code;
    } cases[] = {{"missing.3ds", 1}, {"garbage.3ds", 3}, {"meshonly.3ds", 4}};
    // Unlike a missing material, these failures leave no record and no name, and each cause has
    // its own code: no file, no valid 3ds data, no materials.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        cMaterial m;
        EXPECT_EQ(c.code, m.Load("gold", &resources, c.library));
        EXPECT_EQ(0, m.count);
        EXPECT_EQ(nullptr, m.records);
        EXPECT_TRUE(m.name.empty());
    }
}

TEST_F(MaterialLoad, LongLibraryNamesAreCutToTheirField) {
    LibraryMaterial longNames;
    longNames.name = "a_material_name_of_thirty_chars";
    longNames.textureMap = "a_texture_file_name_too_long.png";
    ASSERT_TRUE(Write3ds(dir.File("long.3ds"), {longNames}));
    cMaterial m;
    ASSERT_EQ(0, m.Load(longNames.name, &resources, "long.3ds"));
    // Both names are longer than 24 characters and are cut there. A material that was not found
    // would have an empty name, so this also shows that the full name was matched.
    EXPECT_EQ(24u, std::strlen(m.names[0].name));
    EXPECT_EQ(24u, std::strlen(m.names[0].textureMap));
}

} // namespace
