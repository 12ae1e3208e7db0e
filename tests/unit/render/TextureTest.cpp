/*
 * Drives textures and the resource manager's texture table against a recording driver, then judges
 * them by the GL calls that driver kept. Tests of animation, filters and wrapping use hand-built
 * records with made-up names, while loading tests write small pictures and frame lists into a
 * temporary directory and enter it, so that relative names resolve there. The call log grows
 * through a test, so it is cleared just before a step whose calls are to be counted alone. Tests
 * of the manager also share its static table of textures, which their fixture frees after each
 * one.
 */
#include "RenderFixtures.h"
#include "support/TempDirectory.h"

#include "platform/Directory.h"
#include "platform/ScopedDirectory.h"
#include "render/Engine.h"
#include "render/ResourceManager.h"
#include "render/Texture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives a 2 by 2 picture with every sample byte at 100. Only 3 and 4 components are meant: any
// value but 4 gets the RGB colour type, while the row data is still sized by the argument.
std::string SmallPng(int components) {
    PngShape shape;
    shape.colorType = components == 4 ? 6 : 2; // RGBA : RGB
    shape.rows.assign(2 * 2 * components, 100);
    return EncodePng(shape);
}

// A texture as the resource lists leave it: animated at 30 ms per frame.
cTexture Animated(int frames, bool loop) {
    cTexture t;
    // Frame i gets the name 100 + i, so a test can turn a recorded name back into a frame number.
    // The names are never generated by the driver.
    t.frames = frames;
    for (int i = 0; i < frames; ++i)
        t.names.push_back(100 + i);
    t.frameTime = 30;
    t.loop = loop;
    // A single picture has nothing to step to, so only a record with two or more frames starts
    // running.
    t.running = frames > 1;
    return t;
}

// The frame each Bind shows.
std::vector<int> BoundFrames(cTexture& t, RecordingTextureDriver& gl, int binds, unsigned ms) {
    std::vector<int> shown;
    for (int i = 0; i < binds; ++i) {
        // With the log emptied before each bind, its last call belongs to this bind. A bind that
        // makes no call is reported as -1, which no frame number can equal.
        gl.Calls().clear();
        t.Bind(ms);
        shown.push_back(gl.Calls().empty() ? -1 : static_cast<int>(gl.Calls().back().name) - 100);
    }
    return shown;
}

TEST(Texture, AnimationStepsOnceTheFrameTimeIsReachedAndRestartsItsTimer) {
    RecordingTextureDriver gl;
    cTexture looping = Animated(3, true);
    // Binds 20 ms apart reach the 30 ms frame time at every second bind: 20 stays on frame 0, 40
    // steps to 1. The timer then starts again from zero; if the 10 ms left over were carried on,
    // the third bind would reach 30 and already show frame 2.
    EXPECT_EQ((std::vector<int>{0, 1, 1, 2, 2, 0}), BoundFrames(looping, gl, 6, 20));

    cTexture once = Animated(3, false);
    // Each 40 ms bind steps before it shows, so frame 0 is never seen here. The animation stays on
    // frame 2, its last, and clears its running flag instead of going round.
    EXPECT_EQ((std::vector<int>{1, 2, 2, 2}), BoundFrames(once, gl, 4, 40));
    EXPECT_FALSE(once.running);
    EXPECT_EQ(2, once.frame);
}

TEST(Texture, AdvanceOnceLetsTheAnimationStepOnlyOncePerDrawnFrame) {
    RecordingTextureDriver gl;
    cTexture t = Animated(3, true);
    t.advanceOnce = true;
    // Three objects bind the texture in one frame: only the first advances.
    EXPECT_EQ((std::vector<int>{1, 1, 1}), BoundFrames(t, gl, 3, 40));
    // The first bind of a drawn frame uses up this flag, and later binds show the same picture
    // until it is set again. Without that, an object drawn three times would animate three times
    // as fast.
    t.update = true; // the engine's end of frame
    EXPECT_EQ((std::vector<int>{2, 2}), BoundFrames(t, gl, 2, 40));
}

TEST(Texture, FilterModesFollowTheTableAndAreLimitedWithoutMipmaps) {
    RecordingTextureDriver gl;
    struct Case {
        int mode;
        bool mipmapped;
        int mag, min;
    } cases[] = {
        {0, true, GL_NEAREST, GL_NEAREST},
        {1, true, GL_LINEAR, GL_NEAREST},
        {2, true, GL_NEAREST, GL_LINEAR},
        {3, true, GL_LINEAR, GL_LINEAR},
        {4, true, GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST},
        {5, true, GL_NEAREST, GL_LINEAR_MIPMAP_NEAREST},
        {6, true, GL_NEAREST, GL_NEAREST_MIPMAP_LINEAR},
        {7, true, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST},
        {8, true, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST},
        {9, true, GL_LINEAR, GL_NEAREST_MIPMAP_LINEAR},
        {10, true, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR},
        {25, true, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR},
        {10, false, GL_LINEAR, GL_LINEAR},
        {5, false, GL_LINEAR, GL_LINEAR},
        {-4, false, GL_NEAREST, GL_NEAREST},
    };
    // Modes outside the table take its nearest end: 25 acts as 10, and -4 as 0. Without mipmaps
    // the limit is mode 3, not the same mode with its mipmap part dropped: mode 5 magnifies with
    // GL_NEAREST when mipmapped but with GL_LINEAR when not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        cTexture t = Animated(2, true);
        t.mipmapped = c.mipmapped;
        gl.Calls().clear();
        t.SetFilter(c.mode, -1);
        for (unsigned name : {100u, 101u}) {
            EXPECT_EQ(c.mag, gl.Parameter(name, GL_TEXTURE_MAG_FILTER));
            EXPECT_EQ(c.min, gl.Parameter(name, GL_TEXTURE_MIN_FILTER));
        }
    }
}

TEST(Texture, FilterAndWrapReachOneFrameAllFramesOrNone) {
    RecordingTextureDriver gl;
    cTexture t = Animated(3, true);
    // SetWrap takes the frame first and the mode second, whereas SetFilter takes the mode first
    // and the frame second. Both are plain integers, so the compiler does not notice a swap.
    t.SetWrap(1, GL_CLAMP);
    // The recording driver answers -1 for a parameter that was never set, which shows that frame 0
    // was left alone.
    EXPECT_EQ(-1, gl.Parameter(100, GL_TEXTURE_WRAP_S));
    EXPECT_EQ(GL_CLAMP, gl.Parameter(101, GL_TEXTURE_WRAP_S));
    EXPECT_EQ(GL_CLAMP, gl.Parameter(101, GL_TEXTURE_WRAP_T));
    t.SetWrap(-1, GL_REPEAT);
    for (unsigned name : {100u, 101u, 102u})
        EXPECT_EQ(GL_REPEAT, gl.Parameter(name, GL_TEXTURE_WRAP_T));
    gl.Calls().clear();
    // Only -1 means all frames. With three frames, 3 is one past the last, and it is ignored like
    // 7 and -2.
    t.SetWrap(3, GL_CLAMP);
    t.SetFilter(3, 7);
    t.SetFilter(3, -2);
    EXPECT_TRUE(gl.Calls().empty());
}

TEST(Texture, ATextureWithoutFramesIsSafeToBindFilterAndWrap) {
    TempDirectory dir;
    dir.Enter();
    dir.Write("empty.ifl", "\r\n\n");
    RecordingTextureDriver gl;
    for (const char* name : {"empty.ifl", "missing.ifl"}) {
        SCOPED_TRACE(name);
        cTexture t;
        // A list that holds only line ends and a list that does not exist both count as created,
        // with no frames. A result of 0 therefore does not promise that there is anything to draw.
        EXPECT_EQ(0, t.Create(name, true, false));
        EXPECT_EQ(0, t.frames);
        // Five binds of 40 ms pass the frame time each time, so the stepping code runs with a
        // frame count of zero and must neither pick a name nor call the driver.
        t.running = true; // as if a list had started it
        t.frameTime = 30;
        gl.Calls().clear();
        for (int i = 0; i < 5; ++i)
            t.Bind(40);
        t.SetFilter(10, -1);
        t.SetFilter(3, 0);
        t.SetWrap(-1, GL_CLAMP);
        t.SetWrap(0, GL_CLAMP);
        t.Free();
        EXPECT_TRUE(gl.Calls().empty());
    }
}

TEST(Texture, CreateUploadsEachFrameOfAListAndKeepsUnreadableFramesEmpty) {
    TempDirectory dir;
    dir.Enter();
    dir.Write("fx/a.png", SmallPng(4));
    dir.Write("fx/c.png", SmallPng(3));
    dir.Write("anim.ifl", "fx/a.png\r\nfx/missing.png\r\nfx/c.png\r\n");
    RecordingTextureDriver gl;
    cTexture t;
    // The extension is recognised in capitals, and the list is found on disk although its name
    // there is in small letters.
    ASSERT_EQ(0, t.Create("anim.IFL", false, false));
    EXPECT_EQ(3, t.frames);
    ASSERT_EQ(3u, t.names.size());
    // The unreadable middle frame still has a name, so later frames keep their positions in the
    // list; it only gets no pixels.
    EXPECT_EQ(2, gl.Uploads());
    std::vector<unsigned> uploaded;
    for (const TextureCall& call : gl.UploadCalls()) {
        uploaded.push_back(call.name);
        EXPECT_EQ(0, call.b); // no mipmaps asked
        EXPECT_EQ(call.components, call.a);
    }
    EXPECT_EQ((std::vector<unsigned>{t.names[0], t.names[2]}), uploaded);
    EXPECT_EQ(3, t.components); // of the last image read
    EXPECT_EQ(2, t.width);

    cTexture none;
    // A name without an extension is refused with 8, unlike a missing picture, which succeeds with
    // one empty frame and 0 components.
    EXPECT_EQ(8, none.Create("noextension", true, false));
    cTexture missing;
    EXPECT_EQ(0, missing.Create("missing.png", true, false));
    EXPECT_EQ(1, missing.frames);
    EXPECT_EQ(0, missing.components);

    gl.Calls().clear();
    t.Free();
    EXPECT_EQ(3u, gl.Calls().size()); // one delete per frame
    EXPECT_TRUE(t.fileName.empty());
}

TEST(Texture, ADeferredTextureIsReadAtOnceAndUploadedAtItsFirstBind) {
    TempDirectory dir;
    dir.Enter();
    dir.Write("fx/a.png", SmallPng(4));
    dir.Write("fx/b.png", SmallPng(3));
    dir.Write("fx/anim.ifl", "a.png\r\nmissing.png\r\nb.png\r\n");
    RecordingTextureDriver gl;
    cTexture t;
    {
        // Read in its own folder, as the resource lists read material
        // pictures; bound later from wherever the game then is.
        const cScopedDirectory back;
        ASSERT_TRUE(SetCurrentDirectoryPath("fx"));
        ASSERT_EQ(0, t.CreateDeferred("anim.ifl", true, false));
    }
    ASSERT_EQ(3, t.frames);
    EXPECT_EQ(0, gl.Uploads());
    EXPECT_EQ(2, t.width);
    EXPECT_EQ(3, t.components); // of the last image read, as Create tells
    EXPECT_TRUE(t.mipmapped);
    t.SetFilter(10, -1);
    t.SetWrap(-1, GL_CLAMP);
    const unsigned uploadsBefore = TextureUploadCount();

    // Each frame's pixels go up at its first bind only, with the format and
    // levels Create would have given them, and keep the filter set before.
    t.running = true;
    t.frameTime = 10;
    // With a frame time of 10 each bind steps first, so the order is 1, 2, 0, 1, 2, 0. Frame 1 has
    // no pixels, frame 2 goes up at the second bind and frame 0 at the third, and the second round
    // uploads nothing. That is why the first upload recorded below is that of names[2].
    for (int bind = 0; bind < 6; ++bind)
        t.Bind(10);
    const std::vector<TextureCall> uploads = gl.UploadCalls();
    ASSERT_EQ(2u, uploads.size());
    EXPECT_EQ(t.names[2], uploads[0].name);
    EXPECT_EQ(3, uploads[0].a);
    EXPECT_EQ(t.names[0], uploads[1].name);
    EXPECT_EQ(4, uploads[1].a);
    for (const TextureCall& upload : uploads) {
        EXPECT_EQ(1, upload.b);
        EXPECT_EQ(GL_LINEAR_MIPMAP_LINEAR, gl.Parameter(upload.name, GL_TEXTURE_MIN_FILTER));
        EXPECT_EQ(GL_LINEAR, gl.Parameter(upload.name, GL_TEXTURE_MAG_FILTER));
        EXPECT_EQ(GL_CLAMP, gl.Parameter(upload.name, GL_TEXTURE_WRAP_S));
    }
    const std::vector<TextureCall>& calls = gl.Calls();
    // Both searches run from the end of the log, so the smaller distance belongs to the later
    // call.
    const auto lastUpload = std::find_if(calls.rbegin(), calls.rend(), [](const TextureCall& c) {
        return c.kind == TextureCall::Upload;
    });
    const auto lastFilter = std::find_if(calls.rbegin(), calls.rend(), [](const TextureCall& c) {
        return c.kind == TextureCall::Parameter && c.a == GL_TEXTURE_MIN_FILTER;
    });
    EXPECT_LT(lastFilter - calls.rbegin(), lastUpload - calls.rbegin())
        << "the filter is set again after the upload";
    EXPECT_EQ(uploadsBefore + 2, TextureUploadCount());

    // A shared copy binds the same names: nothing goes up twice.
    cTexture copy = t;
    // The flag must be set before Free, or the copy would delete names that the first texture
    // still uses.
    copy.shared = true;
    copy.Bind(10);
    UploadDeferredTexture(t.names[0]);
    EXPECT_EQ(2, gl.Uploads());
    copy.Free();

    // A texture freed before it was drawn leaves nothing waiting under its
    // names, which the driver may hand out again.
    cTexture never;
    ASSERT_EQ(0, never.CreateDeferred("fx/a.png", false, false));
    const unsigned name = never.names[0];
    never.Free();
    // Drops the calls made by creating and freeing, so that only an upload caused by the request
    // below could be counted.
    gl.Calls().clear();
    UploadDeferredTexture(name);
    EXPECT_EQ(0, gl.Uploads());
    t.Free();
}

TEST(Texture, SharedCopiesDeleteNothing) {
    RecordingTextureDriver gl;
    cTexture copy = Animated(2, true);
    copy.shared = true;
    copy.Free();
    EXPECT_TRUE(gl.Calls().empty());
    // Free also resets the record itself, so the shared mark does not carry over to whatever it
    // holds next.
    EXPECT_FALSE(copy.shared);
    EXPECT_EQ(0, copy.frames);
}

// The table is static and outlives each manager, so freeing it in TearDown lets the next test
// count indices from 0 again. The manager is declared after the driver and the directory and is
// thus destroyed before them.
class TextureTable : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Enter();
        // A driver without compression unless a case says so.
        g_HasTextureCompression = false;
    }
    void TearDown() override { resources.FreeAll(); }
    TempDirectory dir;
    RecordingTextureDriver gl;
    cResourceManager resources;
};

TEST_F(TextureTable, ANameIsLoadedOnceWhateverItsLetterCase) {
    dir.Write("Ball.png", SmallPng(3));
    int first = resources.GetTexture("ball.png", true, false);
    ASSERT_EQ(0, first);
    // The second request differs in letter case and in both flags, yet gets the first record back
    // with no new upload: the flags of the first request stay in force.
    EXPECT_EQ(first, resources.GetTexture("BALL.PNG", false, true));
    EXPECT_EQ(1u, cResourceManager::Textures.size());
    EXPECT_EQ(1, gl.Uploads());
    EXPECT_EQ("ball.png", cResourceManager::Textures[0]->fileName);
    // A name without an extension gives -1 and adds no record, so the missing picture below takes
    // index 1.
    EXPECT_EQ(-1, resources.GetTexture("nodot", true, false));
    EXPECT_EQ(1u, cResourceManager::Textures.size());
    // A missing picture still gives a record with one empty frame.
    EXPECT_EQ(1, resources.GetTexture("missing.png", true, false));
}

// Only a manager that defers uploads (the game's) keeps a deferred request
// waiting for its first bind.
TEST_F(TextureTable, DeferredRequestsWaitOnlyWhereTheManagerDefers) {
    dir.Write("later.png", SmallPng(3));
    dir.Write("now.png", SmallPng(3));
    // The last argument asks for a deferred upload, but a manager whose deferUploads is still off
    // uploads at once.
    EXPECT_GE(resources.GetTexture("now.png", true, false, true), 0);
    EXPECT_EQ(1, gl.Uploads());
    resources.deferUploads = true;
    const int later = resources.GetTexture("later.png", true, false, true);
    ASSERT_GE(later, 0);
    EXPECT_EQ(1, gl.Uploads());
    // The picture's size is known before any upload, because the file is read when it is
    // requested.
    EXPECT_EQ(2, cResourceManager::Textures[later]->width);
    cResourceManager::Textures[later]->Bind(0);
    EXPECT_EQ(2, gl.Uploads());
}

TEST_F(TextureTable, ListedNamesChooseCompressionMipmapsAndTheAlphaTest) {
    g_HasTextureCompression = true;
    dir.Write("plain.png", SmallPng(3));
    dir.Write("packed.png", SmallPng(4));
    dir.Write("cut.png", SmallPng(4));
    // Listed names match in any letter case. The name cut.png stands in both lists, and the alpha
    // test wins: it is uploaded with internal format 4 and without mipmaps, although mipmaps were
    // asked for, and its filter is limited to GL_LINEAR.
    resources.compressed = {"PACKED.png", "cut.png"};
    resources.alphaTest = {"cut.png"};
    struct Case {
        const char* name;
        int internalFormat, mipmaps, minFilter;
        bool alphaTest;
    } cases[] = {
        {"plain.png", 3, 1, GL_LINEAR_MIPMAP_LINEAR, false},
        {"packed.png", 0x84EE, 1, GL_LINEAR_MIPMAP_LINEAR, false},
        {"cut.png", 4, 0, GL_LINEAR, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gl.Calls().clear();
        int index = resources.GetTexture(c.name, true, false);
        ASSERT_GE(index, 0);
        cTexture* t = cResourceManager::Textures[index];
        ASSERT_EQ(1, gl.Uploads());
        const TextureCall& upload = gl.Calls()[2]; // after gen and bind
        ASSERT_EQ(TextureCall::Upload, upload.kind);
        EXPECT_EQ(c.internalFormat, upload.a);
        EXPECT_EQ(c.mipmaps, upload.b);
        EXPECT_EQ(c.minFilter, gl.Parameter(t->names[0], GL_TEXTURE_MIN_FILTER));
        EXPECT_EQ(c.alphaTest, t->alphaTest);
    }
}

} // namespace
