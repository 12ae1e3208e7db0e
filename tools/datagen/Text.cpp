/*
 * Renders UTF-8 text with FreeType and composites it onto images with glow, shadow, outline and a
 * vertical gradient. FontFace::Render turns a string into one coverage mask with its metrics;
 * Width and FitSize measure through that same path, so measured and drawn text agree. DrawText
 * places the mask, widens it with Dilate for the effects and paints the layers from back to front.
 * The shared faces at the end are opened on first use.
 */
#include "datagen/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace datagen {

static const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// The members are assigned only when both library and face are open. After a failure the object
// can still be used: Render checks face_ and returns an empty mask.
FontFace::FontFace(const std::string& fileName) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0)
        return;
    FT_Face face = nullptr;
    std::string path = std::string(kFontDir) + fileName;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "datagen: cannot open the font %s (package fonts-dejavu-core)\n",
                     path.c_str());
        FT_Done_FreeType(lib);
        return;
    }
    library_ = lib;
    face_ = face;
}

FontFace::~FontFace() {
    // The face goes first, because closing the library also frees the faces that belong to it.
    if (face_)
        FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// The lead byte gives the payload bits and the number of bytes to follow, each adding 6 bits: E2
// 99 A5 becomes 2, then 0x99, then 0x2665. Input is not validated; a sequence cut off by the end
// of the string yields what was gathered so far.
std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        uint32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

TextMask FontFace::Render(const std::string& utf8, float pixelSize, float tracking) {
    TextMask m;
    if (!face_)
        return m;
    FT_Face face = static_cast<FT_Face>(face_);
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(1.0f, std::round(pixelSize))));
    std::vector<uint32_t> cps = DecodeUtf8(utf8);
    struct Placed {
        std::vector<unsigned char> bits;
        int w, h, pitch, x, top;
    };
    std::vector<Placed> glyphs;
    float pen = 0;
    int maxTop = 0, maxBottom = 0, minX = 0, maxX = 1;
    for (uint32_t cp : cps) {
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0)
            continue;
        FT_GlyphSlot g = face->glyph;
        Placed p;
        p.w = int(g->bitmap.width);
        p.h = int(g->bitmap.rows);
        p.pitch = g->bitmap.pitch;
        p.x = int(std::lround(pen)) + g->bitmap_left;
        p.top = g->bitmap_top;
        // FreeType reuses the glyph slot on the next load, so the pixels have to be copied now.
        p.bits.assign(g->bitmap.buffer, g->bitmap.buffer + size_t(std::abs(p.pitch)) * p.h);
        maxTop = std::max(maxTop, p.top);
        maxBottom = std::max(maxBottom, p.h - p.top);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x + p.w);
        glyphs.push_back(std::move(p));
        // Advances come in 1/64 pixel. The pen stays fractional and is rounded only per glyph, so
        // rounding errors do not add up along the line.
        pen += g->advance.x / 64.0f + tracking;
    }
    m.advance = pen - tracking;
    // A glyph may reach left of the pen start. With a leftmost pixel at -1, originX is 1, and
    // DrawText subtracts it so the pen start still lands on the requested x.
    m.originX = -minX;
    m.baseline = maxTop;
    m.w = maxX - minX + 1;
    m.h = maxTop + maxBottom + 1;
    m.a.assign(size_t(m.w) * m.h, 0.0f);
    for (const Placed& p : glyphs)
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                int tx = p.x + m.originX + x, ty = m.baseline - p.top + y;
                float v = p.bits[size_t(y) * std::abs(p.pitch) + x] / 255.0f;
                float& d = m.a[size_t(ty) * m.w + tx];
                // Taking the maximum keeps overlapping neighbours from adding up beyond full
                // coverage.
                d = std::max(d, v);
            }
    m.inkTop = m.h;
    m.inkBottom = 0;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.a[size_t(y) * m.w + x] > 0.05f) {
                m.inkTop = std::min(m.inkTop, y);
                m.inkBottom = std::max(m.inkBottom, y + 1);
            }
    // Text without visible ink, such as a single space, gets the full height as its ink range, so
    // the centring and gradient in DrawText still have a valid span.
    if (m.inkTop >= m.inkBottom) {
        m.inkTop = 0;
        m.inkBottom = m.h;
    }
    return m;
}

float FontFace::Width(const std::string& utf8, float pixelSize, float tracking) {
    return Render(utf8, pixelSize, tracking).advance;
}

// Every step renders the whole string again. The loop stops once the size is 6 or less, so very
// long text can still be wider than asked, and a start of 6.5 can end at 5.5.
float FontFace::FitSize(const std::string& utf8, float pixelSize, float width, float tracking) {
    float size = pixelSize;
    while (size > 6.0f && Width(utf8, size, tracking) > width)
        size -= 1.0f;
    return size;
}

static std::vector<float> Dilate(const TextMask& m, float radius, int pad) {
    int w = m.w + 2 * pad, h = m.h + 2 * pad;
    std::vector<float> out(size_t(w) * h, 0.0f);
    int r = int(std::ceil(radius));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    float dist = std::sqrt(float(dx * dx + dy * dy));
                    if (dist > radius + 0.5f)
                        continue;
                    // Coverage fades over the last pixel of the radius. For radius 1 the centre
                    // counts fully, a direct neighbour half and a diagonal one about 0.09, which
                    // gives a smooth edge.
                    float v = m.At(x - pad + dx, y - pad + dy) * Clamp01(radius + 0.5f - dist);
                    best = std::max(best, v);
                }
            out[size_t(y) * w + x] = best;
        }
    return out;
}

void DrawText(Image& img, FontFace& font, const std::string& text, float pixelSize, float x,
              float cy, const TextStyle& st, int align, float tracking) {
    TextMask m = font.Render(text, pixelSize, tracking);
    // A rendered mask is at least 2 wide, even for an empty string, so zero width means the font
    // is missing.
    if (m.w == 0)
        return;
    float left = align < 0 ? x : (align == 0 ? x - m.advance / 2 : x - m.advance);
    int ox = int(std::lround(left)) - m.originX;
    // Centres the visible ink rather than the line box: ink rows 2 to 12 with cy 50 put the mask's
    // top at 43.
    int oy = int(std::lround(cy - (m.inkTop + m.inkBottom) / 2.0f));
    // The margin must hold the widest effect plus the shadow's offset, or blurred edges would be
    // cut off. A 1 pixel outline alone needs 1 + 2 = 3.
    int pad = int(std::ceil(std::max({st.outlineWidth, st.glowRadius * 2, st.shadowBlur * 3}))) +
              2 + int(std::ceil(std::max(std::fabs(st.shadowDx), std::fabs(st.shadowDy))));
    int W = m.w + 2 * pad, H = m.h + 2 * pad;
    auto layer = [&](const std::vector<float>& mask, float blur, float dx, float dy, const Color& c,
                     bool add) {
        // Empty pixels already carry the layer's colour at zero alpha, so blurring does not pull a
        // foreign colour into the soft edges.
        Image tmp(W, H, WithAlpha(c, 0));
        for (int y = 0; y < H; ++y)
            for (int xx = 0; xx < W; ++xx)
                tmp.At(xx, y) = WithAlpha(c, mask[size_t(y) * W + xx]);
        if (blur > 0)
            tmp.GaussianBlur(blur);
        for (int y = 0; y < H; ++y)
            for (int xx = 0; xx < W; ++xx) {
                const Color& s = tmp.At(xx, y);
                int tx = ox - pad + xx + int(dx), ty = oy - pad + y + int(dy);
                if (add)
                    img.Add(tx, ty, Color{s.r, s.g, s.b, 1}, s.a * c.a);
                else
                    img.Blend(tx, ty, Color{s.r, s.g, s.b, 1}, s.a * c.a);
            }
    };
    std::vector<float> base = Dilate(m, 0.0f, pad);
    if (st.glowRadius > 0 && st.glow.a > 0)
        layer(Dilate(m, st.glowRadius * 0.5f, pad), st.glowRadius, 0, 0, st.glow, true);
    // With an outline present the shadow is cast by the outlined shape, so it matches the wider
    // silhouette.
    if (st.shadow.a > 0)
        layer(st.outlineWidth > 0 ? Dilate(m, st.outlineWidth, pad) : base, st.shadowBlur,
              st.shadowDx, st.shadowDy, st.shadow, false);
    if (st.outlineWidth > 0 && st.outline.a > 0)
        layer(Dilate(m, st.outlineWidth, pad), 0, 0, 0, st.outline, false);
    for (int y = 0; y < m.h; ++y) {
        // The gradient spans only the ink rows: with ink from 2 to 12, row 2 gets 0 and row 7 gets
        // 0.5.
        float t = m.inkBottom > m.inkTop
                      ? Clamp01(float(y - m.inkTop) / float(m.inkBottom - m.inkTop))
                      : 0.5f;
        Color c = Mix(st.top, st.bottom, t);
        for (int xx = 0; xx < m.w; ++xx) {
            float v = m.a[size_t(y) * m.w + xx];
            if (v > 0)
                img.Blend(ox + xx, oy + y, WithAlpha(c, 1), v * c.a);
        }
    }
}

// Each face is opened once and shared by all callers; a failed open is not tried again.
FontFace& SansBold() {
    static FontFace f("DejaVuSans-Bold.ttf");
    return f;
}
FontFace& Sans() {
    static FontFace f("DejaVuSans.ttf");
    return f;
}
FontFace& SansCondensedBold() {
    static FontFace f("DejaVuSansCondensed-Bold.ttf");
    return f;
}
} // namespace datagen
