/*
 * Checks how a background is worked out for a moment in time and how its settings and picture are
 * loaded. The first tests call plain functions that turn settings and a phase in degrees into
 * colours, plane positions and texture filters, so they need no files. The others write small ini
 * files and pictures, load them through cBackground, and read the result from the global
 * g_Background and from a driver that records texture calls. Loaded pictures outlive the file that
 * named them in the shared g_BackgroundPictures, so the order of loads within a test decides what
 * is uploaded, reused or deleted.
 */
#include "RenderFixtures.h"
#include "support/TempDirectory.h"

#include "app/Log.h"
#include "render/Background.h"
#include "render/BackgroundPictures.h"
#include "render/Engine.h"
#include "render/Texture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The expected values pin how each channel swings in float mode. At 45 red and green gain half
// their swing, 0.5 * 0.5 = 0.25, and blue gains 0.7071 of it; at 90 only green moves, at 0 only
// blue. Alpha stays at 0.75 throughout. Random gives white with alpha 0, and a mode that is not
// known gives all zeros.
TEST(Background, ColourModes) {
    struct Case {
        const char* what;
        unsigned char mode;
        float t;
        float rgba[4];
    } cases[] = {
        {"direct", BM_DIRECT, 45, {0.5f, 0.25f, 0.125f, 0.75f}},
        {"random", BM_RANDOM, 45, {1, 1, 1, 0}},
        {"float at 45",
         BM_FLOAT,
         45,
         {0.75f, 0.25f + 0.5f * 0.5f, 0.125f + 0.5f * 0.70710678f, 0.75f}},
        {"float at 90", BM_FLOAT, 90, {0.5f, 0.75f, 0.125f, 0.75f}},
        {"float at 0", BM_FLOAT, 0, {0.5f, 0.25f, 0.625f, 0.75f}},
        {"unknown mode", 7, 45, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackgroundColor color;
        color.mode = c.mode;
        color.r = 0.5f, color.g = 0.25f, color.b = 0.125f, color.a = 0.75f;
        // The swing of each channel, which direct mode must leave out of its result.
        color.cr = color.cg = color.cb = 0.5f;
        color.ca = 0.9f; // never used
        float rgba[4];
        BackgroundColorAt(color, c.t, rgba);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c.rgba[i], rgba[i], 1e-5f) << i;
    }
}

TEST(Background, FloatingPlaneCirclesTheCentreOncePerNinetySeconds) {
    BackgroundPlane plane;
    plane.posMode = BM_FLOAT;
    plane.posX = plane.posY = 100;
    plane.posZ = -5;
    // The phase grows by 4 per second: 360 after 90 s.
    struct Case {
        // The time here is already the phase in degrees, not seconds. The points fit x = 100 cos t
        // and y = 100 sin t, so at 90 the plane is at (0, 100), while z keeps its set value.
        float t, x, y;
    } cases[] = {{0, 100, 0}, {90, 0, 100}, {180, -100, 0}, {270, 0, -100}, {360, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        PlaneFrame f = BackgroundPlaneAt(plane, c.t);
        // Sine and cosine of whole quarter turns are not exactly 0 in floating point, hence a
        // tolerance and not equality.
        EXPECT_NEAR(c.x, f.x, 1e-3f);
        EXPECT_NEAR(c.y, f.y, 1e-3f);
        EXPECT_FLOAT_EQ(-5, f.z);
    }
}

TEST(Background, PlaneRotationAndScaleModes) {
    BackgroundPlane plane;
    plane.posX = 10, plane.posY = 20, plane.posZ = 30;
    plane.rotSpeed = 2;
    plane.scaleX = 300, plane.scaleY = 200;
    // How far the scale swings about scaleX and scaleY. Direct mode ignores both these and the
    // speeds, so it gives back 300 and 200.
    plane.scaleCX = 50, plane.scaleCY = 20;
    plane.scaleSpeedX = 1, plane.scaleSpeedY = 3;

    PlaneFrame direct = BackgroundPlaneAt(plane, 30);
    EXPECT_FLOAT_EQ(10, direct.x);
    EXPECT_FLOAT_EQ(20, direct.y);
    EXPECT_FLOAT_EQ(2, direct.rate);
    EXPECT_FLOAT_EQ(300, direct.sx);
    EXPECT_FLOAT_EQ(200, direct.sy);

    // Position stays direct here, so only the rate and the scale change. Each scale axis
    // multiplies the phase by its own speed: at 30, speed 1 gives sin 30 = 0.5 and speed 3 gives
    // sin 90 = 1.
    plane.rotMode = plane.scaleMode = BM_FLOAT;
    PlaneFrame floating = BackgroundPlaneAt(plane, 30);
    EXPECT_NEAR(1.0f, floating.rate, 1e-5f); // 2 sin 30
    EXPECT_NEAR(325.0f, floating.sx, 1e-3f); // 300 + 50 sin 30
    EXPECT_NEAR(220.0f, floating.sy, 1e-3f); // 200 + 20 sin 90

    plane.posMode = plane.rotMode = plane.scaleMode = BM_RANDOM;
    PlaneFrame random = BackgroundPlaneAt(plane, 30);
    EXPECT_EQ(0, random.x + random.y + random.z + random.rate + random.sx + random.sy);
}

// A 512 x 512 picture over planes of the themes' sizes: at 800 x 600 a pixel
// spans 1000 / 600 units, so a plane of half size 620 puts 1.38 texels on it.
TEST(Background, PlanesSeenAboutTheirPicturesSizeSkipTheMipmapLevels) {
    // Only the two sizes at the end differ in a way that matters: the turning rate has no part in
    // the result, and a negative size, as in turned, counts by its magnitude.
    const PlaneFrame large = {0, 0, 0, 0.5f, 780, 780}, medium = {0, 0, 0, -0.8f, 620, 620},
                     turned = {0, 0, 0, 1.6f, -620, 620}, small = {0, 0, 0, 0, 420, 420},
                     none = {0, 0, 0, 0, 0, 620};
    // The results follow picture size / plane size * 1000 / view height: 512 / 780 * 1000 / 600 =
    // 1.094. A smaller plane or a lower view packs more texels into a pixel, so 620 at 480 lines
    // gives 1.720.
    EXPECT_NEAR(1.094f, PlaneTexelsPerPixel(large, 512, 512, 800, 600), 1e-3f);
    EXPECT_NEAR(1.376f, PlaneTexelsPerPixel(medium, 512, 512, 800, 600), 1e-3f);
    EXPECT_NEAR(1.376f, PlaneTexelsPerPixel(turned, 512, 512, 800, 600), 1e-3f);
    EXPECT_NEAR(2.032f, PlaneTexelsPerPixel(small, 512, 512, 800, 600), 1e-3f);
    EXPECT_NEAR(1.720f, PlaneTexelsPerPixel(medium, 512, 512, 640, 480), 1e-3f);
    // A picture wider than high: the axis that shrinks it more counts.
    EXPECT_NEAR(2.752f, PlaneTexelsPerPixel(medium, 1024, 512, 800, 600), 1e-3f);
    // A plane without width or a view without width has no usable ratio. Infinity stands for it,
    // which the filter choice below takes as far too many texels to skip the mipmaps.
    EXPECT_TRUE(std::isinf(PlaneTexelsPerPixel(none, 512, 512, 800, 600)));
    EXPECT_TRUE(std::isinf(PlaneTexelsPerPixel(medium, 512, 512, 0, 600)));

    // min and mag are the filters the texture was given, drawn the minifying filter to use for
    // this plane. Where the nearest level is sure to be level 0, the plain filter reads the same
    // texels without choosing a level. The 1.41 row keeps its mipmaps although sqrt 2 is 1.4142,
    // so the switch happens a little early, somewhere between 1.376 and 1.41.
    struct Case {
        int min, mag;
        float texels;
        int drawn;
    } cases[] = {
        // The nearest level is level 0 below sqrt 2 texels a pixel.
        {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, 1.376f, GL_LINEAR},
        {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, 0.5f, GL_LINEAR},
        {GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, 1.2f, GL_NEAREST},
        {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, 1.41f, GL_LINEAR_MIPMAP_NEAREST},
        {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, 2.0f, GL_LINEAR_MIPMAP_NEAREST},
        {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, INFINITY, GL_LINEAR_MIPMAP_NEAREST},
        // Filters between two levels, or whose magnifying filter is of
        // another kind, read other texels: kept.
        {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, 1.2f, GL_LINEAR_MIPMAP_LINEAR},
        {GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST, 1.2f, GL_NEAREST_MIPMAP_LINEAR},
        {GL_LINEAR_MIPMAP_NEAREST, GL_NEAREST, 1.2f, GL_LINEAR_MIPMAP_NEAREST},
        {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR, 1.2f, GL_NEAREST_MIPMAP_NEAREST},
        // Plain filters stay as they are.
        {GL_LINEAR, GL_LINEAR, 3.0f, GL_LINEAR},
        {GL_NEAREST, GL_LINEAR, 1.2f, GL_NEAREST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " " + std::to_string(c.mag) + " at " +
                     std::to_string(c.texels));
        EXPECT_EQ(c.drawn, PlaneMinFilter(c.min, c.mag, c.texels));
    }
}

// Gives each load test its own current directory holding sky.png, a recording driver and default
// settings. The settings and driver flags are globals, so SetUp sets them anew and a test may
// change them without putting them back.
class BackgroundLoad : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Enter();
        PngShape png;
        png.rows = {1, 2, 3, 4};
        dir.Write("sky.png", EncodePng(png));
        g_Background = BackgroundSettings();
        // A driver without edge clamping or compression unless a case says so.
        g_HasEdgeClamp = false;
        g_HasTextureCompression = false;
    }
    void TearDown() override {
        // Must run while the recording driver still exists. It also empties the shared picture
        // store, so no texture name from this test is reused in the next.
        background.Free();
        g_Background = BackgroundSettings();
    }
    TempDirectory dir;
    RecordingTextureDriver gl;
    cBackground background;
};

TEST_F(BackgroundLoad, ReadsColoursPlanesAndItsOwnTexture) {
    // The driver can compress, so the uncompressed upload checked below is owed to compress=false
    // in the file alone.
    g_HasTextureCompression = true;
    // The lines end in \r\n on purpose: a \r left on a value would turn float into a word that is
    // not known.
    dir.Write("night.ini",
              "[background]\r\nmode=float\r\nr=0.5\r\ncr=0.25\r\n"
              "[planecolor]\r\nmode=direct\r\ng=0.5\r\na=1\r\n"
              "[plane1]\r\npos_mode=float\r\npos_x=100\r\nrot_mode=random\r\n"
              "scale_mode=float\r\nscale_x=400\r\nscale_speed_y=2.5\r\n"
              "[texture]\r\nfile=sky.png\r\nquality=10\r\nclamp=1\r\ncompress=false\r\n");
    background.Load("night.ini");
    EXPECT_EQ(BM_FLOAT, g_Background.background.mode);
    EXPECT_FLOAT_EQ(0.5f, g_Background.background.r);
    EXPECT_FLOAT_EQ(0.25f, g_Background.background.cr);
    EXPECT_EQ(BM_DIRECT, g_Background.planeColor.mode);
    EXPECT_FLOAT_EQ(0.5f, g_Background.planeColor.g);
    const BackgroundPlane& plane = g_Background.planes[1];
    EXPECT_EQ(BM_FLOAT, plane.posMode);
    EXPECT_FLOAT_EQ(100, plane.posX);
    EXPECT_EQ(BM_RANDOM, plane.rotMode);
    EXPECT_EQ(BM_FLOAT, plane.scaleMode);
    EXPECT_FLOAT_EQ(400, plane.scaleX);
    EXPECT_FLOAT_EQ(2.5f, plane.scaleSpeedY);
    // The file has no section for this plane, so it keeps its default.
    EXPECT_FLOAT_EQ(0, g_Background.planes[2].scaleX);

    ASSERT_NE(nullptr, g_Background.texture);
    cTexture& t = *g_Background.texture;
    ASSERT_EQ(1, t.frames);
    unsigned name = t.names[0];
    EXPECT_EQ(GL_LINEAR_MIPMAP_LINEAR, gl.Parameter(name, GL_TEXTURE_MIN_FILTER));
    EXPECT_EQ(GL_CLAMP, gl.Parameter(name, GL_TEXTURE_WRAP_S));
    EXPECT_EQ(GL_CLAMP, gl.Parameter(name, GL_TEXTURE_WRAP_T));
    for (const TextureCall& call : gl.Calls()) {
        if (call.kind == TextureCall::Upload) {
            EXPECT_EQ(3, call.a); // not compressed
            EXPECT_EQ(1, call.b); // mipmapped
        }
    }
}

// Loads one file on top of another: Load does not reset the settings first, so what b.ini does not
// set validly remains from a.ini. Mode words are case-sensitive, so Float leaves random in place,
// while r=0.5 from the same section is taken.
TEST_F(BackgroundLoad, UnknownModeWordsAndUnreadableFilesKeepWhatWasThere) {
    dir.Write("a.ini", "[background]\nmode=random\n[plane0]\npos_mode=float\n"
                       "[texture]\nfile=sky.png\n");
    dir.Write("b.ini", "[background]\nmode=Float\nr=0.5\n[plane0]\npos_mode=spin\n"
                       "[texture]\nfile=sky.png\nclamp=2\n");
    background.Load("a.ini");
    background.Load("b.ini");
    EXPECT_EQ(BM_RANDOM, g_Background.background.mode);
    EXPECT_FLOAT_EQ(0.5f, g_Background.background.r);
    EXPECT_EQ(BM_FLOAT, g_Background.planes[0].posMode);
    // Edge clamping is asked for but the driver lacks it: the wrap mode stays.
    ASSERT_NE(nullptr, g_Background.texture);
    // The recorder answers -1 here because no wrap mode was set on this texture.
    EXPECT_EQ(-1, gl.Parameter(g_Background.texture->names[0], GL_TEXTURE_WRAP_S));

    // A file that cannot be opened changes nothing, down to the same texture object.
    cTexture* kept = g_Background.texture;
    background.Load("missing.ini");
    EXPECT_EQ(kept, g_Background.texture);
    EXPECT_FLOAT_EQ(0.5f, g_Background.background.r);

    // The flag is looked at on each load, so the same file now sets the wrap mode it could not set
    // before.
    g_HasEdgeClamp = true;
    background.Load("b.ini");
    EXPECT_EQ(0x812F, gl.Parameter(g_Background.texture->names[0], GL_TEXTURE_WRAP_S));
}

TEST_F(BackgroundLoad, AFileWithoutTextureGivesAFramelessTexture) {
    dir.Write("plain.ini", "[background]\nmode=direct\nb=1\n");
    background.Load("plain.ini");
    // The texture object exists even without a picture; its frame count, not the pointer, tells
    // that there is nothing to draw.
    ASSERT_NE(nullptr, g_Background.texture);
    EXPECT_EQ(0, g_Background.texture->frames);
    EXPECT_EQ(0, gl.Uploads());
}

// A background file naming a picture, with a filter and maybe a clamp.
std::string BackgroundNaming(const std::string& picture, int quality, const char* clamp = "") {
    std::string text = "[background]\nmode=direct\n[texture]\nfile=" + picture +
                       "\nquality=" + std::to_string(quality) + "\n";
    // Without a clamp the key is left out altogether, so the file says nothing about wrapping.
    if (*clamp)
        text += "clamp=" + std::string(clamp) + "\n";
    return text;
}

TEST_F(BackgroundLoad, APictureShownLatelyIsTakenAsItIsNotDecodedAgain) {
    dir.Write("clamped.ini", BackgroundNaming("sky.png", 10, "1"));
    // Another spelling of the same file must count as the same picture, or it would be uploaded
    // twice.
    dir.Write("plain.ini", BackgroundNaming("SKY.png", 3));
    background.Load("clamped.ini");
    ASSERT_EQ(1, gl.Uploads());
    const unsigned name = g_Background.texture->names[0];
    EXPECT_EQ(GL_CLAMP, gl.Parameter(name, GL_TEXTURE_WRAP_S));

    // The same picture through another file: no decoding, the file's own
    // filter, and the wrap mode a new texture has.
    background.Load("plain.ini");
    EXPECT_EQ(1, gl.Uploads());
    ASSERT_EQ(1, g_Background.texture->frames);
    EXPECT_EQ(name, g_Background.texture->names[0]);
    EXPECT_EQ(GL_LINEAR, gl.Parameter(name, GL_TEXTURE_MIN_FILTER));
    // Filter and wrap mode belong to the texture name, which both files share. The GL_CLAMP set
    // for clamped.ini would stay on it unless the second load put the wrap mode back.
    EXPECT_EQ(GL_REPEAT, gl.Parameter(name, GL_TEXTURE_WRAP_S));
    EXPECT_EQ(GL_REPEAT, gl.Parameter(name, GL_TEXTURE_WRAP_T));

    // A picture of the same name in another folder is another picture.
    dir.Write("ice/ice.ini", BackgroundNaming("sky.png", 3));
    // The copy has the same bytes and the same name, so only its folder can tell the two pictures
    // apart.
    std::filesystem::copy_file(dir.File("sky.png"), dir.File("ice/sky.png"));
    std::filesystem::current_path(dir.Path() / "ice");
    background.Load("ice.ini");
    std::filesystem::current_path(dir.Path());
    EXPECT_EQ(2, gl.Uploads());
    EXPECT_NE(name, g_Background.texture->names[0]);
}

TEST_F(BackgroundLoad, TheLatestPicturesAreKeptAndEveryOneWhileHeld) {
    const std::vector<unsigned char> grey(4 * 4 * 3, 128);
    // Two more than are kept, so exactly two must go once nothing holds them.
    const int count = static_cast<int>(cBackgroundPictures::kKept) + 2;
    for (int i = 0; i < count; ++i) {
        dir.Write("p" + std::to_string(i) + ".jpg", EncodeJpeg(4, 4, 3, grey));
        dir.Write("b" + std::to_string(i) + ".ini",
                  BackgroundNaming("p" + std::to_string(i) + ".jpg", 8));
    }
    auto deleted = [&] {
        int n = 0;
        for (const TextureCall& call : gl.Calls())
            n += call.kind == TextureCall::Delete;
        return n;
    };
    {
        // While this object lives no picture is dropped, even beyond kKept; the surplus is deleted
        // when it goes out of scope.
        const cBackgroundPictureHold hold;
        for (int i = 0; i < count; ++i)
            background.Load("b" + std::to_string(i) + ".ini");
        // Showing p0 again makes it the latest, so p1 and p2 become the oldest. If kKept were 4,
        // p0 to p5 would be loaded, and p0, p3, p4 and p5 would stay.
        background.Load("b0.ini");
        EXPECT_EQ(count, gl.Uploads()) << "a held picture was decoded again";
        EXPECT_EQ(0, deleted());
    }
    // The hold is over: the pictures shown last stay (b0 is the latest).
    EXPECT_EQ(cBackgroundPictures::kKept, g_BackgroundPictures.Count());
    EXPECT_EQ(count - static_cast<int>(cBackgroundPictures::kKept), deleted());
    // The last picture of the loop is still kept and needs no upload, whereas p1 was dropped and
    // costs one.
    background.Load(("b" + std::to_string(count - 1) + ".ini"));
    EXPECT_EQ(count, gl.Uploads());
    background.Load("b1.ini");
    EXPECT_EQ(count + 1, gl.Uploads()) << "a dropped picture must be decoded again";

    // Freeing the background also lets go of the kept pictures, not just the one on show.
    background.Free();
    EXPECT_EQ(nullptr, g_Background.texture);
    EXPECT_EQ(0u, g_BackgroundPictures.Count());
}

TEST_F(BackgroundLoad, APictureThatCannotBeReadIsReadAgainAndSaysSoEachTime) {
    dir.Write("gone.ini", BackgroundNaming("gone.png", 3));
    std::vector<std::string> said;
    // The call returns the sink that was set before. It is put back after the loads, so the log
    // does not go on writing to this local list.
    std::vector<std::string>* outer = cLog::CaptureThisThread(&said);
    background.Load("gone.ini");
    background.Load("gone.ini");
    cLog::CaptureThisThread(outer);
    int complaints = 0;
    for (const std::string& text : said)
        complaints += text.find("gone.png") != std::string::npos;
    EXPECT_EQ(2, complaints);
    int made = 0;
    for (const TextureCall& call : gl.Calls())
        made += call.kind == TextureCall::Gen;
    // Each load asked for a new texture name, so the failed one was not kept for reuse.
    EXPECT_EQ(2, made);
    ASSERT_NE(nullptr, g_Background.texture);
    // A failed read still leaves a texture object behind; its height of 0 marks it as having no
    // picture.
    EXPECT_EQ(0, g_Background.texture->height);
}

} // namespace
