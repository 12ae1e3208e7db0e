// A level played by the game object on a real window: the bat follows the
// mouse, a click serves, and the picture shows the ball and the bricks.
#include "unit/control/GameWindowRules.h"

#include "render/Effect.h"
#include "render/EffectTextures.h"
#include "render/Model.h"
#include "unit/render/FrameCapture.h"

#include <GL/gl.h>

namespace {

using rules_test::GameWindowRules;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Screen position of a world point on the play field's plane (z 0), from the
// engine's camera: found by projecting with the matrices in force.
bool Project(const float* p, int& sx, int& sy) {
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double v[4] = {p[0], p[1], p[2], 1.0}, eye[4] = {0, 0, 0, 0}, clip[4] = {0, 0, 0, 0};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            eye[r] += model[c * 4 + r] * v[c];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            clip[r] += projection[c * 4 + r] * eye[c];
    if (clip[3] <= 0)
        return false;
    sx = static_cast<int>(viewport[0] + (clip[0] / clip[3] + 1) / 2 * viewport[2]);
    sy = kHeight - 1 - static_cast<int>(viewport[1] + (clip[1] / clip[3] + 1) / 2 * viewport[3]);
    return true;
}

// Brightest channel sum in a small square around a screen point.
int Brightness(const std::vector<unsigned char>& rgb, int x, int y) {
    int best = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= kWidth || py >= kHeight)
                continue;
            const unsigned char* c = &rgb[(py * kWidth + px) * 3];
            best = std::max(best, c[0] + c[1] + c[2]);
        }
    return best;
}

// The game's own engine and simulator, but no end of frame: the picture is
// read from the back buffer, and the engine's purge clock is left alone.
class cDrawOnly : public cTickEngine {
public:
    void DrawFrame(unsigned ms) override { g_Game.engine.DrawFrame(ms); }
    void Set2DMode(int mode) override { g_Game.engine.Set2DMode(mode); }
    void EndFrame(unsigned) override {}
};

class PlayedLevelScreenshot : public GameWindowRules {
protected:
    void Frames(int count, double& clock) {
        for (int i = 0; i < count; ++i) {
            clock += 0.02;
            At(clock);
            RunTick(g_Game, engine, simulator);
        }
    }

    cDrawOnly engine;
    cGameSimulator simulator{g_Game.simulator};
};

TEST_F(PlayedLevelScreenshot, BatFollowsTheMouseAndTheServedBallFlies) {
    std::string level = "L=0\nTh=0\nBack=back0\nbr{\n";
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 7; ++col)
            level += "2," + std::to_string(1 + row) + "," + std::to_string(14 + 12 * col) + "," +
                     std::to_string(85 - 8 * row) + ",0,-1,-1," + std::to_string(col) + "\n";
    level += "}br\n";
    WriteLevels(level);
    double clock = 1.0;
    At(clock);
    g_Game.StartGame(0);
    ASSERT_EQ(GS_PLAYING, g_Game.state);
    cRacket* bat = g_Game.bats[0];
    ASSERT_NE(nullptr, bat);
    Frames(5, clock);

    // The mouse moves the bat: one move message from the client centre.
    WindowRect client;
    ASSERT_TRUE(WindowGetClientRect(testWindow.window, &client));
    const int cx = client.right / 2, cy = client.bottom / 2;
    g_Game.OnMouseMove(0, cx + 60, cy);
    const float expectedX = 60 * 0.2f * g_Game.sensitivity[0] * 0.0075f;
    EXPECT_FLOAT_EQ(expectedX, bat->body->position[0]);
    g_Game.OnMouseMove(0, cx, cy); // the echo of the re-centring
    EXPECT_FLOAT_EQ(expectedX, bat->body->position[0]);

    // A click serves and ends the start wait.
    ASSERT_EQ(1u, bat->heldBalls.size());
    g_Game.OnLButtonDown(cx, cy);
    g_Game.OnLButtonUp(cx, cy);
    EXPECT_EQ(GP_PLAY, g_Game.phase);
    EXPECT_TRUE(bat->heldBalls.empty());
    ASSERT_EQ(1u, BallList.size());
    cBall* ball = BallList.front();
    const float startY = ball->body->position[1];
    Frames(25, clock);
    ASSERT_FALSE(ball->dead);
    EXPECT_GT(ball->body->position[1], startY + 2.0f);

    g_Game.engine.DrawFrame(16);
    const std::vector<unsigned char> frame = ReadFrame(kWidth, kHeight);
    SaveFramePng(std::string(GLIMBAR_GAME_DIR) + "/../played-level.png", kWidth, kHeight, frame);

    // The ball, a brick and the bat are where the simulation put them.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    g_Game.engine.ApplyCamera();
    int sx = 0, sy = 0;
    ASSERT_TRUE(Project(ball->body->position, sx, sy));
    EXPECT_GT(Brightness(frame, sx, sy), 200) << "ball at " << sx << "," << sy;
    const cBrick* brick = ObjectsOfKind<cBrick>(OK_BRICK).front();
    ASSERT_TRUE(Project(brick->body->position, sx, sy));
    EXPECT_GT(Brightness(frame, sx, sy), 150) << "brick at " << sx << "," << sy;
    ASSERT_TRUE(Project(bat->body->position, sx, sy));
    EXPECT_GT(Brightness(frame, sx, sy), 150) << "bat at " << sx << "," << sy;
}

} // namespace

// The weapons as a player sees them: the drumfire ring, a fired and a
// mounted rocket-launcher missile, the burning flame thrower and a cannon
// shot in the air, all drawn where the simulation put them.
TEST_F(PlayedLevelScreenshot, WeaponsFlyAndBurnWhereTheSimulationPutsThem) {
    // The particle textures of the trails and the flame, as the game loads
    // them at start-up (from its data directory); forgotten at the end.
    const std::filesystem::path start = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(GLIMBAR_GAME_DIR) / "data");
    LoadEffectResources(g_Game.resources);
    std::filesystem::current_path(start);
    struct Forget {
        ~Forget() {
            g_ExplosionTexture = g_ParticleTexture = g_FlameTexture = g_FireTexture =
                g_LightningTexture = -1;
            g_ShieldModel = nullptr;
        }
    } forget;
    WriteLevels("L=0\nTh=0\nBack=back0\nbr{\n2,1,20,90,0,-1,-1,0\n2,1,80,90,0,-1,-1,0\n}br\n");
    double clock = 1.0;
    At(clock);
    g_Game.StartGame(0);
    ASSERT_EQ(GS_PLAYING, g_Game.state);
    Frames(5, clock);
    cUser* player = &g_Game.players[0];
    for (int kind : {6, 16, 18, 11})
        g_Game.ApplyPrize(kind, player);
    cRacket* bat = g_Game.bats[0];
    ASSERT_NE(nullptr, bat->flameThrower);
    g_Game.BatFirePress(1);
    Frames(15, clock);
    g_Game.BatFireRelease(1);
    g_Game.engine.DrawFrame(16);
    const std::vector<unsigned char> frame = ReadFrame(kWidth, kHeight);
    SaveFramePng(std::string(GLIMBAR_GAME_DIR) + "/../played-weapons.png", kWidth, kHeight, frame);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    g_Game.engine.ApplyCamera();
    int seen = 0, drawn = 0;
    for (cGameObject* object : g_Game.objects) {
        if (object->dead || object->body == nullptr ||
            (object->kind != OK_S300 && object->kind != OK_SHOT))
            continue;
        int sx = 0, sy = 0;
        if (!Project(object->body->position, sx, sy) || sx < 0 || sy < 0 || sx >= kWidth ||
            sy >= kHeight)
            continue;
        ++drawn;
        seen += Brightness(frame, sx, sy) > 150;
    }
    // Eight ring missiles and the fired one may have left the field; the
    // mounted one, the shot and most of the rest are on screen.
    EXPECT_GE(drawn, 3);
    EXPECT_EQ(drawn, seen);
    int sx = 0, sy = 0;
    const float flame[3] = {bat->body->position[0], bat->body->position[1] + 4.0f, 0.0f};
    ASSERT_TRUE(Project(flame, sx, sy));
    EXPECT_GT(Brightness(frame, sx, sy), 300) << "no flame above the bat at " << sx << "," << sy;
}
