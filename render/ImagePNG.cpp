/*
 * Decodes a PNG file into the packed, bottom-up RGB or RGBA bytes that OpenGL takes. LoadPNG opens
 * the file, checks its signature and creates the libpng structures, then ReadPng makes the libpng
 * calls that can jump out on an error. The PngRead stays in LoadPNG's frame, so its destructor
 * closes the file and frees the structures whichever way the load ends.
 */
#include "render/ImageFile.h"

#include "app/Log.h"
#include "platform/Directory.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace {

// libpng does not expect its error handler to return. The jump lands at the setjmp in ReadPng,
// which then returns false.
void PngError(png_structp png, png_const_charp message) {
    g_Log.Print("TEXTURE: PNG error: %s\n", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Everything that must survive a longjmp out of libpng lives here, outside
// the frame that calls setjmp.
struct PngRead {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
    std::vector<unsigned char> pixels;

    ~PngRead() {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file)
            std::fclose(file);
    }
};

// No object with a destructor may live in this frame: libpng leaves it with
// longjmp on any error.
bool ReadPng(PngRead& read, ImageData& image) {
    if (setjmp(png_jmpbuf(read.png)))
        return false;
    png_init_io(read.png, read.file);
    // A corrupt header must not ask for gigabytes.
    png_set_user_limits(read.png, 16384, 16384);
    // LoadPNG has already read the 8 signature bytes, so libpng must not look for them at the
    // file's current position.
    png_set_sig_bytes(read.png, 8);
    png_read_info(read.png, read.info);

    int bitDepth = png_get_bit_depth(read.png, read.info);
    int colorType = png_get_color_type(read.png, read.info);
    if (bitDepth == 16)
        png_set_strip_16(read.png);
    // These conversions leave 3 or 4 channels of 8 bits: a 2-bit grey picture becomes 8-bit grey
    // and then RGB, and a tRNS chunk turns into an alpha channel.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(read.png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(read.png);
    if (png_get_valid(read.png, read.info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(read.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(read.png);
    double fileGamma = 0.0;
    // Without a gAMA chunk the file counts as 1/2.2, and as 2.2 * 0.45455 is about 1, its samples
    // stay practically as stored.
    if (!png_get_gAMA(read.png, read.info, &fileGamma))
        fileGamma = 0.45455;
    png_set_gamma(read.png, 2.2, fileGamma);
    // The channel count and row size read below describe the converted rows only after this call.
    png_read_update_info(read.png, read.info);

    png_uint_32 width = png_get_image_width(read.png, read.info);
    png_uint_32 height = png_get_image_height(read.png, read.info);
    int channels = png_get_channels(read.png, read.info);
    size_t rowBytes = png_get_rowbytes(read.png, read.info);
    if (channels < 3 || channels > 4 || rowBytes != static_cast<size_t>(width) * channels)
        return false;

    read.pixels.resize(rowBytes * height);
    read.rows.resize(height);
    // PNG stores the top row first. In a picture 4 rows high, file row 0 is written to row 3 of
    // the buffer and file row 3 to row 0.
    for (png_uint_32 y = 0; y < height; ++y)
        read.rows[y] = read.pixels.data() + rowBytes * (height - 1 - y);
    png_read_image(read.png, read.rows.data());
    png_read_end(read.png, nullptr);

    // The caller's image is filled only here, once the file has been read to its end.
    image.pixels.swap(read.pixels);
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.components = channels;
    return true;
}

} // namespace

bool LoadPNG(const std::string& name, ImageData& image) {
    image = ImageData();
    PngRead read;
    read.file = OpenDataFile(name, "rb");
    if (!read.file) {
        g_Log.Print("TEXTURE: Can't open %s\n", name.c_str());
        return false;
    }
    png_byte signature[8];
    if (std::fread(signature, 1, 8, read.file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        g_Log.Print("TEXTURE: %s is not a PNG file\n", name.c_str());
        return false;
    }
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!read.png)
        return false;
    read.info = png_create_info_struct(read.png);
    if (!read.info)
        return false;
    if (!ReadPng(read, image)) {
        image = ImageData();
        g_Log.Print("TEXTURE: Can't read %s\n", name.c_str());
        return false;
    }
    return true;
}
