#include "GameWindowFixture.h"
#include "RenderFixtures.h"

#include "game/control/Game.h"
#include "game/control/Theme.h"
#include "platform/Window.h"
#include "render/Background.h"
#include "render/Engine.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ResourceManager.h"
#include "render/Texture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

namespace {

// Share of pixels whose colour differs by more than a little.
double DifferentShare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    // Both images must be RGB data of the same size and not empty. A pixel counts when its three
    // channel differences add up to more than 24, so small shading noise is ignored.
    size_t different = 0;
    for (size_t i = 0; i < a.size(); i += 3) {
        int d =
            std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
        different += d > 24;
    }
    return static_cast<double>(different) / (a.size() / 3);
}

// Colours in coarse steps of 32 per channel.
size_t CoarseColours(const std::vector<unsigned char>& rgb) {
    std::set<int> colours;
    for (size_t i = 0; i < rgb.size(); i += 3)
        colours.insert((rgb[i] >> 5) << 6 | (rgb[i + 1] >> 5) << 3 | (rgb[i + 2] >> 5));
    return colours.size();
}

class Scene : public GameWindowTest {
protected:
    void SetUp() override { OpenWindow("Glimbar scene", engine); }
    void TearDown() override {
        // The window may be missing if SetUp did not get that far. Otherwise textures and models
        // are freed before CloseWindow, while the OpenGL context still exists.
        if (window) {
            engine.Free();
            resources.FreeAll();
        }
        CloseWindow();
    }

    // An instance of a table model, placed and queued like a game object's.
    cModel* Place(const char* model, float x, float y, float z, const char* material = nullptr,
                  float angleZ = 0) {
        cModel* resource = resources.FindModel(model);
        // An EXPECT with an early return, because the fatal ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_NE(nullptr, resource) << model;
        if (!resource)
            return nullptr;
        cModel* instance = new cModel();
        instance->CloneFrom(resource);
        instance->position[0] = x;
        instance->position[1] = y;
        instance->position[2] = z;
        instance->angleZ = angleZ;
        instance->rotate = true;
        int index = -1;
        // FindMaterial runs before the mesh count is tested, so index is set even for a model
        // without meshes and the check below reports only unknown materials.
        if (material && resources.FindMaterial(material, &index) && instance->meshCount > 0) {
            cMesh& mesh = instance->meshes[0];
            for (int g = 0; g < mesh.groupCount; ++g)
                mesh.groups[g].material = index;
            const cMaterialRecord& r = cResourceManager::Materials[index]->records[0];
            // The flag copied from the resource describes its old materials, so it is worked out
            // again from the new material's first record.
            mesh.textured = r.textureMap != -1 || r.reflectionMap != -1;
        }
        EXPECT_TRUE(!material || index >= 0) << material;
        // The instance is handed to the engine's queue, and nothing in this test deletes it.
        engine.AddModel(instance);
        return instance;
    }

    // Theme 0's resources and first background, as a level of it starts,
    // and the game's camera.
    void LoadTheme() {
        std::filesystem::current_path(data);
        resources.LoadResourceList("game.dat", false);
        std::filesystem::current_path(data / "theme0");
        resources.LoadResourceList("theme.dat", true);
        g_Game.ReadThemeFile();
        ASSERT_FALSE(g_ThemeBackgrounds.empty()) << "theme0 names no background";
        engine.background.Load(g_ThemeBackgrounds.begin()->second);
        std::filesystem::current_path(data);
        ASSERT_NE(nullptr, g_Background.texture);
        EXPECT_GT(g_Background.texture->frames, 0);
        g_BackgroundDetail = 2; // as the settings loader sets it

        engine.cameraPos[1] = 6;
        engine.cameraPos[2] = -95;
        engine.cameraAngles[1] = -30;
    }

    // The walls, three rows of bricks of every shape, the bat, a ball and
    // two prizes.
    void PlaceLevel() {
        Place("wall.3ds", 0, 0, 2);
        Place("wallef.3ds", 0, 0, 2);
        const char* shapes[] = {"box.3ds",   "cylinder.3ds", "pyramid.3ds", "half_cylinder.3ds",
                                "frame.3ds", "box.3ds",      "cylinder.3ds"};
        char material[16];
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 7; ++column) {
                std::snprintf(material, sizeof material, "box0%i0", (row * 7 + column) % 10);
                Place(row == 1 ? shapes[column] : "box.3ds", -24.0f + 8 * column, 18.0f - 6 * row,
                      0, material);
            }
        }
        Place("racket.3ds", 0, -39.5f, 0);
        Place("ball.3ds", 4, -30, 0, "ball000");
        Place("clasprize.3ds", -12, -18, 0, "pmagnet");
        Place("clasprize.3ds", 14, -12, 0, "ptriple");
    }

    // Both pictures are taken at the same background phase, so that they
    // differ only by what was placed in between.
    std::vector<unsigned char> Draw(int frames) {
        g_Background.t = 0;
        for (int i = 0; i < frames; ++i) {
            engine.DrawFrame(16);
            // The last frame is read back before EndFrame is called on it, so 30 frames mean 30
            // draws but 29 ends.
            if (i + 1 < frames)
                engine.EndFrame(16);
        }
        return ReadFrame();
    }

    // Loads each background of the three themes in turn, from its theme's
    // folder, and hands its "theme/file" name to check.
    void ForEachThemeBackground(const std::function<void(const std::string&)>& check) {
        for (const char* theme : {"theme0", "theme1", "theme2"}) {
            std::filesystem::current_path(data / theme);
            for (int i = 0; i < 4; ++i) {
                const std::string file = "back" + std::to_string(i) + ".ini";
                if (!std::filesystem::exists(file))
                    continue;
                engine.background.Load(file);
                check(std::string(theme) + "/" + file);
            }
        }
        std::filesystem::current_path(data);
    }

    // Background phases spread over its cycle.
    static constexpr float kPhases[] = {0.0f, 1234.5f, 7000.0f, 15999.0f};

    cEngine engine;
    cResourceManager resources;
};

TEST_F(Scene, ModelsWithMaterialsAndTexturesOverTheThemeBackground) {
    LoadTheme();
    std::vector<unsigned char> backgroundOnly = Draw(30);
    EXPECT_GT(CoarseColours(backgroundOnly), 8u) << "the planes should show their picture";

    PlaceLevel();
    std::vector<unsigned char> scene = Draw(30);
    std::filesystem::path shot =
        std::filesystem::path(GLIMBAR_GAME_DIR).parent_path() / "scene.png";
    SavePng(shot, scene);
    std::filesystem::path background =
        std::filesystem::path(GLIMBAR_GAME_DIR).parent_path() / "scene-background.png";
    SavePng(background, backgroundOnly);

    // The models cover a good part of the frame and bring colours of their own.
    EXPECT_GT(DifferentShare(backgroundOnly, scene), 0.08) << shot;
    EXPECT_GT(CoarseColours(scene), 3 * CoarseColours(backgroundOnly)) << shot;
}

// Pixels the pixel shader ran for while draw() drew; -1 without the
// driver's pipeline statistics.
long long FragmentsOf(const std::function<void()>& draw) {
    using GenQueries = void (*)(GLsizei, GLuint*);
    using Query = void (*)(GLenum, GLuint);
    using EndQuery = void (*)(GLenum);
    using Result = void (*)(GLuint, GLenum, GLuint64*);
    constexpr GLenum kFragmentInvocations = 0x82F4; // GL_FRAGMENT_SHADER_INVOCATIONS_ARB
    if (!HasExtension("GL_ARB_pipeline_statistics_query"))
        return -1;
    auto gen = reinterpret_cast<GenQueries>(GLGetProcAddress("glGenQueries"));
    auto begin = reinterpret_cast<Query>(GLGetProcAddress("glBeginQuery"));
    auto end = reinterpret_cast<EndQuery>(GLGetProcAddress("glEndQuery"));
    auto result = reinterpret_cast<Result>(GLGetProcAddress("glGetQueryObjectui64v"));
    auto remove = reinterpret_cast<GenQueries>(GLGetProcAddress("glDeleteQueries"));
    GLuint query = 0;
    gen(1, &query);
    begin(kFragmentInvocations, query);
    draw();
    end(kFragmentInvocations);
    GLuint64 count = 0;
    result(query, GL_QUERY_RESULT, &count);
    remove(1, &query);
    return static_cast<long long>(count);
}

TEST_F(Scene, TheTwoPlanesInOnePassLookAsDrawnOneByOneForAHalfOfTheFragments) {
    if (!g_HasMultitextureAdd)
        GTEST_SKIP() << "the driver cannot add a second texture unit";
    ForEachThemeBackground([&](const std::string& background) {
        g_BackgroundDetail = 2;
        for (float t : kPhases) {
            SCOPED_TRACE(background + " at " + std::to_string(t));
            std::vector<unsigned char> frames[2];
            long long fragments[2];
            for (int combined = 0; combined < 2; ++combined) {
                engine.background.combinePlanes = combined == 1;
                g_Background.t = t;
                fragments[combined] = FragmentsOf([&] { engine.DrawFrame(0); });
                frames[combined] = ReadFrame();
                engine.EndFrame(0);
            }
            int worst = 0;
            size_t beyondOne = 0;
            double sum = 0;
            for (size_t k = 0; k < frames[0].size(); ++k) {
                const int d = std::abs(frames[0][k] - frames[1][k]);
                worst = std::max(worst, d);
                beyondOne += d > 1;
                sum += d;
            }
            // Each pass rounds what it adds, and the sum of two rounded
            // values and the rounded sum differ by one; the filter's
            // weights, found from coordinates made another way, add a
            // level at a few pixels.
            EXPECT_LE(worst, 2);
            EXPECT_LT(beyondOne, frames[0].size() / 100);
            EXPECT_LT(sum / frames[0].size(), 0.4);
            if (fragments[0] >= 0) {
                const long long pixels = static_cast<long long>(kWidth) * kHeight;
                EXPECT_GT(fragments[0], pixels * 3 / 2);
                EXPECT_LT(fragments[1], pixels * 11 / 10);
            }
        }
    });
}

// Planes seen at about their picture's size are drawn with the plain filter
// (at the 640 x 480 of the test, the themes' own planes shrink their picture
// too much for it, so they are drawn larger here as well): the very pixels of
// the picture's own mipmapped filter, which it has again after the frame.
// With three planes, the third stays small and keeps the mipmapped filter
// while the first two take the plain one.
TEST_F(Scene, PlanesDrawnWithThePlainFilterLookAsWithTheirMipmappedOne) {
    ForEachThemeBackground([&](const std::string& background) {
        for (float scale : {1.0f, 1.7f}) {
            for (BackgroundPlane& plane : g_Background.planes)
                for (float* size : {&plane.scaleX, &plane.scaleY, &plane.scaleCX, &plane.scaleCY})
                    *size *= scale;
            for (int detail : {2, 3}) {
                g_BackgroundDetail = detail;
                for (float t : kPhases) {
                    SCOPED_TRACE(background + " x" + std::to_string(scale) + ", " +
                                 std::to_string(detail) + " planes at " + std::to_string(t));
                    std::vector<unsigned char> frames[2];
                    for (int plain = 0; plain < 2; ++plain) {
                        engine.background.plainFilterWhereExact = plain == 1;
                        g_Background.t = t;
                        engine.DrawFrame(0);
                        frames[plain] = ReadFrame();
                        engine.EndFrame(0);
                        GLint filter = 0;
                        glBindTexture(GL_TEXTURE_2D, g_Background.texture->names[0]);
                        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
                        EXPECT_EQ(GL_LINEAR_MIPMAP_NEAREST, filter);
                    }
                    EXPECT_TRUE(frames[0] == frames[1]);
                }
            }
        }
    });
    engine.background.plainFilterWhereExact = true;
    g_BackgroundDetail = 2;
}

// The game's level pictures wait for their first bind (the menu holds none
// of them): a field drawn so shows the very pixels of one whose pictures
// were uploaded at once, with every material's texture, the bat's and the
// prizes', mipmapped and minified at their filters.
TEST_F(Scene, AFieldWhosePicturesWaitedForTheirFirstBindLooksTheSame) {
    std::vector<unsigned char> frames[2];
    for (int deferred = 0; deferred < 2; ++deferred) {
        SCOPED_TRACE(deferred ? "deferred" : "at once");
        engine.Unload();
        resources.FreeAll();
        resources.deferUploads = deferred == 1;
        LoadTheme();
        const unsigned uploads = TextureUploadCount();
        PlaceLevel();
        frames[deferred] = Draw(3);
        if (deferred)
            EXPECT_GT(TextureUploadCount(), uploads) << "the pictures went up while drawn";
        else
            EXPECT_EQ(TextureUploadCount(), uploads);
    }
    EXPECT_TRUE(frames[0] == frames[1]);
    // The field is there to compare: bricks, bat and ball cover part of it.
    engine.Unload();
    EXPECT_GT(DifferentShare(Draw(3), frames[0]), 0.05);
    resources.deferUploads = false;
}

// The planes drawn after the opaque models, behind them: the very picture.
// (The driver's count of fragments is taken before the depth test, so it
// cannot show the plane pixels left unshaded under the walls and bricks.)
TEST_F(Scene, PlanesDrawnBehindTheOpaqueModelsLookAsDrawnBeforeThem) {
    LoadTheme();
    PlaceLevel();
    // No model of a level blends with what lies behind it: the planes do go
    // behind them.
    for (const cModel* model : engine.opaqueModels)
        EXPECT_FALSE(model->Blends()) << model->name;
    for (float t : {0.0f, 2500.0f, 9000.5f}) {
        SCOPED_TRACE(t);
        std::vector<unsigned char> frames[2];
        for (int behind = 0; behind < 2; ++behind) {
            engine.planesBehindModels = behind == 1;
            g_Background.t = t;
            engine.DrawFrame(0);
            frames[behind] = ReadFrame();
            engine.EndFrame(0);
        }
        ASSERT_EQ(frames[0].size(), frames[1].size());
        size_t different = 0;
        for (size_t k = 0; k < frames[0].size(); ++k)
            different += frames[0][k] != frames[1][k];
        EXPECT_EQ(different, 0u);
    }
    engine.planesBehindModels = true;
}

} // namespace
