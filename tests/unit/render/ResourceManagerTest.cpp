/*
 * Loads resource list files from a temporary folder and checks which models, materials, morphs and
 * textures end up in the manager's tables, and in which slots. The fixture writes the pictures and
 * 3D Studio files that the lists name, and a recording driver takes the texture calls, so no
 * OpenGL context is needed. The tables are static and outlive a test's manager object, so each
 * test has to leave them empty.
 */
#include "RenderFixtures.h"
#include "support/TempDirectory.h"

#include "render/Material.h"
#include "render/Model.h"
#include "render/Morph.h"
#include "render/ResourceManager.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

namespace {

class ResourceList : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Enter();
        PngShape png;
        // PngShape defaults to 2 x 2 pixels of 8-bit grey, so four bytes are the whole picture.
        png.rows = {1, 2, 3, 4};
        dir.Write("lib/red.png", EncodePng(png));
        dir.Write("theme/sky.png", EncodePng(png));
        LibraryMaterial red, blue;
        red.name = "red box";
        red.diffuse[0] = 1;
        red.textureMap = "red.png";
        blue.name = "blue";
        blue.diffuse[2] = 1;
        // No mesh name is given, so this file is purely a material library.
        ASSERT_TRUE(Write3ds(dir.File("lib/mats.3ds"), {red, blue}));
        ASSERT_TRUE(Write3ds(dir.File("lib/tri.3ds"), {red}, "tri"));
        // Shares its file name with lib/tri.3ds, so that looking up "tri.3ds" has more than one
        // candidate.
        ASSERT_TRUE(Write3ds(dir.File("tri.3ds"), {red}, "tri"));
        LibraryMaterial sky, sea;
        sky.name = "sky";
        sky.textureMap = "sky.png";
        sea.name = "sea";
        ASSERT_TRUE(Write3ds(dir.File("theme/theme.3ds"), {sky, sea}));
        ASSERT_TRUE(Write3ds(dir.File("theme/wall.3ds"), {sky}, "wall"));
    }
    void TearDown() override { resources.FreeAll(); }

    // Lists the names in slot order, placeholders included, so a comparison checks positions as
    // well as content.
    static std::vector<std::string> MaterialNames() {
        std::vector<std::string> names;
        for (cMaterial* m : cResourceManager::Materials)
            names.push_back(m->name);
        return names;
    }

    // Members are destroyed in reverse order: the manager goes while the recording driver is still
    // installed, and the folder goes last.
    TempDirectory dir;
    RecordingTextureDriver gl;
    cResourceManager resources;
};

// One list with many oddities: an entry before any section, CRLF line ends, a backslash path, a
// material name with a space, unknown options, and a section that continues after [end]. The stray
// entry and the one right after [end] must add nothing, while the later [textures] and [morph]
// sections still count.
TEST_F(ResourceList, SectionsCommentsEndMarkersAndOptions) {
    dir.Write("game.dat", "; the game's resources\r\n"
                          "stray.3ds\r\n"
                          "[materials]\r\n"
                          "lib/mats.3ds red box\r\n"
                          "lib\\mats.3ds blue\r\n"
                          "\r\n"
                          "[objects]\r\n"
                          "lib/tri.3ds transp\r\n"
                          "tri.3ds\r\n"
                          "tri.3ds transparent\r\n"
                          "[end]\r\n"
                          "after_end.3ds\r\n"
                          "[fonts]\r\n"
                          "font0.png\r\n"
                          "[textures]\r\n"
                          "a.png\r\n"
                          "a.png\r\n"
                          "dir/b.png\r\n"
                          "dir/b.png\r\n"
                          "c.png alpha_test\r\n"
                          "d.png other\r\n"
                          "[morph]\r\n"
                          "missing.bmb\r\n");
    resources.LoadResourceList("game.dat", false);

    EXPECT_EQ((std::vector<std::string>{"red box", "blue"}), MaterialNames());
    ASSERT_EQ(3u, cResourceManager::Models.size());
    // Only the exact word "transp" sets the flag; "transparent" on the third entry does not.
    EXPECT_TRUE(cResourceManager::Models[0]->transparent);
    EXPECT_FALSE(cResourceManager::Models[1]->transparent);
    EXPECT_FALSE(cResourceManager::Models[2]->transparent);
    // Starts at a value that neither lookup returns, so the checks prove that FindModel writes the
    // index on success and on failure.
    int index = -2;
    // All three models answer to "tri.3ds", and the first slot wins. The lookup is case-sensitive,
    // as the next one shows.
    EXPECT_EQ(cResourceManager::Models[0], resources.FindModel("tri.3ds", &index));
    EXPECT_EQ(0, index);
    EXPECT_EQ(nullptr, resources.FindModel("TRI.3ds", &index));
    EXPECT_EQ(-1, index);

    // Folders are cut off and alpha_test entries go to their own list. The repeated a.png is kept
    // once, but the repeated dir/b.png twice. An unknown option stays part of the name, as in
    // "d.png other".
    EXPECT_EQ((std::vector<std::string>{"a.png", "b.png", "b.png", "d.png other"}),
              resources.compressed);
    EXPECT_EQ((std::vector<std::string>{"c.png"}), resources.alphaTest);

    // The morph entry failed to load but keeps its slot, nameless.
    ASSERT_EQ(1u, cResourceManager::Morphs.size());
    EXPECT_EQ(nullptr, resources.FindMorph("missing.bmb"));

    // The material's texture was loaded from the entry's folder and the list's
    // end set every texture animating at 30 ms; library names are dropped.
    cMaterial* red = resources.FindMaterial("red box");
    ASSERT_NE(nullptr, red);
    ASSERT_EQ(1, red->count);
    int texture = red->records[0].textureMap;
    ASSERT_GE(texture, 0);
    EXPECT_EQ("red.png", cResourceManager::Textures[texture]->fileName);
    // The library is read for two materials and both model files name red.png too, yet the picture
    // is uploaded just once.
    EXPECT_EQ(1, gl.Uploads());
    for (cTexture* t : cResourceManager::Textures) {
        EXPECT_EQ(30, t->frameTime);
        EXPECT_TRUE(t->advanceOnce);
        EXPECT_FALSE(t->running);
    }
    for (cMaterial* m : cResourceManager::Materials)
        EXPECT_EQ(nullptr, m->names);
}

// Loads a global list, then a theme's list twice, then a smaller one and a missing one. Global
// entries must survive each step, while scoped ones are replaced without moving any slot.
TEST_F(ResourceList, AScopedListReplacesTheLastOneThroughPlaceholders) {
    dir.Write("game.dat", "[materials]\nlib/mats.3ds blue\n[end]\n");
    dir.Write("theme/theme.dat", "[materials]\ntheme.3ds sky\ntheme.3ds sea\n"
                                 "[objects]\nwall.3ds\n[end]\n");
    dir.Write("theme/small.dat", "[materials]\ntheme.3ds sea\n[end]\n");
    resources.LoadResourceList("game.dat", false);
    // Kept to show later that the global material is the same object, not one reloaded under the
    // same name.
    cMaterial* global = cResourceManager::Materials[0];

    dir.Enter();
    // The theme's list names its files relative to its own folder, so that has to be the current
    // one.
    std::filesystem::current_path(dir.Path() / "theme");
    resources.LoadResourceList("theme.dat", true);
    EXPECT_EQ((std::vector<std::string>{"blue", "sky", "sea"}), MaterialNames());
    size_t texturesAfterFirst = cResourceManager::Textures.size();

    resources.LoadResourceList("theme.dat", true);
    // Materials and models go back into their old slots, so the order and the number of models
    // match the first load. Textures behave differently, as checked below.
    EXPECT_EQ((std::vector<std::string>{"blue", "sky", "sea"}), MaterialNames());
    EXPECT_EQ(global, cResourceManager::Materials[0]);
    ASSERT_EQ(1u, cResourceManager::Models.size());
    EXPECT_EQ("wall.3ds", cResourceManager::Models[0]->name);
    EXPECT_NE(nullptr, resources.FindModel("wall.3ds"));
    // The theme's texture was dropped to a placeholder and loaded again at
    // the end of the table, so the indexes held by others stay valid.
    ASSERT_EQ(texturesAfterFirst + 1, cResourceManager::Textures.size());
    // With n textures after the first load, slot n - 1 now holds the placeholder and slot n the
    // reloaded sky picture, which is the index the new sky material must carry.
    EXPECT_EQ("$empty$", cResourceManager::Textures[texturesAfterFirst - 1]->fileName);
    EXPECT_EQ(0, cResourceManager::Textures[texturesAfterFirst - 1]->frames);
    int sky = resources.FindMaterial("sky")->records[0].textureMap;
    EXPECT_EQ(static_cast<int>(texturesAfterFirst), sky);

    // A smaller theme fills the first slots and leaves placeholders behind.
    resources.LoadResourceList("small.dat", true);
    // The sea material takes slot 1, where sky was, and slot 2 is left over. It stays marked as
    // scoped and has no records.
    EXPECT_EQ((std::vector<std::string>{"blue", "sea", "$empty$"}), MaterialNames());
    EXPECT_TRUE(cResourceManager::Materials[2]->scope);
    EXPECT_EQ(0, cResourceManager::Materials[2]->count);
    // The small list has no [objects] section, so the wall's slot is emptied but not removed, and
    // its old name is no longer found.
    EXPECT_EQ("$empty$", cResourceManager::Models[0]->name);
    EXPECT_EQ(nullptr, resources.FindModel("wall.3ds"));

    // A list that cannot be opened drops nothing.
    resources.LoadResourceList("missing.dat", true);
    // Same names as before the call: the old scoped entries are dropped only once the new list has
    // opened.
    EXPECT_EQ((std::vector<std::string>{"blue", "sea", "$empty$"}), MaterialNames());
}

TEST_F(ResourceList, FreeAllEmptiesEveryTable) {
    // The missing morph is listed on purpose: a failed entry still takes a slot, so FreeAll has
    // something to remove from that table too.
    dir.Write("game.dat", "[materials]\nlib/mats.3ds red box\n[objects]\ntri.3ds\n"
                          "[morph]\nmissing.bmb\n");
    resources.LoadResourceList("game.dat", false);
    // Shows that the material brought in a texture, without which the last check would prove
    // nothing.
    EXPECT_FALSE(cResourceManager::Textures.empty());
    // TearDown calls FreeAll again, so it must also cope with tables that are already empty.
    resources.FreeAll();
    EXPECT_TRUE(cResourceManager::Models.empty());
    EXPECT_TRUE(cResourceManager::Morphs.empty());
    EXPECT_TRUE(cResourceManager::Materials.empty());
    EXPECT_TRUE(cResourceManager::Textures.empty());
}

} // namespace
