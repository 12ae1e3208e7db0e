#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// A colour with straight (not premultiplied) alpha, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};

Color Rgb(float r, float g, float b, float a = 1.0f);
Color Hex(uint32_t rgb, float a = 1.0f);
Color Mix(const Color& x, const Color& y, float t);
Color Scale(const Color& c, float k); // scales r, g, b, keeps alpha
Color WithAlpha(const Color& c, float a);
float Clamp01(float v);
float Smooth(float e0, float e1, float x);

// An RGBA picture held as floats, row 0 at the top as in every picture file.
// Shapes are painted through signed distance functions, which gives clean
// anti-aliased edges without a rasteriser of polygons.
class Image {
public:
    Image() = default;
    Image(int w, int h, Color fill = Color());

    int Width() const { return w_; }
    int Height() const { return h_; }
    Color& At(int x, int y) { return px_[size_t(y) * w_ + x]; }
    const Color& At(int x, int y) const { return px_[size_t(y) * w_ + x]; }
    Color Sample(float x, float y) const; // bilinear, clamped at the edges

    void Blend(int x, int y, const Color& c, float coverage = 1.0f);
    void Add(int x, int y, const Color& c, float coverage = 1.0f);
    void Fill(const Color& c);

    // Paints every pixel of the box whose centre lies inside sdf (< 0), with
    // a one-pixel soft edge; paint(x, y, d) gives the colour there.
    template <class Sdf, class Paint>
    void FillSdf(float x0, float y0, float x1, float y1, Sdf sdf, Paint paint,
                 bool additive = false) {
        int ix0 = ClampX(int(x0) - 1), iy0 = ClampY(int(y0) - 1);
        int ix1 = ClampX(int(x1) + 1), iy1 = ClampY(int(y1) + 1);
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float d = sdf(px, py);
                float cov = Clamp01(0.5f - d);
                if (cov <= 0.0f)
                    continue;
                Color c = paint(px, py, d);
                if (additive)
                    Add(x, y, c, cov);
                else
                    Blend(x, y, c, cov);
            }
    }
    // Runs paint over every pixel (colour replaced).
    template <class Paint> void Shade(Paint paint) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                At(x, y) = paint(x + 0.5f, y + 0.5f);
    }

    void FillRoundRect(float x, float y, float w, float h, float r, const Color& c);
    void FillCircle(float cx, float cy, float r, const Color& c);
    void StrokeCircle(float cx, float cy, float r, float width, const Color& c);
    void Line(float x0, float y0, float x1, float y1, float width, const Color& c,
              bool additive = false);
    void Glow(float cx, float cy, float r, const Color& c); // additive soft spot

    // Blends src over this picture, src scaled to the rectangle (area filter).
    void DrawScaled(const Image& src, float x, float y, float w, float h, float opacity = 1.0f);
    void Draw(const Image& src, int x, int y, float opacity = 1.0f);
    Image Resized(int w, int h) const;
    void GaussianBlur(float radius);

    bool SavePng(const std::string& path, bool alpha) const;
    bool SaveJpeg(const std::string& path, int quality) const;

private:
    int ClampX(int x) const { return x < 0 ? 0 : (x >= w_ ? w_ - 1 : x); }
    int ClampY(int y) const { return y < 0 ? 0 : (y >= h_ ? h_ - 1 : y); }
    int w_ = 0, h_ = 0;
    std::vector<Color> px_;
};

// Signed distances (negative inside), in pixels.
float SdRoundRect(float px, float py, float cx, float cy, float hw, float hh, float r);
float SdCircle(float px, float py, float cx, float cy, float r);
float SdSegment(float px, float py, float ax, float ay, float bx, float by, float r);
float SdPolygon(float px, float py, const std::vector<float>& xy);

// Deterministic value noise and its fractal sum, roughly 0..1.
uint32_t Hash(uint32_t v);
float HashUnit(uint32_t v); // 0..1
float Noise2(float x, float y, uint32_t seed);
float Fbm(float x, float y, int octaves, uint32_t seed);
// Tileable fractal noise with the given period in noise cells.
float FbmTile(float x, float y, int period, int octaves, uint32_t seed);

// A small deterministic generator for placement decisions.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 1u) {}
    uint32_t Next();
    float Unit();                    // 0..1
    float Range(float lo, float hi); // lo..hi
private:
    uint32_t s_;
};

// Creates every missing folder of a path (the file part excluded).
bool MakeDirsFor(const std::string& filePath);
bool WriteTextFile(const std::string& path, const std::string& text);
bool WriteBinaryFile(const std::string& path, const std::vector<unsigned char>& bytes);

} // namespace datagen
