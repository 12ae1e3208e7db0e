/*
 * Paints images in memory as float RGBA pixels with straight alpha and writes them as 8-bit PNG or
 * JPEG. Filled shapes and lines hand FillSdf a bounding box and a signed distance that is negative
 * inside, while Glow, Draw and DrawScaled go through Add or Blend, which clip to the image. The
 * noise functions depend only on their arguments and seed, but Rng carries state, so the order of
 * its draws shapes the result. File output starts in CreateForWriting, which makes the folders
 * first, and failures to create or close a file come back as false.
 */
#include "datagen/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>

#include <jpeglib.h>
#include <png.h>

namespace datagen {

Color Rgb(float r, float g, float b, float a) {
    return Color{r, g, b, a};
}

// Reads 0xRRGGBB and ignores the top byte; 0x3050C0 becomes about 0.19, 0.31, 0.75. The values are
// used as they are, without gamma conversion.
Color Hex(uint32_t rgb, float a) {
    return Color{((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f,
                 a};
}

// t is not clamped, so values outside 0 to 1 extrapolate. Alpha is mixed like the colours, without
// weighting them by it.
Color Mix(const Color& x, const Color& y, float t) {
    return Color{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                 x.a + (y.a - x.a) * t};
}

// Leaves alpha alone, so scaling by 0 gives opaque black from an opaque colour, not transparency.
// Results above 1 are kept until something clamps them.
Color Scale(const Color& c, float k) {
    return Color{c.r * k, c.g * k, c.b * k, c.a};
}

Color WithAlpha(const Color& c, float a) {
    return Color{c.r, c.g, c.b, a};
}

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// With e0 greater than e1 the ramp falls instead of rising: Smooth(1.3, 0.2, r) is 1 up to 0.2,
// 0.5 at 0.75 and 0 from 1.3. The two edges must differ, or the division is by zero.
float Smooth(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

Image::Image(int w, int h, Color fill) : w_(w), h_(h), px_(size_t(w) * h, fill) {}

// Bilinear lookup with pixel centres at half coordinates: x = 0.5 gives pixel 0 exactly and x =
// 1.0 an even mix of pixels 0 and 1. Lookups past the border repeat the edge pixel.
Color Image::Sample(float x, float y) const {
    x -= 0.5f;
    y -= 0.5f;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto get = [&](int xx, int yy) { return At(ClampX(xx), ClampY(yy)); };
    Color a = Mix(get(x0, y0), get(x0 + 1, y0), fx);
    Color b = Mix(get(x0, y0 + 1), get(x0 + 1, y0 + 1), fx);
    return Mix(a, b, fy);
}

// Source-over compositing; coverage scales the colour's alpha. Pixels outside the image are
// ignored, so callers need not clip.
void Image::Blend(int x, int y, const Color& c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return;
    Color& d = At(x, y);
    float sa = Clamp01(c.a * coverage);
    if (sa <= 0.0f)
        return;
    float oa = sa + d.a * (1.0f - sa);
    if (oa <= 0.0f) {
        d = Color();
        return;
    }
    // Dividing by the resulting alpha returns to straight colour. White at half coverage over a
    // transparent pixel stays white with alpha 0.5 instead of turning grey.
    d.r = (c.r * sa + d.r * d.a * (1.0f - sa)) / oa;
    d.g = (c.g * sa + d.g * d.a * (1.0f - sa)) / oa;
    d.b = (c.b * sa + d.b * d.a * (1.0f - sa)) / oa;
    d.a = oa;
}

void Image::Add(int x, int y, const Color& c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return;
    // Light adds up premultiplied, so a glow over a transparent pixel keeps
    // its colour and only its strength becomes the alpha.
    Color& d = At(x, y);
    float k = c.a * coverage;
    // Over an opaque pixel a stays 1 and the light simply adds: 0.5 plus white at k = 0.25 gives
    // 0.75. Over a transparent one a is 0.25 and the colour stays white.
    float a = std::min(1.0f, d.a + k);
    if (a <= 0.0f)
        return;
    d.r = std::min(1.0f, (d.r * d.a + c.r * k) / a);
    d.g = std::min(1.0f, (d.g * d.a + c.g * k) / a);
    d.b = std::min(1.0f, (d.b * d.a + c.b * k) / a);
    d.a = a;
}

void Image::Fill(const Color& c) {
    std::fill(px_.begin(), px_.end(), c);
}

void Image::FillRoundRect(float x, float y, float w, float h, float r, const Color& c) {
    float cx = x + w / 2, cy = y + h / 2;
    FillSdf(
        x, y, x + w, y + h,
        [&](float px, float py) { return SdRoundRect(px, py, cx, cy, w / 2, h / 2, r); },
        [&](float, float, float) { return c; });
}

void Image::FillCircle(float cx, float cy, float r, const Color& c) {
    FillSdf(
        cx - r, cy - r, cx + r, cy + r,
        [&](float px, float py) { return SdCircle(px, py, cx, cy, r); },
        [&](float, float, float) { return c; });
}

// The absolute distance to the circle, less half the width, turns the disc into a ring: r = 10 and
// width = 2 cover radii 9 to 11. The box reaches r + width, which leaves half a width spare around
// it.
void Image::StrokeCircle(float cx, float cy, float r, float width, const Color& c) {
    float o = r + width;
    FillSdf(
        cx - o, cy - o, cx + o, cy + o,
        [&](float px, float py) { return std::fabs(SdCircle(px, py, cx, cy, r)) - width / 2; },
        [&](float, float, float) { return c; });
}

// Distance to the segment gives round ends, and a line of zero length becomes a dot. The box grows
// by half the width so the ends are not cut off.
void Image::Line(float x0, float y0, float x1, float y1, float width, const Color& c,
                 bool additive) {
    float r = width / 2;
    FillSdf(
        std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
        [&](float px, float py) { return SdSegment(px, py, x0, y0, x1, y1, r); },
        [&](float, float, float) { return c; }, additive);
}

// Strength falls as (1 - d²)², from 1 in the middle through about 0.56 at half the radius to 0 at
// r, with no visible rim. r must be positive, as it divides.
void Image::Glow(float cx, float cy, float r, const Color& c) {
    for (int y = ClampY(int(cy - r)); y <= ClampY(int(cy + r)); ++y)
        for (int x = ClampX(int(cx - r)); x <= ClampX(int(cx + r)); ++x) {
            float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
            float d2 = dx * dx + dy * dy;
            // Also drops border pixels that the clamped loop bounds still visit when the glow lies
            // outside the image.
            if (d2 >= 1.0f)
                continue;
            float k = (1.0f - d2);
            Add(x, y, c, k * k);
        }
}

void Image::DrawScaled(const Image& src, float x, float y, float w, float h, float opacity) {
    if (src.w_ == 0 || src.h_ == 0 || w <= 0 || h <= 0)
        return;
    // Source pixels per target pixel. Shrinking 100 pixels to 50 gives 2, so with x = 0 target
    // pixel 3 covers source 6 to 8.
    float sx = src.w_ / w, sy = src.h_ / h;
    for (int ty = ClampY(int(y)); ty <= ClampY(int(std::ceil(y + h)) - 1); ++ty)
        for (int tx = ClampX(int(x)); tx <= ClampX(int(std::ceil(x + w)) - 1); ++tx) {
            // Box filter over the source footprint of this target pixel.
            float fx0 = (tx - x) * sx, fx1 = (tx + 1 - x) * sx;
            float fy0 = (ty - y) * sy, fy1 = (ty + 1 - y) * sy;
            fx0 = std::max(0.0f, fx0);
            fy0 = std::max(0.0f, fy0);
            fx1 = std::min(float(src.w_), fx1);
            fy1 = std::min(float(src.h_), fy1);
            if (fx1 <= fx0 || fy1 <= fy0)
                continue;
            float r = 0, g = 0, b = 0, a = 0, wsum = 0;
            // When neither axis shrinks, the footprint is at most one source pixel and a box
            // average would look blocky, so one bilinear sample is taken instead. If either axis
            // shrinks, the box filter handles both.
            if (sx <= 1.0f && sy <= 1.0f) {
                Color c = src.Sample((fx0 + fx1) / 2, (fy0 + fy1) / 2);
                r = c.r * c.a;
                g = c.g * c.a;
                b = c.b * c.a;
                a = c.a;
                wsum = 1;
            } else {
                for (int yy = int(fy0); yy < int(std::ceil(fy1)); ++yy)
                    for (int xx = int(fx0); xx < int(std::ceil(fx1)); ++xx) {
                        // Overlap of this source pixel with the footprint. A footprint from 1.5 to
                        // 3.5 weighs pixels 1, 2 and 3 by 0.5, 1 and 0.5.
                        float wx = std::min(fx1, xx + 1.0f) - std::max(fx0, float(xx));
                        float wy = std::min(fy1, yy + 1.0f) - std::max(fy0, float(yy));
                        float k = wx * wy;
                        const Color& c = src.At(std::min(xx, src.w_ - 1), std::min(yy, src.h_ - 1));
                        r += c.r * c.a * k;
                        g += c.g * c.a * k;
                        b += c.b * c.a * k;
                        a += c.a * k;
                        wsum += k;
                    }
            }
            if (wsum <= 0 || a <= 0)
                continue;
            // Colour is divided by the summed alpha, so transparent source pixels do not darken
            // it, while alpha is averaged over the whole footprint. The check above keeps both
            // divisors above zero.
            Color c{r / a, g / a, b / a, a / wsum};
            // Share of the target pixel inside the rectangle, which softens fractional edges: with
            // x = 2.25, pixel 2 gets 0.75.
            float covx = std::min(1.0f, std::min(tx + 1.0f, x + w) - std::max(float(tx), x));
            float covy = std::min(1.0f, std::min(ty + 1.0f, y + h) - std::max(float(ty), y));
            Blend(tx, ty, c, opacity * covx * covy);
        }
}

void Image::Draw(const Image& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.h_; ++sy)
        for (int sx = 0; sx < src.w_; ++sx)
            Blend(x + sx, y + sy, src.At(sx, sy), opacity);
}

// The target rectangle lies exactly on the pixel grid, so edge coverage is 1 throughout. Width and
// height scale separately, so the proportions may change.
Image Image::Resized(int w, int h) const {
    Image out(w, h);
    out.DrawScaled(*this, 0, 0, float(w), float(h));
    return out;
}

void Image::GaussianBlur(float radius) {
    // radius is the standard deviation and the kernel stops at 2.5 of them: radius 2 gives r = 5
    // and 11 weights. Zero or a negative radius leaves the image untouched.
    int r = int(std::ceil(radius * 2.5f));
    if (r < 1)
        return;
    std::vector<float> k(2 * r + 1);
    float sum = 0;
    for (int i = -r; i <= r; ++i) {
        k[i + r] = std::exp(-0.5f * i * i / (radius * radius));
        sum += k[i + r];
    }
    // Weights must sum to 1, or the cut-off tails would darken the image.
    for (float& v : k)
        v /= sum;
    // Premultiplied passes so that transparent pixels do not bleed black.
    std::vector<Color> tmp(px_.size());
    auto pass = [&](bool horizontal, const std::vector<Color>& in, std::vector<Color>& out) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float cr = 0, cg = 0, cb = 0, ca = 0;
                for (int i = -r; i <= r; ++i) {
                    // Beyond the border the edge pixel is repeated, so the blur does not fade
                    // towards the sides.
                    int xx = horizontal ? ClampX(x + i) : x, yy = horizontal ? y : ClampY(y + i);
                    const Color& c = in[size_t(yy) * w_ + xx];
                    float kk = k[i + r];
                    cr += c.r * kk;
                    cg += c.g * kk;
                    cb += c.b * kk;
                    ca += c.a * kk;
                }
                out[size_t(y) * w_ + x] = Color{cr, cg, cb, ca};
            }
    };
    for (Color& c : px_)
        c = Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    // A Gaussian splits into a horizontal and a vertical pass, which costs two rows of weights per
    // pixel instead of a square. Each pass needs a separate output because it still reads
    // neighbours of pixels it has written.
    pass(true, px_, tmp);
    pass(false, tmp, px_);
    // Back to straight alpha. Almost transparent pixels are skipped, as dividing by a near-zero
    // alpha would blow up their colour.
    for (Color& c : px_)
        if (c.a > 0.0001f)
            c = Color{c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

// Opens a new file for writing, making its folders first; null (with a line
// on stderr) when that fails.
static FILE* CreateForWriting(const std::string& path) {
    if (!MakeDirsFor(path))
        return nullptr;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
    return f;
}

static unsigned char ToByte(float v) {
    return (unsigned char)std::lround(Clamp01(v) * 255.0f);
}

// Without alpha the channel is dropped and the stored colours are written as they are, not
// composited over a background.
bool Image::SavePng(const std::string& path, bool alpha) const {
    FILE* f = CreateForWriting(path);
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp returns 0 when first passed; a later libpng error jumps back here with a non-zero
    // value and takes this branch. The null checks come first because png_jmpbuf needs a valid
    // png.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::fprintf(stderr, "datagen: PNG encoding failed for %s\n", path.c_str());
        return false;
    }
    png_init_io(png, f);
    int channels = alpha ? 4 : 3;
    png_set_IHDR(png, info, w_, h_, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    std::vector<unsigned char> row(size_t(w_) * channels);
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            const Color& c = At(x, y);
            unsigned char* p = &row[size_t(x) * channels];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            if (alpha)
                p[3] = ToByte(c.a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a full disk may only show up here.
    return std::fclose(f) == 0;
}

// Alpha is ignored. The standard libjpeg error handler prints its message and exits the program,
// so an encoding error does not come back as false.
bool Image::SaveJpeg(const std::string& path, int quality) const {
    FILE* f = CreateForWriting(path);
    if (!f)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = w_;
    cinfo.image_height = h_;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs the input colour space set beforehand, and overwrites the quality tables, so
    // jpeg_set_quality has to follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(size_t(w_) * 3);
    // jpeg_write_scanlines advances next_scanline; that is what ends this loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = int(cinfo.next_scanline);
        for (int x = 0; x < w_; ++x) {
            const Color& c = At(x, y);
            row[size_t(x) * 3 + 0] = ToByte(c.r);
            row[size_t(x) * 3 + 1] = ToByte(c.g);
            row[size_t(x) * 3 + 2] = ToByte(c.b);
        }
        JSAMPROW rp = row.data();
        jpeg_write_scanlines(&cinfo, &rp, 1);
    }
    // Writes out the remaining data, so it must come before the file is closed.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}

// Measures from a box shrunk by r, then subtracts r to round the corners. With hw = hh = 10 and r
// = 2, a point 12 to the right of the centre has qx = 4 and qy = -8, giving 2. r should not exceed
// either half size.
float SdRoundRect(float px, float py, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(px - cx) - (hw - r), qy = std::fabs(py - cy) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float SdCircle(float px, float py, float cx, float cy, float r) {
    return std::hypot(px - cx, py - cy) - r;
}

float SdSegment(float px, float py, float ax, float ay, float bx, float by, float r) {
    float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    float len2 = bax * bax + bay * bay;
    // Position of the nearest point along the segment, held between its ends. A segment of zero
    // length uses its start point, avoiding a division by zero.
    float h = len2 > 0 ? Clamp01((pax * bax + pay * bay) / len2) : 0.0f;
    return std::hypot(pax - bax * h, pay - bay * h) - r;
}

// xy holds x, y pairs, and the last point is joined to the first. The result is the distance to
// the nearest edge, negative when a ray to the right crosses the outline an odd number of times.
// An empty list returns 1e30.
float SdPolygon(float px, float py, const std::vector<float>& xy) {
    size_t n = xy.size() / 2;
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        d = std::min(d, SdSegment(px, py, xi, yi, xj, yj, 0.0f));
        // Comparing with > on one side and not on the other counts a shared corner once. It also
        // skips horizontal edges, whose yj - yi would be a zero divisor.
        if (((yi > py) != (yj > py)) && (px < (xj - xi) * (py - yi) / (yj - yi) + xi))
            inside = !inside;
    }
    return inside ? -d : d;
}

// Every step can be undone, so different inputs give different results; 0 maps to 0.
uint32_t Hash(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

float HashUnit(uint32_t v) {
    // A float holds 24-bit integers exactly, so the result spans 0 to 1 with both ends possible.
    return (Hash(v) & 0xFFFFFF) / float(0xFFFFFF);
}

static float Lattice(int x, int y, uint32_t seed) {
    // The unsigned conversions make negative coordinates wrap in a defined way before the
    // multiplication.
    return HashUnit(uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ seed * 83492791u);
}

// Blends the random values of the four surrounding grid points. The smoothed weights have zero
// slope at the grid lines, which hides the cell borders. Results stay between 0 and 1.
float Noise2(float x, float y, uint32_t seed) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = Lattice(x0, y0, seed), b = Lattice(x0 + 1, y0, seed);
    float c = Lattice(x0, y0 + 1, seed), d = Lattice(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Each octave doubles the frequency and halves the weight. Dividing by the weight sum, 0.875 for
// three octaves, keeps the result between 0 and 1. octaves must be at least 1.
float Fbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise2(x, y, seed + i * 101u) * amp;
        norm += amp;
        x *= 2.0f;
        y *= 2.0f;
        amp *= 0.5f;
    }
    return sum / norm;
}

// Like Fbm, but repeats every period units in x and y. The grid wraps at a period that doubles
// with the octave, as the frequency does: period 4 has 16 cells in the third octave.
float FbmTile(float x, float y, int period, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        int p = period << i;
        float fx = x * (1 << i), fy = y * (1 << i);
        int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        float tx = fx - x0, ty = fy - y0;
        float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
        auto l = [&](int xx, int yy) {
            // Adding p before the second remainder handles negative indices: with p = 4, -1
            // becomes 3, while 4 becomes 0.
            return Lattice(((xx % p) + p) % p, ((yy % p) + p) % p, seed + i * 101u);
        };
        float a = l(x0, y0), b = l(x0 + 1, y0), c = l(x0, y0 + 1), d = l(x0 + 1, y0 + 1);
        float top = a + (b - a) * sx, bot = c + (d - c) * sx;
        sum += (top + (bot - top) * sy) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

// Xorshift step. The state must not be 0, since shifts and xors would keep it there for good.
uint32_t Rng::Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

float Rng::Unit() {
    return (Next() & 0xFFFFFF) / float(0xFFFFFF);
}

// Uses exactly one draw, and hi itself can be returned.
float Rng::Range(float lo, float hi) {
    return lo + (hi - lo) * Unit();
}

// Creates each folder in front of a slash, outermost first, and not the last part:
// "out/data/a.png" makes out and out/data. Starting at 1 skips the root slash of an absolute path.
bool MakeDirsFor(const std::string& filePath) {
    for (size_t i = 1; i < filePath.size(); ++i) {
        if (filePath[i] != '/')
            continue;
        std::string dir = filePath.substr(0, i);
        struct stat st;
        // Anything that exists under this name counts, even a plain file; the following mkdir or
        // fopen then fails.
        if (stat(dir.c_str(), &st) == 0)
            continue;
        if (mkdir(dir.c_str(), 0755) != 0) {
            std::fprintf(stderr, "datagen: cannot create %s\n", dir.c_str());
            return false;
        }
    }
    return true;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    return WriteBinaryFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

bool WriteBinaryFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* f = CreateForWriting(path);
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. An empty vector
    // writes an empty file and succeeds.
    return std::fclose(f) == 0 && ok;
}

} // namespace datagen
