#include "FrameCapture.h"
#include "GameWindowFixture.h"
#include "render/Engine.h"

#include <GL/gl.h>

#include <utility>

namespace {

class EngineWindow : public GameWindowTest {
protected:
    void SetUp() override { OpenWindow("Glimbar engine", engine); }
    void TearDown() override {
        engine.Free();
        CloseWindow();
    }
    cEngine engine;
};

} // namespace

// The first frame after the window grows fills the new size: drawn at the
// old one it would show in a corner of the window.
TEST_F(EngineWindow, TheFirstFrameAfterAResizeCoversTheWholeWindow) {
    engine.windowedWidth = 800;
    engine.windowedHeight = 600;
    engine.SetFullscreen(false);
    ASSERT_EQ(engine.viewportWidth, 800);
    ASSERT_EQ(engine.viewportHeight, 600);

    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::vector<unsigned char> frame = ::ReadFrame(800, 600);
    for (const auto& [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {700, 550}}) {
        const unsigned char* p = &frame[(static_cast<size_t>(y) * 800 + x) * 3];
        EXPECT_EQ(p[0] + p[1] + p[2], 3 * 255) << x << "," << y;
    }
}
