// The generated interface pictures against the texture rectangles the dialogs
// draw from: every rectangle must show an image there (not transparent
// nothing), the pictures must have the sizes the rectangles were measured in,
// and the glyph sheet must hold a glyph for every printable character of both
// styles.
#include "render/ImageFile.h"
#include "ui/screens/Panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// One area of a picture in fractions of its width and height, counted from the lower left corner.
// The last member is used in the failure message alone.
struct Rect {
    const char* file;
    float u, v, w, h;
    const char* what;
};

class InterfacePictures : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::filesystem::path(GLIMBAR_GAME_DIR) / "data";
        // One picture stands for the whole generated directory. A skip in SetUp also keeps the
        // test body from running, so a build without that directory reports skipped tests instead
        // of failures.
        if (!std::filesystem::exists(data / "dlg_controls.png"))
            GTEST_SKIP() << "no generated game directory in this build";
    }
    // This uses EXPECT because ASSERT returns without a value and does not compile in a function
    // that returns an image. After a failed load the test goes on with whatever the image holds.
    // With a width or height of 0, Coverage counts no pixels and gives 0.0.
    ImageData Load(const std::string& file) {
        ImageData image;
        EXPECT_TRUE(LoadImageFile((data / file).string(), image)) << file;
        return image;
    }
    // Share of the rectangle's pixels that are visibly drawn (rows are
    // bottom-up, as v is).
    static double Coverage(const ImageData& img, float u, float v, float w, float h) {
        // The edges are cut to whole pixels and the upper ones clipped to the picture, so nothing
        // past the right or top border is read. For the ticked box, 0.927734375 x 512 = 475 and
        // 0.997734375 x 512 = 510.84, which gives the columns 475 to 509.
        int x0 = int(u * img.width), x1 = std::min(img.width, int((u + w) * img.width));
        int y0 = int(v * img.height), y1 = std::min(img.height, int((v + h) * img.height));
        int drawn = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &img.pixels[(size_t(y) * img.width + x) * img.components];
                // With an alpha channel a pixel counts from alpha 65 on, whatever its colour.
                // Without one its three channels must add up to more than 30, so a black area of a
                // JPEG counts as empty.
                bool visible = img.components == 4 ? p[3] > 64 : (p[0] + p[1] + p[2]) > 30;
                drawn += visible;
                ++total;
            }
        return total ? double(drawn) / total : 0.0;
    }
    std::filesystem::path data;
};

TEST_F(InterfacePictures, PicturesHaveTheSizesTheirRectanglesAssume) {
    // The rectangles were measured in whole pixels of these sizes: 0.83984375 of 512 is 430, and
    // 0.62109375 of 256 is 159.
    struct Size {
        const char* file;
        int w, h;
    } sizes[] = {{"dlg_main.jpg", 1024, 1024},   {"but_main_0.png", 256, 512},
                 {"but_main_1.png", 256, 512},   {"but_main_2.png", 256, 512},
                 {"dlg_controls.png", 512, 256}, {"dlg_controls1.png", 256, 256},
                 {"dlg_info0.png", 512, 256},    {"dlg_pic.png", 512, 512},
                 {"bonus_0.png", 128, 512},      {"bonus_1.png", 128, 512},
                 {"bonus_2.png", 128, 512},      {"bonus_classic.png", 128, 512},
                 {"help.png", 512, 256},         {"dlg_credits.png", 512, 512},
                 {"font0.png", 256, 256}};
    for (const Size& s : sizes) {
        ImageData img = Load(s.file);
        EXPECT_EQ(img.width, s.w) << s.file;
        EXPECT_EQ(img.height, s.h) << s.file;
    }
}

TEST_F(InterfacePictures, EveryRectangleTheDialogsUseShowsAnImage) {
    const Rect rects[] = {
        {"dlg_controls.png", 0, 0.62109375f, 0.83984375f, 0.20703125f, "framed panel"},
        {"dlg_controls.png", 0.390625f, 0.8359375f, 0.44921875f, 0.1640625f, "button frame"},
        {"dlg_controls.png", 0.390625f, 0.83984375f, 0.44921875f, 0.1484375f, "level cell frame"},
        {"dlg_controls.png", 0, 0.828125f, 0.3671875f, 0.171875f, "name field"},
        {"dlg_controls.png", 0.927734375f, 0.8515625f, 0.07f, 0.1484375f, "ticked box"},
        {"dlg_controls.png", 0.84765625f, 0.8515625f, 0.07421875f, 0.1484375f, "empty box"},
        {"dlg_controls.png", 0.01171875f, 0.0859375f, 0.18359375f, 0.125f, "back"},
        {"dlg_controls.png", 0.203125f, 0.0859375f, 0.18359375f, 0.125f, "back hover"},
        {"dlg_controls.png", 0.390625f, 0.0859375f, 0.18359375f, 0.125f, "back pressed"},
        {"dlg_controls.png", 0.015625f, 0.203125f, 0.18359375f, 0.125f, "next"},
        {"dlg_controls.png", 0.203125f, 0.203125f, 0.18359375f, 0.125f, "next hover"},
        {"dlg_controls.png", 0.390625f, 0.203125f, 0.18359375f, 0.125f, "next pressed"},
        {"dlg_controls.png", 0.623046875f, 0.48046875f, 0.044921875f, 0.109375f, "previous page"},
        {"dlg_controls.png", 0.66796875f, 0.48046875f, 0.044921875f, 0.109375f, "next page"},
        {"dlg_controls.png", 0.0078125f, 0.5f, 0.609375f, 0.08203125f, "slider track"},
        {"dlg_controls.png", 0.73046875f, 0.5078125f, 0.15625f, 0.064453125f, "slider thumb"},
        {"dlg_controls.png", 0.71484375f, 0.0078125f, 0.28125f, 0.50390625f, "player frame"},
        {"dlg_controls.png", 0.9296875f, 0.6015625f, 0.046875f, 0.10546875f, "lives icon"},
        {"dlg_controls.png", 0.59375f, 0.017578125f, 0.109375f, 0.19921875f, "prize slot frame"},
        {"dlg_controls.png", 0.83984375f, 0.6953125f, 0.0625f, 0.125f, "cursor"},
        {"dlg_controls1.png", 0, 0.875f, 1, 0.125f, "main set"},
        {"dlg_controls1.png", 0, 0.25f, 1, 0.125f, "second set pressed"},
        {"help.png", 0, 0.015625f, 0.125f, 0.25f, "normal brick"},
        {"help.png", 0.54296875f, 0.015625f, 0.125f, 0.25f, "teleport"},
        {"help.png", 0.677734375f, 0.72265625f, 0.30859375f, 0.2265625f, "help title picture"},
        {"help.png", 0.216796875f, 0.5625f, 0.205078125f, 0.4375f, "robot counter icon"},
        {"dlg_info0.png", 0, 0, 1, 1, "message box"},
    };
    // More than 15 % is a low bar on purpose of shape: a frame passes although its middle is
    // transparent.
    for (const Rect& r : rects) {
        ImageData img = Load(r.file);
        EXPECT_GT(Coverage(img, r.u, r.v, r.w, r.h), 0.15) << r.file << ": " << r.what;
    }
    // The sixteen button rows: only the unused rows may stay empty.
    for (int state = 0; state < 3; ++state) {
        ImageData img = Load("but_main_" + std::to_string(state) + ".png");
        // A row is 0.0625 x 512 = 32 pixels high, and v 0.9375 is the topmost of sixteen. In width
        // the area runs from pixel 28 to 227 of 256, which leaves out the ends of the button.
        for (float v : {0.9375f, 0.875f, 0.8125f, 0.75f, 0.6875f, 0.625f, 0.5625f, 0.5f, 0.375f,
                        0.0625f, 0.0f})
            EXPECT_GT(Coverage(img, 0.109375f, v, 0.78125f, 0.0625f), 0.5) << "button row v " << v;
        // This row must be empty over its full width. Without this check a picture filled with one
        // solid colour would pass the loop above.
        EXPECT_LT(Coverage(img, 0, 0.25f, 1, 0.0625f), 0.01) << "an unused row";
    }
    // Prize atlases: every cell of the 2 x 8 grid holds a badge.
    for (const char* file : {"bonus_0.png", "bonus_1.png", "bonus_2.png", "bonus_classic.png"}) {
        ImageData img = Load(file);
        // Cells count from the lower left, two to a row. Cell 5 is column 1 of row 2, so u = 0.5
        // and v = 0.25; the integer division gives the row.
        for (int cell = 0; cell < 16; ++cell)
            EXPECT_GT(Coverage(img, (cell % 2) * 0.5f, (cell / 2) * 0.125f, 0.5f, 0.125f), 0.5)
                << file << " cell " << cell;
    }
}

TEST_F(InterfacePictures, WeaponBadgesKeepTheirCountsCornerFreeOfTheirCaption) {
    // The head-up display writes a weapon's ammunition count into its icon
    // from 13 % of the width and 10 % of the height, in characters of 12 x 16
    // of the 60 x 60 slot: three digits cover this band of the icon.  Light
    // caption text there would run into the digits.
    for (const char* file : {"bonus_0.png", "bonus_1.png", "bonus_2.png"}) {
        ImageData img = Load(file);
        for (int kind : {4, 6, 16, 18}) {
            const TexRect cell = PrizeIconRect(kind);
            // The band follows from the digits: 13 % of 60 is 7.8, and three characters of 12 end
            // at 43.8, which is 73 % of the slot. In height, 6 + 16 = 22 of 60 is just under 37 %.
            // For kind 6, whose cell starts at u 0 and v 0.25, this makes columns 8 to 47 and rows
            // 134 to 150.
            const int x0 = int((cell.u + 0.13f * cell.w) * img.width);
            const int x1 = int((cell.u + 0.75f * cell.w) * img.width);
            const int y0 = int((cell.v + 0.1f * cell.h) * img.height);
            const int y1 = int((cell.v + 0.37f * cell.h) * img.height);
            int light = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const unsigned char* p =
                        &img.pixels[(size_t(y) * img.width + x) * img.components];
                    const bool seen = img.components < 4 || p[3] > 64;
                    // A pixel is light when its channels average more than 150. The && binds
                    // before the ?:, so a transparent pixel adds 0 however bright its colour is. A
                    // single light pixel fails the test.
                    light += seen && p[0] + p[1] + p[2] > 3 * 150 ? 1 : 0;
                }
            EXPECT_EQ(light, 0) << file << " kind " << kind;
        }
    }
}

TEST_F(InterfacePictures, GlyphSheetHoldsBothStyles) {
    ImageData img = Load("font0.png");
    // Coverage must judge the glyphs by alpha. With three components it would go by brightness,
    // and the results below would mean something else, so the test stops here.
    ASSERT_EQ(img.components, 4);
    for (int style = 0; style < 2; ++style)
        for (int code = 32; code < 127; ++code) {
            // Each style has 128 cells, starting at the space. 'A' (65) is cell 33 in style 0:
            // column 1, row 2, so v = 1 - 3/16 = 0.8125. In style 1 it is cell 161, row 10, with v
            // = 0.3125. Sixteenths are exact in a float, so no cell takes in pixels of its
            // neighbour.
            int cell = style * 128 + code - 32;
            // Cell rows count from the top of the picture; v from the bottom.
            float u = (cell % 16) / 16.0f, v = 1.0f - (cell / 16 + 1) / 16.0f;
            double ink = Coverage(img, u, v, 1 / 16.0f, 1 / 16.0f);
            if (code == ' ')
                EXPECT_EQ(ink, 0.0) << "style " << style;
            else
                EXPECT_GT(ink, 0.0) << "style " << style << " character " << char(code);
        }
}

} // namespace
