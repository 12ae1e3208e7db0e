/*
 * Checks that cGuiFrame can record a menu's drawing, replay it unchanged, compare it with another
 * frame and report the area it covers. Draw produces a fixed sequence through whichever renderer
 * is installed, so the same code serves both direct drawing and recording. The recording renderer
 * then shows what reached the screen side, and SameCall compares the two lists call by call.
 */
#include "ui/widgets/GuiFrame.h"

#include "tests/unit/ui/GuiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Floats are compared exactly on purpose: a replay hands back stored values, so no rounding is
// allowed for. A field added to DrawCall has to be added here too, or a difference in it would go
// unseen.
bool SameCall(const DrawCall& a, const DrawCall& b) {
    return a.kind == b.kind && a.texture == b.texture && a.tex.u == b.tex.u && a.tex.v == b.tex.v &&
           a.tex.w == b.tex.w && a.tex.h == b.tex.h && a.area.x == b.area.x &&
           a.area.y == b.area.y && a.area.w == b.area.w && a.area.h == b.area.h &&
           a.batch == b.batch && a.rgba[0] == b.rgba[0] && a.rgba[1] == b.rgba[1] &&
           a.rgba[2] == b.rgba[2] && a.rgba[3] == b.rgba[3] && a.text == b.text && a.x == b.x &&
           a.y == b.y && a.sx == b.sx && a.sy == b.sy && a.listBase == b.listBase &&
           a.font == b.font;
}

class GuiFrameTest : public ::testing::Test {
protected:
    void SetUp() override { SetGuiRenderer(&direct); }
    void TearDown() override { SetGuiRenderer(nullptr); }

    // A small menu's drawing; `change` alters one value of it (0: none).
    void Draw(int change) {
        // The renderer is looked up on each run and not taken from the member, because Record puts
        // another one in place while it runs this function.
        cGuiRenderer& r = GuiRenderer();
        r.BeginGui();
        r.BindTexture(change == 1 ? 8u : 7u);
        DrawTexturedQuad({0.0f, 0.5f, change == 2 ? 0.26f : 0.25f, 0.25f}, {0, 0, 1024, 768});
        DrawOpaqueQuad({0.0f, 0.0f, 1.0f, 1.0f}, {10, change == 3 ? 21 : 20, 100, 30});
        DrawFramedQuad({0.5f, 0.5f, 0.25f, 0.25f}, {200, 300, 120, 60}, 4, 0.01f);
        const float tint[4] = {1.0f, 1.0f, 1.0f, change == 4 ? 0.5f : 0.75f};
        r.PushColour(tint);
        DrawColouredQuad({5, 5, 50, 50}, 0.0f, 0.0f, 0.0f, 0.5f);
        r.PopColour();
        r.Glyphs(font, 300, change == 5 ? "NEW GAMF" : "NEW GAME", change == 6 ? 41 : 40, 600, 1.0f,
                 1.0f);
        // Change 7 drops the last drawing call, so the shorter frame matches the full one up to
        // that point and differs in what follows.
        if (change != 7)
            r.Glyphs(font, 300, "QUIT", 40, 500, 1.0f, 1.0f);
        r.EndGui();
    }

    cRecordingRenderer direct;
    // One font serves every run, as records compare fonts by address.
    cTextRender font{"font", 16.0f, 16.0f, 2};
};

TEST_F(GuiFrameTest, ARecordedFrameDrawsTheSameCallsInTheirOrder) {
    Draw(0);
    const std::vector<DrawCall> expected = direct.calls;
    const int batches = direct.batches;
    direct.Clear();
    // Clear empties the list but leaves the counters alone. Without this reset the replayed quads
    // would carry higher batch numbers and fail SameCall.
    direct.batches = 0;

    cGuiFrame frame;
    frame.Record([this] { Draw(0); });
    // Nothing reached the renderer while recording, and it is back in place.
    EXPECT_TRUE(direct.calls.empty());
    EXPECT_EQ(InstalledGuiRenderer(), &direct);

    frame.DrawOn(direct);
    ASSERT_EQ(direct.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(SameCall(direct.calls[i], expected[i])) << "call " << i;
    EXPECT_EQ(direct.batches, batches);
    // One begin comes from the direct drawing and one from the replay; a third would mean that
    // recording had leaked through to the renderer.
    EXPECT_EQ(direct.begins, 2);
    EXPECT_EQ(direct.ends, 2);
}

// The caller needs the list base at once, so this request cannot wait for a replay. It is passed
// to the renderer installed before recording, whose fixed answer is 1000.
TEST_F(GuiFrameTest, GlyphListsAreMadeAtOnceByTheRendererInUse) {
    cGuiFrame frame;
    unsigned base = 0;
    frame.Record([&base] { base = GuiRenderer().BuildGlyphLists(16.0f, 16.0f, 2); });
    EXPECT_EQ(base, 1000u);
}

TEST_F(GuiFrameTest, FramesAreTheSameOnlyWhenEveryCallAndValueIs) {
    cGuiFrame shown;
    shown.Record([this] { Draw(0); });
    // The position in this list is the number given to Draw, so both must be kept in step.
    const char* changes[] = {"nothing", "texture name", "texture rectangle", "quad position",
                             "colour",  "text",         "text position",     "a call missing"};
    for (int change = 0; change < 8; ++change) {
        SCOPED_TRACE(changes[change]);
        cGuiFrame next;
        next.Record([this, change] { Draw(change); });
        EXPECT_EQ(next.SameAs(shown), change == 0);
        // The comparison is made both ways so that a missing call is noticed whether it is absent
        // from the left or the right frame.
        EXPECT_EQ(shown.SameAs(next), change == 0);
    }
    cGuiFrame empty;
    EXPECT_FALSE(empty.SameAs(shown));
    EXPECT_TRUE(empty.SameAs(cGuiFrame()));
}

// The bounds are the union of the quads' rectangles. For the two quads x runs from -3 to 15 and y
// from 10 to 45, giving {-3, 10, 18, 35}. A negative size is turned round first: 432 - 32 = 400
// and 300 - 32 = 268. A quad without area adds nothing, and a single text call makes the whole
// result unknown.
TEST_F(GuiFrameTest, BoundsHoldEveryQuadAndAreUnknownUnderText) {
    struct Case {
        const char* what;
        std::vector<rect> quads;
        bool coloured; // one more quad, of a flat colour, at (0, 0, 4, 4)
        bool text;
        bool known;
        rect bounds;
    } cases[] = {
        {"nothing drawn", {}, false, false, true, {0, 0, 0, 0}},
        {"a cursor", {{400, 268, 32, 32}}, false, false, true, {400, 268, 32, 32}},
        {"a mirrored quad", {{432, 300, -32, -32}}, false, false, true, {400, 268, 32, 32}},
        {"a quad of no size", {{10, 10, 0, 5}, {20, 20, 5, 5}}, false, false, true, {20, 20, 5, 5}},
        {"two quads", {{10, 10, 5, 5}, {-3, 40, 5, 5}}, false, false, true, {-3, 10, 18, 35}},
        {"a flat quad too", {{10, 10, 5, 5}}, true, false, true, {0, 0, 15, 15}},
        {"text", {{10, 10, 5, 5}}, false, true, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cGuiFrame frame;
        frame.Record([this, &c] {
            // Binding a texture covers no pixels, so the case without quads still has known, empty
            // bounds.
            GuiRenderer().BindTexture(7);
            for (const rect& q : c.quads)
                DrawTexturedQuad({0.0f, 0.0f, 1.0f, 1.0f}, q);
            if (c.coloured)
                DrawColouredQuad({0, 0, 4, 4}, 1.0f, 1.0f, 1.0f, 1.0f);
            if (c.text)
                GuiRenderer().Glyphs(font, 300, "x", 40, 500, 1.0f, 1.0f);
        });
        // Starting from nines shows that Bounds writes the rectangle in every case, zeros included
        // when it returns false.
        rect bounds{9, 9, 9, 9};
        EXPECT_EQ(frame.Bounds(bounds), c.known);
        EXPECT_EQ(bounds.x, c.bounds.x);
        EXPECT_EQ(bounds.y, c.bounds.y);
        EXPECT_EQ(bounds.w, c.bounds.w);
        EXPECT_EQ(bounds.h, c.bounds.h);
    }
}

} // namespace
