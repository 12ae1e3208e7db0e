/*
 * Turns a file name into pixels by picking a decoder from the extension, and also reads headerless
 * square RGB files, halves images and reads picture lists. LoadImageFile asks for a prefetched
 * result first and decodes only when there is none. DecodeImageFile empties the image before
 * choosing, so an unknown extension fails with an empty image.
 */
#include "render/ImageFile.h"

#include "app/Log.h"
#include "render/DataFile.h"
#include "render/ImagePrefetch.h"

#include <cctype>
#include <cmath>

std::string FileExtension(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower accepts only unsigned char values and EOF, so a negative char has to be cast
        // first.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool LoadImageFile(const std::string& name, ImageData& image) {
    bool ok = false;
    // A prefetched result is final even when it is a failure: ok is returned and nothing is
    // decoded again.
    if (TakePrefetchedImage(name, image, ok))
        return ok;
    return DecodeImageFile(name, image);
}

bool DecodeImageFile(const std::string& name, ImageData& image) {
    image = ImageData();
    std::string ext = FileExtension(name);
    if (EqualsIgnoringCase(ext, ".png"))
        return LoadPNG(name, image);
    if (EqualsIgnoringCase(ext, ".jpg"))
        return LoadJPEG(name, image);
    if (EqualsIgnoringCase(ext, ".bmp"))
        return LoadBMP(name, image);
    if (EqualsIgnoringCase(ext, ".raw"))
        return LoadRAW(name, image);
    return false;
}

bool LoadRAW(const std::string& name, ImageData& image) {
    image = ImageData();
    std::vector<unsigned char> data;
    if (!ReadFileBytes(name, data)) {
        g_Log.Print("TEXTURE: Can't open %s\n", name.c_str());
        return false;
    }
    // The side is the integer part of sqrt(size / 3) in single precision; a
    // file too small for one pixel gives no picture.
    int side = static_cast<int>(std::sqrt(static_cast<float>(data.size() / 3)));
    if (side <= 0) {
        g_Log.Print("TEXTURE: %s is empty\n", name.c_str());
        return false;
    }
    // Drops the bytes past the last full square: 50 bytes hold 16 pixels, so the side is 4 and 48
    // bytes stay.
    data.resize(static_cast<size_t>(side) * side * 3);
    image.pixels.swap(data);
    image.width = side;
    image.height = side;
    image.components = 3;
    return true;
}

// An odd last column or row is left out, so a width of 5 gives 2, while a side of 1 stays 1.
ImageData HalvedImage(const ImageData& image) {
    ImageData half;
    const int c = image.components;
    const int w = image.width, h = image.height;
    half.width = w > 1 ? w / 2 : 1;
    half.height = h > 1 ? h / 2 : 1;
    half.components = c;
    half.pixels.resize(static_cast<size_t>(half.width) * half.height * c);
    // Pixel data shorter than the dimensions need gives a zero-filled picture of the halved size.
    if (w < 1 || h < 1 || c < 1 || image.pixels.size() < static_cast<size_t>(w) * h * c)
        return half;
    const size_t row = static_cast<size_t>(w) * c;
    // Along a side of 1 two pixels make one; otherwise four.
    const size_t across = w > 1 ? c : 0;
    const size_t down = h > 1 ? row : 0;
    // Half of count is added before dividing, to round to nearest: a sum of 42 over 4 pixels gives
    // 44 / 4 = 11.
    const int count = (across ? 2 : 1) * (down ? 2 : 1);
    unsigned char* out = half.pixels.data();
    for (int y = 0; y < half.height; ++y) {
        const unsigned char* in = image.pixels.data() + (h > 1 ? 2 * y : y) * row;
        for (int x = 0; x < half.width; ++x, in += across ? 2 * c : c) {
            for (int k = 0; k < c; ++k) {
                unsigned sum = in[k];
                if (across)
                    sum += in[k + across];
                if (down)
                    sum += in[k + down] + (across ? in[k + down + across] : 0u);
                *out++ = static_cast<unsigned char>((sum + count / 2) / count);
            }
        }
    }
    return half;
}

// An unreadable file and one with only empty lines both give an empty list, each with its own log
// line.
std::vector<std::string> ReadImageList(const std::string& name) {
    std::vector<std::string> lines, frames;
    if (!ReadTextLines(name, lines)) {
        g_Log.Print("TEXTURE: Can't open %s\n", name.c_str());
        return frames;
    }
    for (const std::string& line : lines) {
        if (!line.empty())
            frames.push_back(line);
    }
    if (frames.empty())
        g_Log.Print("TEXTURE: %s lists no pictures\n", name.c_str());
    return frames;
}
