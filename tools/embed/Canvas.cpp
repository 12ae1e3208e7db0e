/*
 * Draws shapes and block text into a raster of floats and turns it into bytes. Shapes and text all
 * reach the pixels through Blend, some by way of FillRect, so clipping and alpha mixing happen in
 * one place and a shape may hang over the border. Colour is held already multiplied by its alpha;
 * Rgb hands it out as it stands, while Rgba divides the alpha out again. Later drawing covers
 * earlier drawing, so callers work from back to front.
 */
#include "embed/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace embed {

namespace {

float Clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

// Rows of the 5 x 7 glyphs, bit 4 the leftmost column.
struct Glyph {
    char ch;
    unsigned char rows[7];
};

// Holds the letters of the two captions in Pictures.cpp, the full stop and the space. In 'L' the
// rows of 0x10 light the leftmost column alone and the last row, 0x1F, lights all five.
constexpr Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

const Glyph* FindGlyph(char ch) {
    for (const Glyph& g : kGlyphs) {
        if (g.ch == ch)
            return &g;
    }
    return nullptr;
}

} // namespace

// The sizes are widened before they are multiplied, so the product is not bound to the range of
// int. Each pixel starts as transparent black.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f) {}

void Canvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    const float alpha = Clamp01(c.a / 255.0f * coverage);
    float* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    const float src[3] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
    // White at alpha 0.5 on a fresh pixel stores colour 0.5 and alpha 0.5. Both are weighted means
    // of values in 0..1 and stay in that range up to rounding, which is why Rgb can round without
    // a clamp.
    for (int i = 0; i < 3; ++i)
        p[i] = Clamp01(src[i]) * alpha + p[i] * (1.0f - alpha);
    p[3] = alpha + p[3] * (1.0f - alpha);
}

void Canvas::FillRect(int x, int y, int w, int h, Color c) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i)
            Blend(i, j, c);
    }
}

void Canvas::Bevel(int x, int y, int w, int h, Color c, int edge) {
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            float light = 1.0f - 0.25f * static_cast<float>(j) / static_cast<float>(h);
            if (i < edge || j < edge)
                light = 1.35f;
            // Tested after the light edge, so the dark one wins the corners they share, top right
            // and bottom left.
            if (i >= w - edge || j >= h - edge)
                light = 0.55f;
            // A lit edge can exceed the range: 220 * 1.35 gives 297, which is cut to 255.
            Blend(x + i, y + j,
                  Color{std::min(255, static_cast<int>(c.r * light)),
                        std::min(255, static_cast<int>(c.g * light)),
                        std::min(255, static_cast<int>(c.b * light)), c.a});
        }
    }
}

void Canvas::Ball(float cx, float cy, float radius, Color c) {
    const int x0 = static_cast<int>(std::floor(cx - radius - 1));
    const int y0 = static_cast<int>(std::floor(cy - radius - 1));
    const int x1 = static_cast<int>(std::ceil(cx + radius + 1));
    const int y1 = static_cast<int>(std::ceil(cy + radius + 1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = (x + 0.5f - cx) / radius;
            const float dy = (y + 0.5f - cy) / radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The distance to the rim in pixels plus a half: a pixel centre on the rim gets 0.5,
            // one half a pixel further in gets 1 and one half a pixel further out gets 0.
            const float coverage = Clamp01((1.0f - d) * radius + 0.5f);
            if (coverage <= 0.0f)
                continue;
            // Rim pixels can have d just above 1; without the max the root would be NaN there.
            const float nz = std::sqrt(std::max(0.0f, 1.0f - d * d));
            // Light from the top left and the viewer.
            const float diffuse = Clamp01(-0.5f * dx - 0.5f * dy + 0.7f * nz);
            const float shine = std::pow(Clamp01(-0.4f * dx - 0.4f * dy + 0.82f * nz), 24.0f);
            const float k = 0.25f + 0.85f * diffuse;
            Blend(x, y,
                  Color{std::min(255, static_cast<int>(c.r * k + 255 * shine)),
                        std::min(255, static_cast<int>(c.g * k + 255 * shine)),
                        std::min(255, static_cast<int>(c.b * k + 255 * shine)), c.a},
                  coverage);
        }
    }
}

void Canvas::Glow(float cx, float cy, float radius, Color c) {
    for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y) {
        for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
            const float dx = (x + 0.5f - cx) / radius;
            const float dy = (y + 0.5f - cy) / radius;
            const float fade = Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            // Squaring makes the glow fall off faster: halfway to the radius the coverage is 0.25
            // instead of 0.5.
            Blend(x, y, c, fade * fade);
        }
    }
}

int Canvas::TextWidth(const char* text, int scale) {
    const int n = static_cast<int>(std::strlen(text));
    // A character takes five columns and a gap, but the last gap is not counted: 7 letters at
    // scale 6 give (42 - 1) * 6 = 246.
    return n == 0 ? 0 : (n * 6 - 1) * scale;
}

void Canvas::Text(int x, int y, const char* text, int scale, Color c) {
    for (const char* p = text; *p != '\0'; ++p, x += 6 * scale) {
        const Glyph* glyph = FindGlyph(*p);
        // The step in the loop header still runs, so a character without a glyph leaves a blank
        // cell and the text keeps the length TextWidth gives.
        if (glyph == nullptr)
            continue;
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                if (glyph->rows[row] & (0x10 >> col))
                    FillRect(x + col * scale, y + row * scale, scale, scale, c);
            }
        }
    }
}

std::vector<unsigned char> Canvas::Rgb() const {
    std::vector<unsigned char> out;
    out.reserve(static_cast<std::size_t>(m_width) * m_height * 3);
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        for (int k = 0; k < 3; ++k)
            out.push_back(static_cast<unsigned char>(std::lround(m_pixels[i + k] * 255.0f)));
    }
    return out;
}

std::vector<unsigned char> Canvas::Rgba() const {
    std::vector<unsigned char> out;
    out.reserve(m_pixels.size());
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        const float a = m_pixels[i + 3];
        for (int k = 0; k < 3; ++k) {
            // The raster keeps colour blended over black; undo that for RGBA.
            const float v = a > 0.0f ? m_pixels[i + k] / a : 0.0f;
            out.push_back(static_cast<unsigned char>(std::lround(Clamp01(v) * 255.0f)));
        }
        out.push_back(static_cast<unsigned char>(std::lround(a * 255.0f)));
    }
    return out;
}

} // namespace embed
