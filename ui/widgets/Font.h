#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/widgets/Draw.h"

class cTexture;

// A bitmap font: a glyph sheet of 16 x 16 cells turned into 256 glyph lists.
// Style 0 uses cells 0..127, style 1 cells 128..255; within a style, cell k
// holds the character with byte code k + 32.
class cFont {
public:
    virtual ~cFont() = default;

    // Finds the glyph sheet in the texture table and makes the glyph lists.
    // False when the texture is not found: the font then measures text but
    // draws nothing.
    bool BuildGlyphLists(const std::string& name);

    float glyphWidth = 16.0f;
    float glyphHeight = 16.0f;
    float charWidth = 0.0f; // requested size; 0.0 = the glyph size
    float charHeight = 0.0f;
    unsigned listBase = 0; // glyph list of cell 0; 0 = no lists
    int spacing = 0;       // extra advance after each glyph, in glyph units
    cTexture* texture = nullptr;
};

// A font with the style the next measure or print uses.
class cTextRender : public cFont {
public:
    cTextRender(const std::string& name, float glyphWidth, float glyphHeight, int spacing);

    // Width and height of text at the requested size into out.w, out.h.  A
    // '^' and the byte after it take no room.  Always true.
    bool GetTextExtent(const std::string& text, rect& out);
    // How many character advances fit into x pixels.
    int GetCharIndexAt(float& x);
    // Draws text with the bottom-left corner of its first glyph at (x, y);
    // with scale the glyphs are stretched to the requested size.
    void Print(const std::string& text, int& x, int& y, bool scale);

    // Effective character size and scaled spacing.
    float CharWidth() const { return charWidth != 0.0f ? charWidth : glyphWidth; }
    float CharHeight() const { return charHeight != 0.0f ? charHeight : glyphHeight; }
    int ScaledSpacing() const;

    int style = 0;
};

// How many characters of one line can be seen at the font's requested size
// on a screen this many pixels wide (at least 1): longer lines are cut there.
std::size_t VisibleLineLength(cTextRender& font, int screenWidth);

// The bytes of text that have a glyph in the style (32..255 in style 0,
// 32..159 in style 1); the others draw nothing, so they are left out.
std::string DrawableGlyphs(const std::string& text, int style);

// One line of the "[fonts]" section of a resource list.
struct FontEntry {
    std::string texture;
    int spacing = 0;
};

// The fonts listed in the "[fonts]" sections of a resource list, in order.
// A spacing beyond 1024 glyph units either way is held at that bound.
std::vector<FontEntry> ParseFontSection(const std::vector<std::string>& lines);
