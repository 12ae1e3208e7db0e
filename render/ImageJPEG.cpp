#include "render/ImageFile.h"

#include "app/Log.h"
#include "platform/Directory.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

namespace {

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    g_Log.Print("TEXTURE: JPEG error: %s\n", message);
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// A file that ends early is only a warning to libjpeg, which then pads the
// picture with grey; the game treats it as the broken file it is.
void JpegMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        JpegErrorExit(info);
}

// Everything that must survive a longjmp out of libjpeg lives here, outside
// the frame that calls setjmp.
struct JpegRead {
    std::FILE* file = nullptr;
    jpeg_decompress_struct info;
    JpegError error;
    bool created = false;
    std::vector<unsigned char> pixels;
    std::vector<unsigned char> row;

    ~JpegRead() {
        if (created)
            jpeg_destroy_decompress(&info);
        if (file)
            std::fclose(file);
    }
};

// No object with a destructor may live in this frame: libjpeg leaves it with
// longjmp on any error.
bool ReadJpeg(JpegRead& read, ImageData& image) {
    if (setjmp(read.error.jump))
        return false;
    jpeg_create_decompress(&read.info);
    read.created = true;
    jpeg_stdio_src(&read.info, read.file);
    jpeg_read_header(&read.info, TRUE);
    // Colour and grey files both come out as RGB; anything else (CMYK) is
    // refused below.
    if (read.info.jpeg_color_space == JCS_GRAYSCALE || read.info.jpeg_color_space == JCS_YCbCr)
        read.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&read.info);
    int width = static_cast<int>(read.info.output_width);
    int height = static_cast<int>(read.info.output_height);
    int components = read.info.output_components;
    if (components != 3 || width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        g_Log.Print("TEXTURE: JPEG colour format not supported\n");
        return false;
    }
    size_t rowBytes = static_cast<size_t>(width) * 3;
    read.pixels.resize(rowBytes * height);
    read.row.resize(rowBytes);
    while (read.info.output_scanline < read.info.output_height) {
        JSAMPROW rows[1] = {read.row.data()};
        int line = static_cast<int>(read.info.output_scanline);
        if (jpeg_read_scanlines(&read.info, rows, 1) != 1)
            return false;
        std::memcpy(read.pixels.data() + rowBytes * (height - 1 - line), read.row.data(), rowBytes);
    }
    jpeg_finish_decompress(&read.info);
    image.pixels.swap(read.pixels);
    image.width = width;
    image.height = height;
    image.components = 3;
    return true;
}

} // namespace

bool LoadJPEG(const std::string& name, ImageData& image) {
    image = ImageData();
    JpegRead read;
    read.file = OpenDataFile(name, "rb");
    if (!read.file) {
        g_Log.Print("TEXTURE: Can't open %s\n", name.c_str());
        return false;
    }
    read.info.err = jpeg_std_error(&read.error.manager);
    read.error.manager.error_exit = JpegErrorExit;
    read.error.manager.emit_message = JpegMessage;
    if (!ReadJpeg(read, image)) {
        image = ImageData();
        g_Log.Print("TEXTURE: Can't read %s\n", name.c_str());
        return false;
    }
    return true;
}
