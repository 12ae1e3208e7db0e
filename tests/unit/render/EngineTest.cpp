/*
 * Checks engine behaviour that can be tested without opening a window: the search for a name in an
 * extension string, the making and estimating of gamma ramps, the handling of display size and 2D
 * mode, and the timed clearing of draw lists. The gamma tests pass ramps from MakeGammaRamp to
 * EstimateGamma, so both have to agree on one power curve. The engine tests set public fields
 * directly, make a few calls and read the fields back. The purge clock outlives a single cEngine,
 * so the purge test first brings it to a known value.
 */
#include "render/Engine.h"

#include "render/Effect.h"
#include "render/Model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(HasExtensionTest, MatchesWholeTokensOnly) {
    struct Case {
        // May be null, which has to give the same answer as an empty list: not found.
        const char* extensions;
        const char* name;
        bool found;
    } cases[] = {
        {"GL_ARB_multitexture GL_EXT_texture_edge_clamp", "GL_ARB_multitexture", true},
        {"GL_ARB_multitexture GL_EXT_texture_edge_clamp", "GL_EXT_texture_edge_clamp", true},
        {"GL_A GL_ARB_multitexture GL_B", "GL_ARB_multitexture", true},
        // Only a longer name that begins with the name.
        {"GL_ARB_multitexture_extra GL_B", "GL_ARB_multitexture", false},
        // Only a longer name that ends with the name.
        {"XGL_ARB_multitexture", "GL_ARB_multitexture", false},
        // A longer name first, the name itself later.
        {"GL_ARB_multitexture_extra GL_ARB_multitexture", "GL_ARB_multitexture", true},
        {"GL_ARB_texture_compression_bptc GL_ARB_texture_compression ",
         "GL_ARB_texture_compression", true},
        {"", "GL_ARB_multitexture", false},
        {nullptr, "GL_ARB_multitexture", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasExtensionIn(c.extensions, c.name), c.found)
            << (c.extensions ? c.extensions : "(no string)") << " / " << c.name;
}

TEST(GammaTest, IdentityRampIs256TimesTheIndex) {
    GammaRamp ramp;
    MakeGammaRamp(1.0f, ramp);
    for (int i = 0; i < 256; ++i) {
        // Entry i is 65536 * (i / 256) at exponent 1, so the last one is 65280 and not 65535.
        EXPECT_EQ(ramp.red[i], 256 * i) << i;
        EXPECT_EQ(ramp.green[i], 256 * i) << i;
        EXPECT_EQ(ramp.blue[i], 256 * i) << i;
    }
}

TEST(GammaTest, RampStartsAtZeroAndStaysBelowTheTop) {
    for (float g : {0.25f, 0.5f, 1.12f, 2.2f, 4.0f}) {
        GammaRamp ramp;
        MakeGammaRamp(g, ramp);
        EXPECT_EQ(ramp.red[0], 0) << g;
        // The curve behind this bound is 65536 * (i / 256)^g. With g = 1 the last entry may reach
        // 65280, and the added 1 leaves room for rounding.
        EXPECT_LT(ramp.red[255], 65536.0 * std::pow(255.0 / 256.0, g) + 1.0) << g;
        for (int i = 1; i < 256; ++i)
            EXPECT_GE(ramp.red[i], ramp.red[i - 1]) << g << " at " << i;
    }
}

TEST(GammaTest, EstimateGivesBackTheExponentOfARamp) {
    for (float g : {0.5f, 1.0f, 1.12f, 2.2f, 3.0f}) {
        GammaRamp ramp;
        MakeGammaRamp(g, ramp);
        EXPECT_NEAR(EstimateGamma(ramp), g, 0.02f) << g;
    }
}

TEST(GammaTest, EstimateOfAMissingOrEmptyRampIsOne) {
    GammaRamp zeroed;
    EXPECT_EQ(EstimateGamma(zeroed), 1.0f);

    // A channel without any entry has no exponent: the others decide.
    GammaRamp partly;
    MakeGammaRamp(2.0f, partly);
    // Blue now holds no usable entry. Counting it as a channel of its own would pull the estimate
    // away from the 2.0 that red and green still carry.
    for (auto& v : partly.blue)
        v = 0;
    float g = EstimateGamma(partly);
    EXPECT_FALSE(std::isnan(g));
    EXPECT_NEAR(g, 2.0f, 0.02f);

    // Only the top entry set: still a number.
    GammaRamp single;
    single.red[255] = 65535;
    EXPECT_FALSE(std::isnan(EstimateGamma(single)));
}

TEST(EngineTest, ChangeResolutionToTheCurrentSizeChangesNothing) {
    cEngine engine;
    engine.screenWidth = 800;
    engine.screenHeight = 600;
    engine.screenDepth = 16;
    // Only width and height decide whether there is anything to do: depth 32 differs from the
    // current 16, yet the call succeeds and leaves 16 in place.
    EXPECT_TRUE(engine.ChangeResolution(800, 600, 32));
    EXPECT_EQ(engine.screenDepth, 16);
}

TEST(EngineTest, ChangeResolutionToAnUnlistedModeKeepsThePreviousMode) {
    // The test binary's mode list is empty.
    cEngine engine;
    engine.screenWidth = 800;
    engine.screenHeight = 600;
    engine.screenDepth = 16;
    EXPECT_FALSE(engine.ChangeResolution(1024, 768, 32));
    EXPECT_EQ(engine.screenWidth, 800);
    EXPECT_EQ(engine.screenHeight, 600);
    EXPECT_EQ(engine.screenDepth, 16);
}

TEST(EngineTest, TwoDModeNestsExactlyOneLevel) {
    cEngine engine;
    struct Step {
        // The steps run on one engine, so each starts from the mode the last one left. A second 0
        // must not take the counter below 0, a second 1 must not raise it to 2, and 7 must not
        // enter 2D mode.
        int call;
        int modeAfter;
    } steps[] = {{1, 1}, {0, 0}, {0, 0}, {7, 0}, {1, 1}, {1, 1}};
    for (const Step& step : steps) {
        engine.Set2DMode(step.call);
        EXPECT_EQ(engine.mode3D, step.modeAfter) << "after Set2DMode(" << step.call << ")";
    }
}

class cCountedEffect : public cEffect {
public:
    // Holds a reference to the caller's counter, which therefore has to live until the effect is
    // deleted.
    explicit cCountedEffect(int& deleted) : m_Deleted(deleted) {}
    ~cCountedEffect() override { ++m_Deleted; }
    void Render(unsigned) override {}

private:
    int& m_Deleted;
};

TEST(EngineTest, DrawListsArePurgedOnceMoreThanTenSecondsOfFramesHavePassed) {
    cEngine engine;
    // The purge clock is engine-wide and other frames ran before: a purge of
    // the empty lists starts it from zero.
    engine.EndFrame(10001);
    int deleted = 0;
    auto* finished = new cCountedEffect(deleted);
    finished->finished = true;
    engine.AddEffect(finished);
    engine.AddEffect(new cCountedEffect(deleted));
    auto* dead = new cModel;
    dead->dead = true;
    engine.AddModel(dead);
    auto* glowing = new cModel;
    glowing->transparent = true;
    engine.AddModel(glowing);
    ASSERT_EQ(engine.opaqueModels.size(), 1u);
    ASSERT_EQ(engine.additiveModels.size(), 1u);

    // The frames add up to 6000 + 4000 = 10000 ms, which is not yet past the limit; the single
    // millisecond below makes 10001 and sets off the purge.
    engine.EndFrame(6000);
    engine.EndFrame(4000); // exactly 10 s: not yet
    EXPECT_EQ(engine.effects.size(), 2u);
    EXPECT_EQ(engine.opaqueModels.size(), 1u);
    engine.EndFrame(1);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(engine.effects.size(), 1u);
    EXPECT_TRUE(engine.opaqueModels.empty());
    EXPECT_EQ(engine.additiveModels.size(), 1u);

    // The clock starts again after a purge.
    engine.effects.front()->finished = true;
    engine.EndFrame(9999);
    EXPECT_EQ(deleted, 1);
    // With 9999 ms on the clock the finished effect is still listed, so it is Unload that deletes
    // it and brings the count to 2.
    engine.Unload();
    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(engine.additiveModels.empty());
}

} // namespace
