/*
 * Draws the game's effects over a theme background in a real window and checks by counting changed
 * pixels that each one shows around its world point. The fixture works on the global
 * g_Game.engine, so what the test adds is shared with the game code until TearDown frees it. The
 * test loads resources, takes a picture of the bare background, adds the effects and takes a
 * second picture. Project then turns each world point into a pixel and ChangedAround compares the
 * two pictures there. A last run of frames checks that explosions end while the trail and shield
 * go on.
 */
#include "GameWindowFixture.h"
#include "RenderFixtures.h"

#include "game/control/Game.h"
#include "game/control/Theme.h"
#include "platform/Window.h"
#include "render/Background.h"
#include "render/Debris.h"
#include "render/Effect.h"
#include "render/EffectTextures.h"
#include "render/Engine.h"
#include "render/Explosion.h"
#include "render/Fire.h"
#include "render/Model.h"
#include "render/Morph.h"
#include "render/Particle.h"
#include "render/ResourceManager.h"
#include "render/Shield.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

// Where a world point lands in the picture (top row first), through the
// engine's camera.
struct ScreenPoint {
    int x, y;
};

class Effects : public GameWindowTest {
protected:
    void SetUp() override { OpenWindow("Glimbar effects", engine()); }
    void TearDown() override {
        // A window that never opened leaves nothing to free, but CloseWindow still has to run to
        // restore the directory.
        if (window) {
            engine().Free();
            g_Game.timedCalls.Clear();
            g_Game.resources.FreeAll();
        }
        CloseWindow();
    }

    // Effects and debris go to the game's own engine, as the game makes them.
    static cEngine& engine() { return g_Game.engine; }

    std::vector<unsigned char> Draw(int frames, unsigned ms,
                                    const std::function<void(int)>& beforeFrame = {}) {
        // Two runs with the same count and step then start from the same background time, so what
        // differs between their pictures comes from the effects.
        g_Background.t = 0;
        for (int i = 0; i < frames; ++i) {
            if (beforeFrame)
                beforeFrame(i);
            engine().DrawFrame(ms);
            // The picture is read from the back buffer, so the last frame is read without EndFrame
            // having run on it.
            if (i + 1 < frames)
                engine().EndFrame(ms);
        }
        return ReadFrame();
    }

    // Uses the projection and viewport left by the last frame, so a Draw has to come first.
    ScreenPoint Project(const float* p) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        engine().ApplyCamera();
        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glLoadIdentity();
        GLdouble x = 0, y = 0, z = 0;
        gluProject(p[0], p[1], p[2], model, projection, viewport, &x, &y, &z);
        // gluProject counts y from the bottom row and the picture from the top: y 100 becomes 480
        // - 1 - 100 = 379.
        return {static_cast<int>(x), kHeight - 1 - static_cast<int>(y)};
    }

    // Share of pixels within `radius` of the point that differ clearly
    // between the two pictures.
    static double ChangedAround(const std::vector<unsigned char>& a,
                                const std::vector<unsigned char>& b, ScreenPoint at, int radius) {
        int changed = 0, all = 0;
        for (int y = at.y - radius; y <= at.y + radius; ++y) {
            for (int x = at.x - radius; x <= at.x + radius; ++x) {
                // Pixels outside the picture count in neither number, so near an edge the share is
                // that of the visible part.
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
                    continue;
                size_t i = (static_cast<size_t>(y) * kWidth + x) * 3;
                int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) +
                        std::abs(a[i + 2] - b[i + 2]);
                // The three channel differences are summed: 13 in each gives 39 and does not
                // count, 14 in each gives 42 and does.
                changed += d > 40;
                ++all;
            }
        }
        // A square wholly outside the picture gives 0, which is below every threshold used here.
        return all ? static_cast<double>(changed) / all : 0.0;
    }
};

TEST_F(Effects, ExplosionsParticlesShieldsFireAndDebrisShowOverTheBackground) {
    // The lists are opened by bare name, so the working directory moves to where each one lies;
    // CloseWindow puts it back.
    std::filesystem::current_path(data);
    g_Game.resources.LoadResourceList("game.dat", false);
    std::filesystem::current_path(data / "theme0");
    g_Game.resources.LoadResourceList("theme.dat", true);
    g_Game.ReadThemeFile();
    ASSERT_FALSE(g_ThemeBackgrounds.empty());
    engine().background.Load(g_ThemeBackgrounds.begin()->second);
    LoadDebris();
    std::filesystem::current_path(data);
    LoadEffectResources(g_Game.resources);
    ASSERT_GE(g_ExplosionTexture, 0);
    ASSERT_NE(nullptr, g_ShieldModel);
    g_BackgroundDetail = 2;

    engine().cameraPos[1] = 6;
    engine().cameraPos[2] = -95;
    engine().cameraAngles[1] = -30;
    // Taken before any effect exists, with the same ten frames of 33 ms as the second picture.
    std::vector<unsigned char> background = Draw(10, 33);

    // Top row: the three explosion kinds.
    const float explosions[3][3] = {{-20, 14, 0}, {0, 14, 0}, {20, 14, 0}};
    for (int kind = 0; kind < 3; ++kind)
        CreateExplosion(kind, explosions[kind], 10.0f);

    // Middle row: a spark burst, a drunk ball's green trail, a ball in its
    // shield.
    const float sparksAt[3] = {-20, -4, 0};
    CreateExplosion(3, sparksAt, 8.0f);
    // The pointer is kept: the frame callback moves the trail and the end of the test asks whether
    // it has finished.
    cParticle* trail = new cParticle;
    trail->Create(300);
    trail->life = 900;
    const float one[3] = {1, 1, 1};
    trail->SetScale(one);
    trail->spread = 4.0f;
    trail->startColor[1] = 0.5f;
    trail->colorChange[1] = 1.0f;
    trail->colorChange[2] = 1.0f;
    trail->sizeGrowth = 1.0f;
    const float trailAt[3] = {0, -4, 0};
    trail->SetPosition(trailAt);
    engine().AddEffect(trail);

    const float ballAt[3] = {20, -4, 0};
    cModel* ball = new cModel;
    ball->CloneFrom(g_Game.resources.FindModel("ball.3ds"));
    std::copy_n(ballAt, 3, ball->position);
    ball->rotate = true;
    engine().AddModel(ball);
    cShield* shield = new cShield(false);
    shield->Start();
    const float two[3] = {2, 2, 2};
    shield->SetScale(two);
    shield->SetPosition(ballAt);
    engine().AddEffect(shield);
    ball->attachedEffect = shield;

    // Bottom row: a teleport beam between two points and a missile's flame.
    const float beamAt[3] = {-6, -22, 0};
    // The beam is the same class as the ball's shield with the flag set, stretched to ten times
    // its thickness (28 to 2.8).
    cShield* beam = new cShield(true);
    beam->Start();
    const float beamSize[3] = {28, 2.8f, 2.8f};
    beam->SetScale(beamSize);
    beam->SetPosition(beamAt);
    engine().AddEffect(beam);
    const float fireAt[3] = {20, -20, 0};
    cFire* fire = new cFire;
    fire->Start();
    const float fireSize[3] = {1.5f, 4.0f, 1.5f};
    fire->SetScale(fireSize);
    fire->SetPosition(fireAt);
    const float fireAngles[3] = {30, 0, 0};
    fire->SetAngles(fireAngles);
    engine().AddEffect(fire);

    // Debris of four bricks breaking along the top, with brick materials.
    const float debrisAt[4][3] = {{-27, 24, 0}, {-9, 24, 0}, {9, 24, 0}, {27, 24, 0}};
    const float angles[3] = {0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // Stays -1 if the lookup does not set it, which the assertion below catches.
        int material = -1;
        // Gives box010, box030, box050 and box070.
        std::string name = "box0" + std::to_string(2 * i + 1) + "0";
        g_Game.resources.FindMaterial(name, &material);
        ASSERT_GE(material, 0) << name;
        SpawnDebris(debrisAt[i], DebrisMorphs[i], material, angles);
    }
    ASSERT_EQ(4u, engine().morphs.size());

    // A third of a second: explosions mid-way, debris flying apart before
    // it fades.
    // The trail's ball runs to the right through the middle.
    std::vector<unsigned char> shot = Draw(10, 33, [&](int frame) {
        // Runs from x = -9 at frame 0 to x = 9 at frame 9, passing trailAt (x = 0) between frames
        // 4 and 5.
        const float ballOnTheRun[3] = {-9.0f + 2.0f * frame, -4.0f, 0.0f};
        trail->SetPosition(ballOnTheRun);
    });
    std::filesystem::path file =
        std::filesystem::path(GLIMBAR_GAME_DIR).parent_path() / "effects.png";
    // Saved before the checks, so that the picture named in a failure message is there to look at.
    SavePng(file, shot);

    // Radius 12 makes a square of 25 by 25 = 625 pixels, of which at least 313 must have changed.
    for (const auto& at : explosions)
        EXPECT_GT(ChangedAround(background, shot, Project(at), 12), 0.5) << file;
    EXPECT_GT(ChangedAround(background, shot, Project(sparksAt), 12), 0.2) << file;
    EXPECT_GT(ChangedAround(background, shot, Project(trailAt), 12), 0.2) << file;
    EXPECT_GT(ChangedAround(background, shot, Project(ballAt), 10), 0.5) << file;
    const float beamDrawnAt[3] = {beamAt[0], beamAt[1] + 2.0f, beamAt[2]}; // billboards float
    EXPECT_GT(ChangedAround(background, shot, Project(beamDrawnAt), 6), 0.5) << file;
    EXPECT_GT(ChangedAround(background, shot, Project(fireAt), 6), 0.3) << file;
    // The pieces have scattered, so the square is wide and the share small: 81 by 81 = 6561
    // pixels, of which 66 are enough.
    for (const auto& at : debrisAt)
        EXPECT_GT(ChangedAround(background, shot, Project(at), 40), 0.01) << file;

    // The explosions play once: after their animation they are finished and
    // drawn no more; the rest goes on.
    Draw(12, 33);
    // The explosions have now had 22 frames of 33 ms, 726 ms in all. One already gone from the
    // list counts as ended, just like one that is still there but finished.
    int explosionsLeft = 0;
    for (cEffect* e : engine().effects)
        explosionsLeft += dynamic_cast<cExplosion*>(e) != nullptr && !e->IsFinished();
    EXPECT_EQ(0, explosionsLeft);
    EXPECT_FALSE(trail->IsFinished());
    EXPECT_FALSE(shield->IsFinished());
}

} // namespace
