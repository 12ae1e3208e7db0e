/*
 * Loads the generated data directory through cResourceManager and checks that the shared tables it
 * fills hold usable entries without duplicates. LoadAll reads the game list first, then the theme
 * list from inside theme0, and sets up the effect resources last, once the tables are full. The
 * tests then walk the static Models, Materials, Morphs and Textures tables and the effect globals
 * that index into them. Without a generated directory the tests are skipped.
 */
#include "RenderFixtures.h"

#include "render/Effect.h"
#include "render/EffectTextures.h"
#include "render/ImageFile.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/Morph.h"
#include "render/ResourceManager.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The generated default data set, loaded the way start-up loads it.
class DefaultData : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::filesystem::path(GLIMBAR_GAME_DIR) / "data";
        // A skip leaves previous empty, which tells TearDown that there is no directory change to
        // undo.
        if (!std::filesystem::exists(data / "game.dat"))
            GTEST_SKIP() << "no generated game directory in this build";
        previous = std::filesystem::current_path();
        std::filesystem::current_path(data);
    }
    void TearDown() override {
        // The tables are static and outlive the fixture, so they are emptied here for the next
        // test.
        resources.FreeAll();
        if (!previous.empty())
            std::filesystem::current_path(previous);
    }
    // Each list is read with its own directory current, and the directory goes back to data before
    // the effect resources load.
    void LoadAll() {
        resources.LoadResourceList("game.dat", false);
        std::filesystem::current_path(data / "theme0");
        resources.LoadResourceList("theme.dat", true);
        std::filesystem::current_path(data);
        LoadEffectResources(resources);
    }

    std::filesystem::path data, previous;
    RecordingTextureDriver gl;
    cResourceManager resources;
};

TEST_F(DefaultData, EveryListedResourceLoadsOnce) {
    LoadAll();
    ASSERT_FALSE(cResourceManager::Models.empty());
    for (size_t i = 0; i < cResourceManager::Models.size(); ++i) {
        const cModel* model = cResourceManager::Models[i];
        SCOPED_TRACE("model " + std::to_string(i) + " " + model->name);
        EXPECT_FALSE(model->name.empty());
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(model->name, cResourceManager::Models[j]->name) << "listed twice";
        EXPECT_GT(model->meshCount, 0);
        // Materials come before objects in each list, so every group finds one.
        for (int m = 0; m < model->meshCount; ++m)
            for (int g = 0; g < model->meshes[m].groupCount; ++g)
                EXPECT_GE(model->meshes[m].groups[g].material, 0) << "mesh " << m;
    }
    ASSERT_FALSE(cResourceManager::Materials.empty());
    for (size_t i = 0; i < cResourceManager::Materials.size(); ++i) {
        const cMaterial* material = cResourceManager::Materials[i];
        SCOPED_TRACE("material " + std::to_string(i) + " " + material->name);
        // An ASSERT, because records[0] is read right after it.
        ASSERT_EQ(1, material->count);
        // A material the library lacks would come out black and transparent.
        EXPECT_GT(material->records[0].alpha, 0.0f);
    }
    for (cMorph* morph : cResourceManager::Morphs)
        EXPECT_NE('\0', morph->name[0]);
    for (size_t i = 0; i < cResourceManager::Textures.size(); ++i) {
        const cTexture* t = cResourceManager::Textures[i];
        SCOPED_TRACE(t->fileName);
        EXPECT_GT(t->frames, 0);
        EXPECT_GE(t->components, 3); // every frame's picture was read
        // File names are compared without regard to case, so two spellings of one file count as a
        // duplicate too.
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(EqualsIgnoringCase(t->fileName, cResourceManager::Textures[j]->fileName));
    }
    for (const char* name : {"com_00.bmb", "com_01.bmb", "com_02.bmb", "com_03.bmb"})
        EXPECT_NE(nullptr, resources.FindMorph(name)) << name;
}

TEST_F(DefaultData, EffectTexturesAndTheShieldModelAreFound) {
    LoadAll();
    // The explosion textures lie next to each other in the table, so a kind is simply an offset
    // from g_ExplosionTexture. Each needs more than one frame to be an animation.
    for (int kind = 0; kind < EXPLOSION_TEXTURE_COUNT; ++kind) {
        ASSERT_GE(g_ExplosionTexture, 0);
        const cTexture* t = cResourceManager::Textures[g_ExplosionTexture + kind];
        EXPECT_GT(t->frames, 1) << t->fileName;
        EXPECT_EQ(33, t->frameTime);
    }
    // Single pictures suffice here, but each index must be set and its picture read, with at least
    // three colour components.
    for (int index : {g_ParticleTexture, g_FlameTexture, g_FireTexture, g_LightningTexture}) {
        ASSERT_GE(index, 0);
        EXPECT_GT(cResourceManager::Textures[index]->frames, 0);
        EXPECT_GE(cResourceManager::Textures[index]->components, 3);
    }
    EXPECT_EQ(10000, cResourceManager::Textures[g_ParticleTexture]->frameTime);
    EXPECT_NE(nullptr, g_ShieldModel);
}

} // namespace
