#include "ui/widgets/Font.h"

#include "game/control/Game.h"
#include "game/control/GameTick.h"
#include "render/ResourceManager.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Largest spacing a font list may ask for, in glyph units, either way: far
// beyond any sensible font, small enough that the pixel arithmetic of text
// extents and layouts stays within int.
constexpr long FONT_SPACING_LIMIT = 1024;

// trunc(v) as an int, saturated instead of undefined when out of range.
int TruncToInt(float v) {
    // NaN fails both comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(v))
        return 0;
    // The largest int rounds up to 2147483648 as a float, so the test must include equality.
    if (v >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace

bool cFont::BuildGlyphLists(const std::string& name) {
    // Glyphs are drawn with plain linear filtering, which never reads mipmap
    // levels: none are built for the sheet.
    const int index = g_Game.resources.GetTexture(name, false);
    if (index < 0 || index >= static_cast<int>(cResourceManager::Textures.size()) ||
        !cResourceManager::Textures[index])
        return false;
    texture = cResourceManager::Textures[index];
    texture->SetFilter(3, -1);
    listBase = GuiRenderer().BuildGlyphLists(glyphWidth, glyphHeight, spacing);
    return true;
}

cTextRender::cTextRender(const std::string& name, float glyphW, float glyphH, int glyphSpacing) {
    glyphWidth = glyphW;
    glyphHeight = glyphH;
    spacing = glyphSpacing;
    charWidth = 0.0f;
    charHeight = 0.0f;
    listBase = 0;
    style = 0;
    // Must come last: the glyph size and spacing set above are built into the lists.
    BuildGlyphLists(name);
}

int cTextRender::ScaledSpacing() const {
    // With glyphs 16 wide drawn at 24, a spacing of -4 becomes 1.5 * -4 = -6.
    return TruncToInt(CharWidth() / glyphWidth * static_cast<float>(spacing));
}

bool cTextRender::GetTextExtent(const std::string& text, rect& out) {
    int marks = 0;
    for (char c : text) {
        if (c == '^')
            ++marks;
    }
    // "^1Hi" has four bytes and one mark, leaving 2 characters. A lone "^" gives -1, hence the
    // clamp.
    int n = static_cast<int>(text.size()) - 2 * marks;
    if (n < 0)
        n = 0;
    const float sp = static_cast<float>(ScaledSpacing());
    // No spacing follows the last glyph: five characters of width 16 with spacing -4 take 12 * 5 +
    // 4 = 64.
    out.w = TruncToInt((sp + CharWidth()) * static_cast<float>(n) - sp);
    out.h = TruncToInt(CharHeight());
    return true;
}

int cTextRender::GetCharIndexAt(float& x) {
    const float sp = static_cast<float>(ScaledSpacing());
    const float advance = sp + CharWidth();
    // A spacing that cancels the glyph width leaves no advance to count.
    if (advance <= 0.0f)
        return 0;
    // Inverse of the width in GetTextExtent: for x 64 in that example, (-4 + 64) / 12 gives 5.
    return TruncToInt((sp + x) / advance);
}

void cTextRender::Print(const std::string& text, int& x, int& y, bool scale) {
    float sx = 1.0f;
    float sy = 1.0f;
    if (scale) {
        if (charWidth != 0.0f && charWidth != glyphWidth)
            sx = charWidth / glyphWidth;
        if (charHeight != 0.0f && charHeight != glyphHeight)
            sy = charHeight / glyphHeight;
    }
    // Bound through the GUI's renderer, like every other picture of the GUI,
    // so that a recorded frame holds it.
    if (const unsigned name = texture ? texture->Advance(g_Tick.frameMs) : 0u)
        GuiRenderer().BindTexture(name);
    const int glyphStyle = style == 1 ? 1 : 0;
    // Style 1 starts 128 lists further on. A listBase of 0 must stay 0, or the offset would make
    // it look like a real list.
    GuiRenderer().Glyphs(*this, listBase == 0 ? 0 : listBase + 128u * glyphStyle,
                         DrawableGlyphs(text, glyphStyle), x, y, sx, sy);
}

std::size_t VisibleLineLength(cTextRender& font, int screenWidth) {
    float width = static_cast<float>(screenWidth);
    return static_cast<std::size_t>(std::max(1, font.GetCharIndexAt(width) + 1));
}

std::string DrawableGlyphs(const std::string& text, int style) {
    // In style 1 byte 159 lands on cell 128 - 32 + 159 = 255, the last one; higher bytes would run
    // past the font's lists.
    const int last = style == 1 ? 159 : 255;
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes above 127 would turn negative and be dropped without this
        // cast.
        const int code = static_cast<unsigned char>(c);
        if (code >= 32 && code <= last)
            out += c;
    }
    return out;
}

std::vector<FontEntry> ParseFontSection(const std::vector<std::string>& lines) {
    std::vector<FontEntry> fonts;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == ';')
            continue;
        if (line == "[fonts]") {
            inside = true;
            continue;
        }
        if (line == "[end]") {
            inside = false;
            continue;
        }
        if (!inside)
            continue;
        // "sheet -4" yields the texture "sheet" and spacing -4; a line without a blank is skipped.
        const std::string::size_type blank = line.find(' ');
        if (blank == std::string::npos)
            continue;
        FontEntry entry;
        entry.texture = line.substr(0, blank);
        const long spacing = std::strtol(line.c_str() + blank + 1, nullptr, 10);
        // Clamped while still a long, which may hold values that do not fit an int.
        entry.spacing =
            static_cast<int>(std::clamp(spacing, -FONT_SPACING_LIMIT, FONT_SPACING_LIMIT));
        fonts.push_back(entry);
    }
    return fonts;
}
