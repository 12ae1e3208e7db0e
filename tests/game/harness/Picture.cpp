/*
 * Decodes a PNG into packed RGB bytes and measures rectangles of such pictures: pixel counts, mean
 * differences and mean colours. The measuring functions read pixels through Picture::At, which
 * checks no bounds, so the rectangle must lie inside every picture passed; only ChangedPixels
 * tests this itself.
 */
#include "game/harness/Picture.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

bool Holds(const Picture& p, int x0, int y0, int x1, int y1) {
    return std::min(x0, x1) >= 0 && std::min(y0, y1) >= 0 && std::max(x0, x1) < p.width &&
           std::max(y0, y1) < p.height;
}

// Ranges from 0 to 765; (10, 20, 30) against (13, 16, 30) gives 3 + 4 + 0 = 7.
int ColourDistance(const unsigned char* p, const unsigned char* q) {
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
}

} // namespace

bool Picture::Load(const std::string& pngPath) {
    png_image image;
    // libpng's simplified reader needs a cleared structure with its version set before the read
    // begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, pngPath.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return false;
    // The size is set only after a full decode, so a fresh Picture whose load failed stays 0 x 0
    // and ChangedPixels answers -1 for it.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

bool IsWarm(const unsigned char* rgb) {
    // The bound is strict: with blue at 100, red 160 is not warm and 161 is.
    return rgb[0] > rgb[2] + 60;
}

int WarmPixels(const Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            n += IsWarm(p.At(x, y)) ? 1 : 0;
    return n;
}

int BrightPixels(const Picture& p, int x0, int y0, int x1, int y1, int least) {
    int n = 0;
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
            const unsigned char* c = p.At(x, y);
            n += c[0] > least && c[1] > least && c[2] > least ? 1 : 0;
        }
    }
    return n;
}

double Difference(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    int n = 0;
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x, ++n)
            sum += ColourDistance(a.At(x, y), b.At(x, y));
    }
    // Each distance adds up three channels, hence 3 * n: four pixels differing by 10 in every
    // channel sum to 120 and give 10.
    return n ? sum / (3.0 * n) : 0.0;
}

double Difference(const Picture& a, const Picture& b, int cx, int cy, int half) {
    return Difference(a, b, cx - half, cy - half, cx + half, cy + half);
}

int ChangedPixels(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1, int least) {
    if (!Holds(a, x0, y0, x1, y1) || !Holds(b, x0, y0, x1, y1))
        return -1;
    int n = 0;
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            n += ColourDistance(a.At(x, y), b.At(x, y)) > least ? 1 : 0;
    }
    return n;
}

Colour MeanOf(const Picture& picture, int cx, int cy, int half) {
    Colour c;
    int n = 0;
    // Both ends are included, so half = 2 averages 25 pixels and half = 0 reads just the centre.
    for (int y = cy - half; y <= cy + half; ++y) {
        for (int x = cx - half; x <= cx + half; ++x, ++n) {
            const unsigned char* p = picture.At(x, y);
            c.r += p[0];
            c.g += p[1];
            c.b += p[2];
        }
    }
    c.r /= n;
    c.g /= n;
    c.b /= n;
    return c;
}
