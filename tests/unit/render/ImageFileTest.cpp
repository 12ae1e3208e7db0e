/*
 * Builds tiny PNG, JPEG, BMP, raw and list files in a temporary directory and checks what the
 * loaders make of them. The expected bytes are written out by hand in memory order, bottom row
 * first and red before blue, so a wrong flip, channel order or bit expansion shows as a differing
 * byte. Files that cannot be decoded must leave the ImageData empty. The HalvedImage test at the
 * end fills ImageData by hand and needs no files.
 */
#include "RenderFixtures.h"
#include "support/TempDirectory.h"

#include "render/ImageFile.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <utility>

namespace {

using Bytes = std::vector<unsigned char>;

// The size is left out because the test compares width and height with those of the shape itself.
struct PngCase {
    const char* what;
    PngShape shape;
    // 3 for opaque pictures, 4 once the file carries an alpha channel or a tRNS chunk; grey is
    // widened to RGB in both cases.
    int components;
    Bytes expected; // memory order: bottom row first
};

// Every picture is 2 x 2: top row A B, bottom row C D, so memory holds C D A B.
std::vector<PngCase> PngCases() {
    std::vector<PngCase> cases;
    PngShape rgb;
    rgb.colorType = PNG_COLOR_TYPE_RGB;
    rgb.rows = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    cases.push_back({"rgb 8", rgb, 3, {70, 80, 90, 100, 110, 120, 10, 20, 30, 40, 50, 60}});

    PngShape palette;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    // Indices 0, 1, 2 are red, green, blue, so the rows 0 1 / 2 0 come out as blue, red, then red,
    // green.
    palette.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    palette.rows = {0, 1, 2, 0};
    cases.push_back({"palette", palette, 3, {0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 255, 0}});

    PngShape paletteAlpha = palette;
    // The list is shorter than the palette: index 0 gets alpha 0, index 1 gets 128, and index 2,
    // which has no entry, must come out opaque.
    paletteAlpha.trnsAlpha = {0, 128};
    cases.push_back({"palette tRNS",
                     paletteAlpha,
                     4,
                     {0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 128}});

    PngShape grey1;
    grey1.bitDepth = 1;
    // Rows start on a byte boundary and the leftmost pixel sits in the highest bit, so each
    // two-pixel row takes a whole byte.
    grey1.rows = {0x80, 0x40}; // 1 0 / 0 1
    cases.push_back({"grey 1", grey1, 3, {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0}});

    PngShape grey2;
    grey2.bitDepth = 2;
    // Samples 0 1 / 2 3 are stretched to the full range in steps of 255 / 3 = 85, so 2 becomes
    // 170.
    grey2.rows = {(0 << 6) | (1 << 4), (2 << 6) | (3 << 4)};
    cases.push_back({"grey 2", grey2, 3, {170, 170, 170, 255, 255, 255, 0, 0, 0, 85, 85, 85}});

    PngShape grey4;
    grey4.bitDepth = 4;
    // One nibble per pixel, high nibble first: 0 15 / 8 5. The step is 255 / 15 = 17, so 8 becomes
    // 136 and 5 becomes 85.
    grey4.rows = {0x0F, 0x85};
    cases.push_back({"grey 4", grey4, 3, {136, 136, 136, 85, 85, 85, 0, 0, 0, 255, 255, 255}});

    // Sets neither colour type nor depth, so this case and its copies below lean on the defaults
    // of PngShape being 8-bit grey.
    PngShape grey8;
    grey8.rows = {1, 2, 3, 4};
    cases.push_back({"grey 8", grey8, 3, {3, 3, 3, 4, 4, 4, 1, 1, 1, 2, 2, 2}});

    PngShape grey16;
    grey16.bitDepth = 16;
    // PNG stores the high byte first and only that byte is kept. The sample 0x00FF must give 0;
    // scaling with rounding would give 1.
    grey16.rows = {0xAB, 0xCD, 0x00, 0xFF, 0x12, 0x34, 0xFF, 0xFF};
    cases.push_back(
        {"grey 16", grey16, 3, {0x12, 0x12, 0x12, 0xFF, 0xFF, 0xFF, 0xAB, 0xAB, 0xAB, 0, 0, 0}});

    PngShape greyKey = grey8;
    // The pixel whose grey value equals the key turns fully transparent, here only D with its 4;
    // the others get alpha 255.
    greyKey.trnsGrey = 4;
    cases.push_back(
        {"grey tRNS", greyKey, 4, {3, 3, 3, 255, 4, 4, 4, 0, 1, 1, 1, 255, 2, 2, 2, 255}});

    PngShape greyAlpha;
    greyAlpha.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    // Grey and alpha alternate, so pixel A is grey 1 with alpha 11. Alpha must pass through as it
    // is while grey is tripled.
    greyAlpha.rows = {1, 11, 2, 12, 3, 13, 4, 14};
    cases.push_back(
        {"grey alpha", greyAlpha, 4, {3, 3, 3, 13, 4, 4, 4, 14, 1, 1, 1, 11, 2, 2, 2, 12}});

    PngShape rgba16;
    rgba16.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    rgba16.bitDepth = 16;
    rgba16.width = 1;
    rgba16.height = 1;
    // Four samples of one pixel, each as high byte and zero low byte, so the high bytes 1 2 3 4
    // are the result.
    rgba16.rows = {1, 0, 2, 0, 3, 0, 4, 0};
    cases.push_back({"rgba 16", rgba16, 4, {1, 2, 3, 4}});

    // A file that states the screen's own gamma passes through unchanged.
    PngShape screenGamma = grey8;
    screenGamma.gamma = 1.0 / 2.2;
    cases.push_back({"gAMA of the screen", screenGamma, 3, {3, 3, 3, 4, 4, 4, 1, 1, 1, 2, 2, 2}});
    return cases;
}

TEST(ImageFile, PngSampleFormatsComeOutAsRgbOrRgbaBottomUp) {
    TempDirectory dir;
    for (const PngCase& c : PngCases()) {
        SCOPED_TRACE(c.what);
        dir.Write("t.png", EncodePng(c.shape));
        // A fresh image for each case, so nothing left by the case before can make a check pass.
        ImageData image;
        // A failed load ends the whole test, since the checks below would have no picture to look
        // at; a failed EXPECT lets the remaining cases run.
        ASSERT_TRUE(LoadPNG(dir.File("t.png"), image));
        EXPECT_EQ(c.shape.width, image.width);
        EXPECT_EQ(c.shape.height, image.height);
        EXPECT_EQ(c.components, image.components);
        EXPECT_EQ(c.expected, image.pixels);
    }
}

TEST(ImageFile, PngGammaCorrectsALinearFileForTheScreen) {
    TempDirectory dir;
    PngShape linear;
    linear.width = 1;
    linear.height = 1;
    linear.rows = {128};
    linear.gamma = 1.0;
    dir.Write("linear.png", EncodePng(linear));
    ImageData image;
    ASSERT_TRUE(LoadPNG(dir.File("linear.png"), image));
    // 255 * (128 / 255) ^ (1 / 2.2) = 186.
    EXPECT_NEAR(186, image.pixels[0], 2);
}

TEST(ImageFile, JpegColourAndGreyBothGiveRgb) {
    TempDirectory dir;
    // 8 x 16: the top half light, the bottom half dark.
    Bytes colour, grey;
    // The halves meet between rows 7 and 8, the border of two 8 x 8 JPEG blocks. Each brightness
    // block is therefore flat, which keeps the compression loss small enough for the tolerances
    // below.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool top = y < 8;
            colour.insert(colour.end(), {static_cast<unsigned char>(top ? 220 : 30), 120,
                                         static_cast<unsigned char>(top ? 40 : 200)});
            grey.push_back(top ? 200 : 50);
        }
    }
    dir.Write("c.jpg", EncodeJpeg(8, 16, 3, colour));
    dir.Write("g.jpg", EncodeJpeg(8, 16, 1, grey));

    ImageData image;
    ASSERT_TRUE(LoadJPEG(dir.File("c.jpg"), image));
    EXPECT_EQ(8, image.width);
    EXPECT_EQ(16, image.height);
    ASSERT_EQ(3, image.components);
    ASSERT_EQ(8u * 16 * 3, image.pixels.size());
    EXPECT_NEAR(30, image.pixels[0], 6); // bottom row first
    EXPECT_NEAR(200, image.pixels[2], 6);
    // 15 rows of 8 pixels of 3 bytes come before the last row in memory, which is the top of the
    // picture and so the light half.
    EXPECT_NEAR(220, image.pixels[15 * 8 * 3], 6);

    // Reuses the image that still holds the colour picture: the load must replace the pixels, not
    // append to them, or the size check below fails.
    ASSERT_TRUE(LoadJPEG(dir.File("g.jpg"), image));
    ASSERT_EQ(3, image.components);
    ASSERT_EQ(8u * 16 * 3, image.pixels.size());
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(50, image.pixels[c], 4);
        EXPECT_NEAR(200, image.pixels[15 * 8 * 3 + c], 4);
    }
}

TEST(ImageFile, BmpDepthsDecodeToRgbBottomUp) {
    TempDirectory dir;
    struct Case {
        const char* what;
        std::string file;
        int components;
        Bytes expected;
    };
    // Read as blue, green, red and an unused byte, the entries are red, green, blue and (30, 20,
    // 10). The last one has three different values, so a swapped channel order cannot go
    // unnoticed.
    const Bytes palette = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 10, 20, 30, 0}; // BGRA
    // Rows in file order (bottom-up); widths chosen so that every row is padded.
    std::vector<Case> cases = {
        {"8 bit",
         EncodeBmp(3, 2, 8, {0, 1, 2, 3, 0, 1}, palette),
         3,
         {255, 0, 0, 0, 255, 0, 0, 0, 255, 30, 20, 10, 255, 0, 0, 0, 255, 0}},
        {"4 bit", EncodeBmp(3, 1, 4, {0x12, 0x30}, palette), 3, {0, 255, 0, 0, 0, 255, 30, 20, 10}},
        {"1 bit", EncodeBmp(3, 1, 1, {0xA0}, palette), 3, {0, 255, 0, 255, 0, 0, 0, 255, 0}},
        {"24 bit", EncodeBmp(1, 2, 24, {1, 2, 3, 4, 5, 6}), 3, {3, 2, 1, 6, 5, 4}},
        {"24 bit top-down",
         EncodeBmp(1, 2, 24, {1, 2, 3, 4, 5, 6}, {}, true),
         3,
         {6, 5, 4, 3, 2, 1}},
        {"32 bit", EncodeBmp(1, 1, 32, {1, 2, 3, 0}), 4, {3, 2, 1, 255}},
        {"16 bit", EncodeBmp(1, 1, 16, {0x1F, 0x7C}), 3, {255, 0, 255}},
    };
    // The packed cases are read from the high bits down: 0x12 0x30 is indices 1 2 3 with a spare
    // nibble, and 0xA0 starts with bits 1 0 1. The 16-bit pixel is 0x7C1F, low byte first, which
    // as 5-5-5 has red and blue at 31 and green at 0, hence 255 0 255. In the top-down file the
    // first stored row is the top one, so it comes last in memory. The 32-bit file's fourth byte
    // is 0, yet alpha must be 255.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("t.bmp", c.file);
        ImageData image;
        ASSERT_TRUE(LoadBMP(dir.File("t.bmp"), image));
        EXPECT_EQ(c.components, image.components);
        EXPECT_EQ(c.expected, image.pixels);
        // Catches row padding that slipped into the pixels.
        EXPECT_EQ(image.pixels.size(),
                  static_cast<size_t>(image.width) * image.height * image.components);
    }
}

TEST(ImageFile, RawSideFollowsFromTheFileSize) {
    TempDirectory dir;
    struct Case {
        size_t size;
        bool loads;
        int side;
    } cases[] = {
        {30000, true, 100}, {30001, true, 100}, {12, true, 2}, {2, false, 0}, {0, false, 0}};
    // The side is the whole part of the square root of size / 3: 30000 bytes make 10000 pixels and
    // side 100, and one byte more is ignored. Two bytes hold no whole pixel, so the load fails and
    // the side stays 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::string data(c.size, '\x07');
        dir.Write("t.raw", data);
        ImageData image;
        EXPECT_EQ(c.loads, LoadRAW(dir.File("t.raw"), image));
        EXPECT_EQ(c.side, image.width);
        EXPECT_EQ(c.side, image.height);
        EXPECT_EQ(static_cast<size_t>(c.side) * c.side * 3, image.pixels.size());
        // The component count is checked only after a successful load; this test leaves it open
        // for a failed one.
        if (c.loads) {
            EXPECT_EQ(3, image.components);
        }
    }
}

TEST(ImageFile, TruncatedAndCorruptFilesGiveNoImage) {
    TempDirectory dir;
    PngShape png;
    png.width = png.height = 32;
    png.colorType = PNG_COLOR_TYPE_RGB;
    // Noise hardly compresses, so cutting the PNG in half lands inside its pixel data and not in a
    // trailing chunk.
    for (int i = 0; i < 32 * 32 * 3; ++i)
        png.rows.push_back(static_cast<unsigned char>(std::rand()));
    Bytes jpegPixels(32 * 32 * 3);
    for (unsigned char& p : jpegPixels)
        p = static_cast<unsigned char>(std::rand());
    std::string files[] = {EncodePng(png), EncodeJpeg(32, 32, 3, jpegPixels),
                           EncodeBmp(32, 32, 24, Bytes(32 * 32 * 3, 9))};
    const char* names[] = {"t.png", "t.jpg", "t.bmp"};
    // Files and names are paired by index, because LoadImageFile picks the reader from the
    // extension.
    for (int f = 0; f < 3; ++f) {
        const std::string& good = files[f];
        std::string corrupt = good;
        // The first 12 bytes stay intact, so the format's signature still matches and the damage
        // has to be noticed further in.
        for (size_t i = 12; i < corrupt.size(); i += 7)
            corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5A);
        // The three-byte cut is shorter than the PNG signature of eight bytes, so even the
        // signature check runs out of data.
        std::string variants[] = {good.substr(0, good.size() / 2), good.substr(0, 20),
                                  good.substr(0, 3), corrupt, std::string("not a picture at all")};
        for (const std::string& bad : variants) {
            SCOPED_TRACE(std::string(names[f]) + " of " + std::to_string(bad.size()) + " bytes");
            dir.Write(names[f], bad);
            ImageData image;
            EXPECT_FALSE(LoadImageFile(dir.File(names[f]), image));
            // Rows decoded before the error must not reach the caller, so a failure part way
            // counts as no image at all.
            EXPECT_TRUE(image.pixels.empty());
            EXPECT_EQ(0, image.components);
        }
    }
}

TEST(ImageFile, ReaderIsChosenByExtensionIgnoringCaseAndFileNameCase) {
    TempDirectory dir;
    dir.Enter();
    PngShape png;
    png.rows = {1, 2, 3, 4};
    // Stored as Pic.PNG and asked for as pic.png, so the lookup must ignore case even where the
    // file system does not.
    dir.Write("Pic.PNG", EncodePng(png));
    // Both copies hold valid PNG data, so their refusal below can only come from the name.
    dir.Write("pic.gif", EncodePng(png));
    dir.Write("pic", EncodePng(png));
    ImageData image;
    EXPECT_TRUE(LoadImageFile("pic.png", image));
    EXPECT_EQ(3, image.components);
    EXPECT_FALSE(LoadImageFile("pic.gif", image));
    EXPECT_FALSE(LoadImageFile("pic", image));
    EXPECT_FALSE(LoadImageFile("missing.png", image));
}

TEST(ImageFile, ImageListSkipsEmptyLinesAndCarriageReturns) {
    TempDirectory dir;
    dir.Enter();
    // Mixes both line ends, an empty line of each kind and a last line without an end.
    dir.Write("anim.ifl", "fx/a.png\r\n\r\nfx/b.png\n\nc.png");
    std::vector<std::string> expected = {"fx/a.png", "fx/b.png", "c.png"};
    EXPECT_EQ(expected, ReadImageList("anim.ifl"));
    EXPECT_TRUE(ReadImageList("missing.ifl").empty());
}

} // namespace

// Each smaller level is the rounded mean of the pixels it covers; a side of 1
// stays 1 and only the other side halves.
TEST(HalvedImage, AveragesTheCoveredPixelsRoundingToNearest) {
    // For the 4 x 2 row the covered squares are 0 4 4 8 and 8 12 12 16, with means 4 and 12. In
    // the 4 x 1 row, 255 and 254 give 254.5, which rounds up to 255.
    struct Case {
        int width, height;
        std::vector<unsigned char> pixels; // one component
        int halfWidth, halfHeight;
        std::vector<unsigned char> expected;
    } cases[] = {
        {2, 2, {0, 1, 1, 1}, 1, 1, {1}}, // 3/4 rounds up
        {2, 2, {0, 0, 1, 1}, 1, 1, {1}}, // 2/4 rounds up
        {2, 2, {0, 0, 0, 1}, 1, 1, {0}}, // 1/4 rounds down
        {4, 1, {10, 20, 255, 254}, 2, 1, {15, 255}},
        {1, 4, {0, 1, 100, 200}, 1, 2, {1, 150}},
        {4, 2, {0, 4, 8, 12, 4, 8, 12, 16}, 2, 1, {4, 12}},
    };
    for (const Case& c : cases) {
        ImageData image;
        image.width = c.width;
        image.height = c.height;
        image.components = 1;
        image.pixels = c.pixels;
        ImageData half = HalvedImage(image);
        EXPECT_EQ(half.width, c.halfWidth);
        EXPECT_EQ(half.height, c.halfHeight);
        EXPECT_EQ(half.pixels, c.expected) << c.width << "x" << c.height;
    }
    // Components are averaged each on its own.
    ImageData rgb;
    rgb.width = 2;
    rgb.height = 1;
    rgb.components = 3;
    rgb.pixels = {0, 100, 255, 2, 200, 255};
    EXPECT_EQ(HalvedImage(rgb).pixels, (std::vector<unsigned char>{1, 150, 255}));

    // RGB and RGBA pictures of both sides above 1, odd sides too: each
    // component of a pixel is the mean of its square of four.
    for (int components : {3, 4}) {
        // 5 x 3 halves to 2 x 1: the odd last column and row are covered by no square and are
        // dropped.
        for (auto [width, height] : {std::pair{8, 4}, std::pair{5, 3}}) {
            ImageData picture;
            picture.width = width;
            picture.height = height;
            picture.components = components;
            // 97 is odd, so the values repeat only after 256 steps; the largest picture has 8 x 4
            // x 4 = 128 bytes. No two bytes are equal, and reading a wrong neighbour is likely to
            // show.
            for (int i = 0; i < width * height * components; ++i)
                picture.pixels.push_back(static_cast<unsigned char>((i * 97 + 31) % 256));
            ImageData half = HalvedImage(picture);
            ASSERT_EQ(half.width, width / 2);
            ASSERT_EQ(half.height, height / 2);
            auto at = [&](int x, int y, int k) {
                return picture.pixels[(static_cast<size_t>(y) * width + x) * components + k];
            };
            for (int y = 0; y < half.height; ++y)
                for (int x = 0; x < half.width; ++x)
                    for (int k = 0; k < components; ++k) {
                        // The bytes are promoted to int before adding, so a sum of up to 1020 does
                        // not wrap.
                        int sum = at(2 * x, 2 * y, k) + at(2 * x + 1, 2 * y, k) +
                                  at(2 * x, 2 * y + 1, k) + at(2 * x + 1, 2 * y + 1, k);
                        // Adding 2 before the division rounds to nearest with halves up: a sum of
                        // 6 gives 2, a sum of 5 gives 1.
                        ASSERT_EQ(
                            half.pixels[(static_cast<size_t>(y) * half.width + x) * components + k],
                            (sum + 2) / 4)
                            << width << "x" << height << "x" << components << " at " << x << ","
                            << y << "," << k;
                    }
        }
    }
}
