#include "RenderFixtures.h"
#include "support/TempDirectory.h"

#include "app/Log.h"
#include "platform/Directory.h"
#include "render/ImageFile.h"
#include "render/ImagePrefetch.h"

#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

std::string TwoByTwoPng(unsigned char value) {
    PngShape shape;
    shape.colorType = PNG_COLOR_TYPE_RGB;
    shape.rows.assign(12, value);
    return EncodePng(shape);
}

// What the calling thread prints, while the object lives.
class cLogLines {
public:
    cLogLines() { cLog::CaptureThisThread(&lines); }
    ~cLogLines() { cLog::CaptureThisThread(nullptr); }
    std::vector<std::string> lines;
};

} // namespace

// Pictures named ahead come decoded from the workers, each in the folder it
// will be asked for in, whatever the current directory meanwhile; what their
// decoding logs is printed when they are taken, in the order they are taken.
TEST(ImagePrefetch, DecodedAheadTakenInTheFolderTheyAreAskedForLoggedWhenTaken) {
    TempDirectory dir;
    dir.Write("a.png", TwoByTwoPng(10));
    std::filesystem::create_directories(dir.Path() / "models");
    dir.Write("models/b.png", TwoByTwoPng(20));
    dir.Write("models/broken.png", "not a picture");
    dir.Write("list.ifl", "a.png\n");
    dir.Enter();
    const std::string home = GetCurrentDirectoryPath();

    cLogLines log;
    {
        const cImagePrefetch prefetch(std::vector<std::pair<std::string, std::string>>{
            {"models", "b.png"}, {"models", "broken.png"}, {"", "list.ifl"}});
        // Long enough for three tiny pictures; then the files go, so a
        // picture still found was decoded ahead.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::filesystem::remove(dir.Path() / "a.png");
        std::filesystem::remove(dir.Path() / "models" / "b.png");
        std::filesystem::remove(dir.Path() / "models" / "broken.png");
        EXPECT_TRUE(log.lines.empty());

        ASSERT_TRUE(SetCurrentDirectoryPath("models"));
        ImageData image;
        EXPECT_FALSE(LoadImageFile("broken.png", image));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("broken.png"), std::string::npos);
        EXPECT_EQ(log.lines[0].find("models"), std::string::npos) << log.lines[0];

        ASSERT_TRUE(LoadImageFile("B.PNG", image)); // names ignore case, as on disk
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.pixels[0], 20);
        // Each picture is taken once: a second load reads the (gone) file.
        EXPECT_FALSE(LoadImageFile("b.png", image));
        // Not named for this folder.
        EXPECT_FALSE(LoadImageFile("a.png", image));

        ASSERT_TRUE(SetCurrentDirectoryPath(home));
        ASSERT_TRUE(LoadImageFile("a.png", image)); // a frame of the list
        EXPECT_EQ(image.pixels[0], 10);
    }
    // Without a prefetch every load reads the file.
    ImageData image;
    EXPECT_FALSE(LoadImageFile("a.png", image));
}

// Pictures never asked for are dropped with the prefetch, their log lines too.
TEST(ImagePrefetch, PicturesNotAskedForLeaveNoLogLines) {
    TempDirectory dir;
    dir.Enter();
    cLogLines log;
    { const cImagePrefetch prefetch(std::vector<std::string>{"missing.png", "other.jpg"}); }
    EXPECT_TRUE(log.lines.empty());
}
