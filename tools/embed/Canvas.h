#pragma once

#include <cstdint>
#include <vector>

namespace embed {

struct Color {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 255;
};

// A small RGBA raster with the few drawing operations the pictures need.
// Rows run top to bottom.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Blends `c` over the pixel with the colour's alpha times `coverage`.
    void Blend(int x, int y, Color c, float coverage = 1.0f);
    void FillRect(int x, int y, int w, int h, Color c);
    // A brick: a filled box lit from the top left, with darker lower edges.
    void Bevel(int x, int y, int w, int h, Color c, int edge);
    // An anti-aliased ball lit from the top left.
    void Ball(float cx, float cy, float radius, Color c);
    // A soft round glow that fades out to the radius.
    void Glow(float cx, float cy, float radius, Color c);
    // Text in a 5 x 7 block font, `scale` pixels per font pixel.
    void Text(int x, int y, const char* text, int scale, Color c);
    static int TextWidth(const char* text, int scale);

    std::vector<unsigned char> Rgb() const;
    std::vector<unsigned char> Rgba() const;

private:
    int m_width;
    int m_height;
    std::vector<float> m_pixels; // r, g, b, a in 0..1
};

// The two pictures the program carries.
Canvas DrawSplash();
Canvas DrawIcon();

} // namespace embed
