#include "game/harness/Picture.h"

#include <png.h>

#include <algorithm>
#include <cstring>

bool Picture::Load(const std::string& pngPath) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, pngPath.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

bool IsWarm(const unsigned char* rgb) {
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
