/*
 * Checks how bitmap fonts are listed, measured, printed and picked, from parsing a [fonts] section
 * to uploading a glyph sheet. The parsing and extent tests work on plain values and fonts built on
 * the stack. The PrintTest cases use the GuiTest fixture, whose renderer records each Print call
 * so that its text, list base and scale can be compared. The last two tests write a resource list
 * to a temporary directory and run cGUIManager::Init on it, which joins parsing and font creation.
 */
#include "tests/unit/ui/GuiFixture.h"

#include "game/control/Game.h"
#include "render/ResourceManager.h"
#include "render/Texture.h"
#include "tests/support/TempDirectory.h"
#include "tests/unit/render/RenderFixtures.h"
#include "ui/widgets/Font.h"
#include "ui/widgets/Window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <png.h>

namespace {

// Each case pairs the raw lines of a file with the (texture, spacing) entries expected from them.
// The name becomes part of the test's name, so it must be unique and hold letters, digits or
// underscores.
struct SectionCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, int>> fonts;
};

class FontSectionTest : public ::testing::TestWithParam<SectionCase> {};

TEST_P(FontSectionTest, ReadsTheListedFontsInOrder) {
    const SectionCase& c = GetParam();
    std::vector<std::pair<std::string, int>> got;
    // Entries are flattened to pairs so that one comparison covers order, count and values, and a
    // failure prints both lists.
    for (const FontEntry& entry : ParseFontSection(c.lines))
        got.emplace_back(entry.texture, entry.spacing);
    EXPECT_EQ(got, c.fonts);
}

// A line needs a blank after the name to count as a font: "font0.png" alone is dropped, while
// "font1.png abc" is kept with spacing 0 and "7x" reads as 7. Spacing is held within -1024 to
// 1024. A header with other case or a trailing blank does not open the section, so the last case
// yields no fonts.
INSTANTIATE_TEST_SUITE_P(
    Sections, FontSectionTest,
    ::testing::Values(
        SectionCase{
            "SpacingAfterTheBlank", {"[fonts]", "font0.png 2", "[end]"}, {{"font0.png", 2}}},
        SectionCase{"NameAloneIgnoredLettersGiveZero",
                    {"[fonts]", "font0.png", "font1.png abc", "font2.png   7x", "[end]"},
                    {{"font1.png", 0}, {"font2.png", 7}}},
        SectionCase{"OnlyInsideTheSection",
                    {"font9.png 1", "[objects]", "ball.3ds 1", "[fonts]", "", "; a comment 4",
                     "a.png 1", "[end]", "b.png 1"},
                    {{"a.png", 1}}},
        SectionCase{"NoEndRunsToTheEndOfTheFile",
                    {"[fonts]", "a.png 1", "b.png 3"},
                    {{"a.png", 1}, {"b.png", 3}}},
        SectionCase{"ASecondSectionAddsFonts",
                    {"[fonts]", "a.png 1", "[end]", "x.png 5", "[fonts]", "b.png 2", "[end]"},
                    {{"a.png", 1}, {"b.png", 2}}},
        SectionCase{"HostileSpacingIsBounded",
                    {"[fonts]", "a.png 2147483647", "b.png -99999999999", "c.png 1024"},
                    {{"a.png", 1024}, {"b.png", -1024}, {"c.png", 1024}}},
        SectionCase{"HeaderComparedWhole", {"[FONTS]", "a.png 1", "[fonts] ", "b.png 1"}, {}}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

struct ExtentCase {
    std::string text;
    float width, height; // requested size, 0 = glyph size
    int spacing;
    int w, h;
};

TEST(TextExtent, WidthCountsAdvancesAndSkipsMarkup) {
    const ExtentCase cases[] = {
        {"abc", 0.0f, 0.0f, 2, 52, 16},     // 3 x (16 + 2) - 2
        {"a^1bc", 0.0f, 0.0f, 2, 52, 16},   // '^' and its byte take no room
        {"^", 0.0f, 0.0f, 2, -2, 16},       // never fewer than no characters
        {"", 0.0f, 0.0f, 2, -2, 16},        // an empty text is -spacing wide
        {"abcd", 20.0f, 26.0f, 2, 86, 26},  // spacing scales: trunc(20/16*2) = 2
        {"abcd", 12.5f, 16.25f, 2, 53, 16}, // trunc(12.5/16*2) = 1: 4 x 13.5 - 1
        {"ab", 40.0f, 52.0f, 3, 87, 52},    // trunc(40/16*3) = 7: 2 x 47 - 7
    };
    for (const ExtentCase& c : cases) {
        cTextRender font("font", 16.0f, 16.0f, c.spacing);
        font.charWidth = c.width;
        font.charHeight = c.height;
        // The position is filled in beforehand because GetTextExtent must set the size and leave x
        // and y as the caller had them.
        rect out{5, 6, 0, 0};
        EXPECT_TRUE(font.GetTextExtent(c.text, out));
        EXPECT_EQ(out.w, c.w) << c.text << " at " << c.width;
        EXPECT_EQ(out.h, c.h) << c.text << " at " << c.width;
        EXPECT_EQ(out.x, 5);
        EXPECT_EQ(out.y, 6);
    }
}

// A character counts once its glyph width is passed, without waiting for the spacing after it. The
// expected values follow (x + 2) / 22 cut to a whole number: 19 gives 21 / 22 = 0, 20 gives 22 /
// 22 = 1, and 100 gives 102 / 22 = 4.
TEST(TextExtent, CharIndexIsTheNumberOfWholeAdvances) {
    cTextRender font("font", 16.0f, 16.0f, 2);
    font.charWidth = 20.0f; // advance 22
    const std::pair<float, int> cases[] = {{0.0f, 0},  {19.0f, 0},  {20.0f, 1},
                                           {42.0f, 2}, {100.0f, 4}, {325.0f, 14}};
    for (const auto& c : cases) {
        float x = c.first;
        EXPECT_EQ(font.GetCharIndexAt(x), c.second) << c.first;
    }
}

TEST(TextExtent, HostileSpacingNeitherOverflowsNorDividesByZero) {
    cTextRender wide("font", 16.0f, 16.0f, 2147483647);
    // Four times the glyph width also scales the spacing by four, so it leaves the int range even
    // before 300 advances are added up.
    wide.charWidth = 64.0f;
    rect out{};
    wide.GetTextExtent(std::string(300, 'x'), out);
    EXPECT_EQ(out.w, 2147483647); // held at the largest width, not wrapped

    cTextRender cancelled("font", 16.0f, 16.0f, -16); // no advance at all
    float x = 50.0f;
    EXPECT_EQ(cancelled.GetCharIndexAt(x), 0);
}

// Codes below 0x20 are dropped in both styles. Style 1 also stops after 0x9f: 0x20 to 0x9f is 128
// codes, the same step that separates the two styles' list bases in the Print test below.
TEST(TextGlyphs, BytesWithoutAGlyphDrawNothing) {
    const std::string text = std::string("A\x01") + "\x1f" + "z" + "\x9f" + "\xa0" + "\xff";
    EXPECT_EQ(DrawableGlyphs(text, 0), std::string("Az\x9f\xa0\xff"));
    EXPECT_EQ(DrawableGlyphs(text, 1), std::string("Az\x9f"));
    EXPECT_EQ(DrawableGlyphs("^1 ok", 1), "^1 ok"); // Print draws the markup too
}

class PrintTest : public GuiTest {};

TEST_F(PrintTest, ScalesToTheRequestedSizeAndPicksTheStyle) {
    cTextRender& font = *manager.fonts[0];
    // The fixture's font has no sheet and so a base of 0; a base set by hand makes the style's
    // offset visible, 500 + 128 = 628 for style 1.
    font.listBase = 500;
    int x = 10, y = 20;

    font.charWidth = 32.0f;
    font.charHeight = 16.0f;
    font.style = 1;
    font.Print("Hi\x01", x, y, true);
    font.style = 7; // any other style value is style 0
    // The last argument turns scaling on. With false the scale stays 1 although charWidth is still
    // 32, twice the glyph width.
    font.Print("Hi", x, y, false);
    font.charWidth = 0.0f;
    font.charHeight = 0.0f;
    font.style = 0;
    // A requested size of 0 stands for the glyph size, so scaling is on here but comes out as 1 in
    // both directions.
    font.Print("Hi", x, y, true);

    const std::vector<DrawCall> texts = renderer.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Hi");
    EXPECT_EQ(texts[0].listBase, 628u);
    EXPECT_FLOAT_EQ(texts[0].sx, 2.0f);
    EXPECT_FLOAT_EQ(texts[0].sy, 1.0f);
    EXPECT_EQ(texts[0].x, 10);
    EXPECT_EQ(texts[0].y, 20);
    EXPECT_EQ(texts[1].listBase, 500u);
    EXPECT_FLOAT_EQ(texts[1].sx, 1.0f);
    EXPECT_FLOAT_EQ(texts[2].sx, 1.0f);
    EXPECT_FLOAT_EQ(texts[2].sy, 1.0f);
}

TEST_F(PrintTest, FontWithoutGlyphSheetMeasuresButHasNoLists) {
    cTextRender& font = *manager.fonts[0];
    EXPECT_EQ(font.texture, nullptr);
    EXPECT_EQ(font.listBase, 0u);
    rect out;
    font.GetTextExtent("ab", out);
    // Two advances of 16 + 2 less the last spacing: 36 - 2 = 34. Measuring depends on the glyph
    // size, not on a loaded texture.
    EXPECT_EQ(out.w, 34);
}

// Index 3 means font 3 / 2 = 1 in style 3 % 2 = 1, so two fonts cover indices 0 to 3 and 4 is out
// of range. A negative index has to be refused before halving, since -1 / 2 is 0 in C++ and would
// pick the first font.
TEST_F(PrintTest, PickFontTakesHalfTheIndexAndTheStyleFromItsParity) {
    manager.fonts.push_back(new cTextRender("font", 16.0f, 16.0f, 0));
    EXPECT_EQ(PickFont(&manager, -1), nullptr);
    EXPECT_EQ(PickFont(&manager, 4), nullptr);
    EXPECT_EQ(PickFont(nullptr, 0), nullptr);
    cTextRender* font = PickFont(&manager, 3);
    ASSERT_EQ(font, manager.fonts[1]);
    EXPECT_EQ(font->style, 1);
    font = PickFont(&manager, 0);
    ASSERT_EQ(font, manager.fonts[0]);
    EXPECT_EQ(font->style, 0);
    EXPECT_EQ(PickFont(&manager, 1)->style, 1);
    // Picking index 1 has just changed the font that index 0 returned, so a caller must print
    // before the same font is picked again in another style.
    EXPECT_EQ(manager.fonts[0]->style, 1); // the style lives in the shared font
}

TEST_F(PrintTest, ManagerInitReadsTheFontsOfTheResourceList) {
    TempDirectory dir;
    // The lines end in carriage return and line feed. Headers are compared whole, so the carriage
    // return must be gone before "[fonts]" can match. No files exist for fontA and fontB, yet both
    // entries become fonts.
    dir.Write("game.dat", "[objects]\r\nball.3ds\r\n[fonts]\r\nfontA 2\r\nfontB 0\r\n[end]\r\n");
    dir.Enter();
    cGUIManager gui;
    int w = 800, h = 600;
    EXPECT_TRUE(gui.Init("game.dat", w, h));
    ASSERT_EQ(gui.fonts.size(), 2u);
    EXPECT_EQ(gui.fonts[0]->spacing, 2);
    EXPECT_EQ(gui.fonts[1]->spacing, 0);
    EXPECT_FLOAT_EQ(gui.fonts[1]->glyphWidth, 16.0f);

    cGUIManager missing;
    EXPECT_FALSE(missing.Init("nothing.dat", w, h));
    EXPECT_TRUE(missing.fonts.empty());
}

// Glyphs are drawn with linear filtering, which reads level 0 only: mipmap
// levels of the sheet would be memory that changes no pixel.
TEST_F(PrintTest, TheGlyphSheetHoldsNoMipmapLevels) {
    // One opaque white 16 x 16 picture is enough, as the test looks at the upload and the filter
    // and not at the pixels.
    TempDirectory dir;
    PngShape sheet;
    sheet.width = sheet.height = 16;
    sheet.colorType = PNG_COLOR_TYPE_RGBA;
    sheet.rows.assign(16 * 16 * 4, 0xff);
    dir.Write("sheet.png", EncodePng(sheet));
    dir.Write("game.dat", "[fonts]\nsheet.png 2\n[end]\n");
    dir.Enter();
    // The driver has to be in place before Init, which loads the sheet and makes the upload being
    // examined.
    RecordingTextureDriver textures;
    cGUIManager gui;
    int w = 800, h = 600;
    ASSERT_TRUE(gui.Init("game.dat", w, h));
    ASSERT_EQ(gui.fonts.size(), 1u);
    ASSERT_NE(gui.fonts[0]->texture, nullptr);
    const unsigned name = gui.fonts[0]->texture->names.at(0);
    const std::vector<TextureCall> uploads = textures.UploadCalls(name);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].b, 0) << "uploaded with mipmaps";
    // OpenGL's default minifying filter reads mipmap levels, and a texture without them would be
    // incomplete, so the filter must be set along with the single level.
    EXPECT_EQ(textures.Parameter(name, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    gui.DeleteAll();
    // The resource manager belongs to the global game and outlives this test, so it is emptied
    // while the recording driver still exists, after the fonts that point at the texture are
    // deleted.
    g_Game.resources.FreeAll();
}

} // namespace
