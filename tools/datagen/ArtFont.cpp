// The interface's glyph sheet data/font0.png: 16 x 16 cells of 16 pixels,
// white glyphs on transparent. Cells 0..127 hold style 0 (bold), cells
// 128..255 style 1 (condensed bold with a dark rim for text over the
// playfield); in both, cell k is the character with byte code k + 32
// (Windows-1252 above 127). Rendered from DejaVu through FreeType at four
// times the size and filtered down.
//
// Every glyph is at most about half a cell wide: game.dat advances the text
// by 9 of a cell's 16 units (spacing -7), which the dialogs' fixed captions
// need to fit their controls ("1024 x 768" beside its check box, "Music"
// before its bar).
#include "datagen/Generator.h"
#include "datagen/Image.h"
#include "datagen/Text.h"

#include <cmath>

namespace datagen {

// Windows-1252 code points of the bytes 128..159 (0 where the code page has
// no character).
static const uint32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

static std::string Utf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 63));
    } else {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 63));
        s += char(0x80 | (cp & 63));
    }
    return s;
}

// Draws one glyph into a 64 x 64 cell: cap height about 44 pixels, baseline
// at row 53, narrowed where its ink is wider than maxWidth.
static Image GlyphCell(FontFace& font, uint32_t cp, float maxWidth, bool rim) {
    const int C = 64;
    Image cell(C, C, Rgb(1, 1, 1, 0));
    if (cp == 0 || cp == ' ')
        return cell;
    TextMask m = font.Render(Utf8(cp), 56);
    if (m.w == 0)
        return cell;
    int x0 = m.w, x1 = 0;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.At(x, y) > 0.02f) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x + 1);
            }
    if (x1 <= x0)
        return cell;
    float inkW = float(x1 - x0);
    float sx = std::min(1.0f, maxWidth / inkW);
    float cx = C / 2.0f;
    const int baseline = 53;
    Image glyph(C, C, Rgb(1, 1, 1, 0));
    for (int y = 0; y < C; ++y)
        for (int x = 0; x < C; ++x) {
            float gx = (x + 0.5f - cx) / sx + (x0 + x1) / 2.0f, gy = y - baseline + m.baseline;
            int ix = int(std::floor(gx)), iy = int(gy);
            float fx = gx - ix - 0.5f;
            float a = m.At(ix, iy) * (1 - std::fabs(fx)) +
                      m.At(fx > 0 ? ix + 1 : ix - 1, iy) * std::fabs(fx);
            glyph.At(x, y) = Rgb(1, 1, 1, Clamp01(a));
        }
    if (rim) {
        // A dark rim four pixels wide (one pixel after filtering).
        for (int y = 0; y < C; ++y)
            for (int x = 0; x < C; ++x) {
                float best = 0;
                for (int dy = -4; dy <= 4; ++dy)
                    for (int dx = -4; dx <= 4; ++dx)
                        if (dx * dx + dy * dy <= 18 && x + dx >= 0 && y + dy >= 0 && x + dx < C &&
                            y + dy < C)
                            best = std::max(best, glyph.At(x + dx, y + dy).a);
                cell.At(x, y) = Rgb(0.05f, 0.05f, 0.1f, best * 0.85f);
            }
    }
    cell.Draw(glyph, 0, 0);
    return cell;
}

static bool GenerateFont(const std::string& gameDir) {
    Image sheet(256, 256, Rgb(1, 1, 1, 0));
    for (int style = 0; style < 2; ++style)
        for (int k = 0; k < 128; ++k) {
            int code = k + 32;
            uint32_t cp = code < 128 ? uint32_t(code) : kCp1252High[code - 128];
            if (code == 127)
                cp = 0;
            Image cell = style == 0 ? GlyphCell(SansBold(), cp, 34, false)
                                    : GlyphCell(SansCondensedBold(), cp, 32, true);
            int i = style * 128 + k;
            sheet.DrawScaled(cell, float((i % 16) * 16), float((i / 16) * 16), 16, 16);
        }
    // Keep the colour white wherever the sheet is transparent, so filtering
    // never darkens the glyph edges (style 1 keeps its dark rim).
    return sheet.SavePng(gameDir + "/data/font0.png", true);
}

DATAGEN_REGISTER("font", GenerateFont);

} // namespace datagen
