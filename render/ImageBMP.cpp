/*
 * Decodes BMP files into tightly packed RGB or RGBA rows, bottom row first. LoadBMP reads the
 * whole file into memory, and DecodeBmp works through it in order: headers, channel masks,
 * palette, then pixels. Sizes and offsets are checked against the file length before the bytes
 * they cover are read, so the pixel loop needs no checks on its source. Pictures of 32 bits give
 * four components and the rest give three.
 */
#include "render/ImageFile.h"

#include "app/Log.h"
#include "render/DataFile.h"

#include <cstdint>

namespace {

uint32_t U16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
uint32_t U32(const unsigned char* p) {
    // The top byte is widened to unsigned first, because shifting a value of 128 or more left by
    // 24 would overflow a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The 8-bit value of the bits of a pixel under a channel mask.
unsigned char MaskedChannel(uint32_t pixel, uint32_t mask) {
    // An empty mask has no set bit, so the search for the lowest one below would never end.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!(mask & (1u << shift)))
        ++shift;
    uint32_t max = mask >> shift;
    // Scales the channel to 0..255 by its own maximum: under mask 0x7C00 the shift is 10 and the
    // maximum 31, so pixel 0x4000 gives 16 * 255 / 31 = 131.
    return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / max);
}

constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitfields = 3;

bool DecodeBmp(const std::vector<unsigned char>& file, ImageData& image) {
    if (file.size() < 26 || file[0] != 'B' || file[1] != 'M')
        return false;
    uint32_t dataOffset = U32(&file[10]);
    uint32_t headerSize = U32(&file[14]);
    if (headerSize < 12 || 14 + static_cast<uint64_t>(headerSize) > file.size())
        return false;
    const unsigned char* h = &file[14];
    int64_t width, height;
    uint32_t bits, compression = kRgb, paletteUsed = 0;
    size_t paletteEntry = 4;
    if (headerSize == 12) { // the old OS/2 header
        width = static_cast<int16_t>(U16(h + 4));
        height = static_cast<int16_t>(U16(h + 6));
        bits = U16(h + 10);
        paletteEntry = 3;
    } else {
        if (headerSize < 40)
            return false;
        width = static_cast<int32_t>(U32(h + 4));
        height = static_cast<int32_t>(U32(h + 8));
        bits = U16(h + 14);
        compression = U32(h + 16);
        paletteUsed = U32(h + 32);
    }
    bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return false;

    uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};
    if (bits == 16)
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (compression == kBitfields && (bits == 16 || bits == 32)) {
        // The masks follow a 40-byte header, or sit inside a longer one.
        if (14 + 40 + 12 > file.size())
            return false;
        for (int i = 0; i < 3; ++i)
            masks[i] = U32(h + 40 + 4 * i);
    } else if (compression != kRgb) {
        g_Log.Print("TEXTURE: compressed BMP files are not supported\n");
        return false;
    }

    std::vector<unsigned char> palette; // RGB triples
    if (bits <= 8) {
        if (bits != 1 && bits != 4 && bits != 8)
            return false;
        // A count of zero means a full palette, 16 entries at 4 bits.
        size_t count = paletteUsed ? paletteUsed : (1u << bits);
        if (count > 256)
            return false;
        size_t start = 14 + headerSize;
        if (start + count * paletteEntry > file.size())
            return false;
        for (size_t i = 0; i < count; ++i) {
            const unsigned char* e = &file[start + i * paletteEntry];
            palette.push_back(e[2]);
            palette.push_back(e[1]);
            palette.push_back(e[0]);
        }
    } else if (bits != 16 && bits != 24 && bits != 32) {
        return false;
    }

    // Rows are padded to four bytes: 5 pixels of 24 bits take 120 bits, so (120 + 31) / 32 * 4 =
    // 16 bytes.
    size_t rowBytes = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    // The offset is tested first, so the subtraction cannot wrap below zero.
    if (dataOffset > file.size() || rowBytes * height > file.size() - dataOffset) {
        g_Log.Print("TEXTURE: BMP file ends early\n");
        return false;
    }
    int components = bits == 32 ? 4 : 3;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.components = components;
    image.pixels.assign(static_cast<size_t>(width) * height * components, 0);
    for (int64_t y = 0; y < height; ++y) {
        // Output rows are bottom-up, as the usual BMP stores them.
        const unsigned char* src = &file[dataOffset + rowBytes * (topDown ? height - 1 - y : y)];
        unsigned char* dst = &image.pixels[static_cast<size_t>(y) * width * components];
        for (int64_t x = 0; x < width; ++x, dst += components) {
            if (bits <= 8) {
                size_t bitPos = static_cast<size_t>(x) * bits;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 1 gives bitPos 4 and
                // a shift of 0, the low half of the byte.
                unsigned value = (src[bitPos / 8] >> (8 - bits - bitPos % 8)) & ((1u << bits) - 1);
                // An index beyond a short palette leaves the pixel at the zeros it was assigned,
                // which is black.
                if (value * 3 + 2 < palette.size()) {
                    dst[0] = palette[value * 3];
                    dst[1] = palette[value * 3 + 1];
                    dst[2] = palette[value * 3 + 2];
                }
            } else if (bits == 24) {
                dst[0] = src[x * 3 + 2];
                dst[1] = src[x * 3 + 1];
                dst[2] = src[x * 3];
            } else {
                uint32_t pixel = bits == 16 ? U16(src + x * 2) : U32(src + x * 4);
                for (int c = 0; c < 3; ++c)
                    dst[c] = MaskedChannel(pixel, masks[c]);
                // Alpha is set opaque here, since no mask is read for it.
                if (components == 4)
                    dst[3] = 255;
            }
        }
    }
    return true;
}

} // namespace

bool LoadBMP(const std::string& name, ImageData& image) {
    image = ImageData();
    std::vector<unsigned char> data;
    if (!ReadFileBytes(name, data)) {
        g_Log.Print("TEXTURE: Can't open %s\n", name.c_str());
        return false;
    }
    if (!DecodeBmp(data, image)) {
        image = ImageData();
        g_Log.Print("TEXTURE: Can't read %s\n", name.c_str());
        return false;
    }
    return true;
}
