/*
 * Builds small PNG, JPEG, BMP and 3D Studio files for tests and replaces the texture driver with
 * one that logs its calls. The three picture encoders return the file's bytes as a string, while
 * Write3ds fills a Fixture3ds and passes it to the overload that writes to disk. The driver is a
 * table of plain functions with no object to carry state, so the fakes log into globals that
 * RecordingTextureDriver resets, installs and reads. Recorders alive at the same time would
 * therefore share one log, and creating another one clears it.
 */
#include "RenderFixtures.h"
#include "Model3dsFixture.h"

#include "render/ImageFile.h"
#include "render/Texture.h"

#include <algorithm>
#include <cstdio>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace {

// libpng calls this repeatedly as output becomes ready; the io pointer is the string that
// EncodePng passed to png_set_write_fn.
void AppendPng(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}
// Must exist although it does nothing: given a null flush function, libpng would use its own,
// which takes the io pointer for a FILE*.
void FlushPng(png_structp) {}

// Low byte first, as BMP wants: 0x1234 becomes 34 12. Higher bits are dropped.
void Put16(std::string& s, unsigned v) {
    s += char(v & 255);
    s += char((v >> 8) & 255);
}
void Put32(std::string& s, unsigned v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// Uploads and parameters arrive without a texture name, so they are logged under g_Bound, the name
// of the latest bind.
std::vector<TextureCall> g_Calls;
unsigned g_NextName = 1;
unsigned g_Bound = 0;

// Names count up from 1 and are not reused after a delete, so within one recorder's life a name in
// the log means one texture.
void FakeGen(int count, unsigned* names) {
    for (int i = 0; i < count; ++i) {
        names[i] = g_NextName++;
        g_Calls.push_back({TextureCall::Gen, names[i]});
    }
}
void FakeDelete(int count, const unsigned* names) {
    for (int i = 0; i < count; ++i)
        g_Calls.push_back({TextureCall::Delete, names[i]});
}
void FakeBind(unsigned name) {
    g_Bound = name;
    g_Calls.push_back({TextureCall::Bind, name});
}
void FakeUpload(const ImageData& image, int internalFormat, bool mipmaps) {
    TextureCall call{TextureCall::Upload, g_Bound, internalFormat, mipmaps ? 1 : 0};
    call.width = image.width;
    call.height = image.height;
    call.components = image.components;
    g_Calls.push_back(call);
}
void FakeParameter(int parameter, int value) {
    g_Calls.push_back({TextureCall::Parameter, g_Bound, parameter, value});
}

// Filled by position, so the order must match the members of TextureDriver.
const TextureDriver kFakeDriver = {FakeGen, FakeDelete, FakeBind, FakeUpload, FakeParameter};

} // namespace

std::string EncodePng(const PngShape& shape) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, and the caller then gets an empty string.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    png_set_write_fn(png, &out, AppendPng, FlushPng);
    png_set_IHDR(png, info, shape.width, shape.height, shape.bitDepth, shape.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Bytes short of a full triple at the end are ignored: 7 bytes give 2 colours.
    for (size_t i = 0; i + 2 < shape.palette.size(); i += 3)
        palette.push_back({shape.palette[i], shape.palette[i + 1], shape.palette[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_color_16 trnsColor = {};
    if (!shape.trnsAlpha.empty())
        png_set_tRNS(png, info, shape.trnsAlpha.data(), static_cast<int>(shape.trnsAlpha.size()),
                     nullptr);
    // Compared with 0 rather than tested for non-zero, because grey 0 is a valid transparent
    // value.
    if (shape.trnsGrey >= 0) {
        trnsColor.gray = static_cast<png_uint_16>(shape.trnsGrey);
        png_set_tRNS(png, info, nullptr, 0, &trnsColor);
    }
    if (shape.gamma > 0)
        png_set_gAMA(png, info, shape.gamma);
    png_write_info(png, info);
    // The row size comes from the data, not from width and depth: 4 bytes over 2 rows give 2 each.
    // Height must not be 0, and rows must hold as much as the format needs, since libpng reads a
    // full row from each pointer.
    size_t rowBytes = shape.rows.size() / shape.height;
    for (int y = 0; y < shape.height; ++y)
        png_write_row(png, const_cast<png_bytep>(shape.rows.data() + rowBytes * y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string EncodeJpeg(int width, int height, int components,
                       const std::vector<unsigned char>& pixels, int quality) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The standard handler ends the process on a fatal error, so a bad picture stops the test
    // program instead of returning an empty string.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // A null buffer with size 0 makes jpeg_mem_dest allocate the memory with malloc and grow it as
    // needed; freeing it is left to this function.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // Must follow the choice of in_color_space, from which the defaults are derived, and come
    // before the quality, which it would reset.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and selects the row.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(pixels.data() + info.next_scanline * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // The final buffer address and size are set only here, so the copy has to come after it.
    jpeg_finish_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

std::string EncodeBmp(int width, int height, int bits, const std::vector<unsigned char>& rows,
                      const std::vector<unsigned char>& paletteBgra, bool topDown) {
    // Bytes per row as given by the caller and as stored, where rows end on a 4-byte boundary.
    // With width 3 at 24 bits, packed is 79 / 8 = 9 and padded is 103 / 32 * 4 = 12, so 3 zero
    // bytes follow each row.
    size_t packed = (static_cast<size_t>(width) * bits + 7) / 8;
    size_t padded = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    // The pixels start after the 14-byte file header, the 40-byte info header and the palette: at
    // 54 without one, at 1078 with 256 colours.
    unsigned offset = 14 + 40 + static_cast<unsigned>(paletteBgra.size());
    std::string s = "BM";
    Put32(s, offset + static_cast<unsigned>(padded * height));
    Put32(s, 0);
    Put32(s, offset);
    Put32(s, 40);
    Put32(s, width);
    // A negative height marks rows stored top first; the cast keeps its two's complement bits for
    // Put32.
    Put32(s, topDown ? static_cast<unsigned>(-height) : height);
    Put16(s, 1);
    Put16(s, bits);
    Put32(s, 0); // uncompressed
    Put32(s, static_cast<unsigned>(padded * height));
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, static_cast<unsigned>(paletteBgra.size() / 4));
    Put32(s, 0);
    s.append(paletteBgra.begin(), paletteBgra.end());
    // Rows are copied in the order given, never flipped, and must hold packed * height bytes.
    for (int y = 0; y < height; ++y) {
        s.append(rows.begin() + packed * y, rows.begin() + packed * (y + 1));
        s.append(padded - packed, '\0');
    }
    return s;
}

bool Write3ds(const std::string& path, const std::vector<LibraryMaterial>& materials,
              const std::string& meshName) {
    Fixture3ds fixture;
    for (const LibraryMaterial& m : materials) {
        FixtureMaterial out;
        out.name = m.name;
        for (int i = 0; i < 3; ++i) {
            out.ambient[i] = m.ambient[i];
            out.diffuse[i] = m.diffuse[i];
            out.specular[i] = m.specular[i];
        }
        out.shininess = m.shininess;
        out.shinStrength = m.shinStrength;
        out.transparency = m.transparency;
        out.selfIllum = m.selfIllum;
        out.twoSided = m.twoSided;
        out.texture = m.textureMap;
        out.reflection = m.reflectionMap;
        fixture.materials.push_back(out);
    }
    if (!meshName.empty()) {
        FixtureMesh mesh;
        mesh.name = meshName;
        mesh.points = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        mesh.faces = {0, 1, 2};
        // Without materials the one face gets an empty name, which means none.
        mesh.faceMaterials = {materials.empty() ? std::string() : materials[0].name};
        fixture.meshes.push_back(mesh);
    }
    // The argument order selects the overload from Model3dsFixture.h, so this is not a recursion.
    return Write3ds(fixture, path);
}

RecordingTextureDriver::RecordingTextureDriver() {
    // Starting afresh lets a test rely on its first texture being named 1, whatever ran before.
    g_Calls.clear();
    g_NextName = 1;
    g_Bound = 0;
    SetTextureDriver(&kFakeDriver);
}

RecordingTextureDriver::~RecordingTextureDriver() {
    SetTextureDriver(nullptr);
}

// The log itself, not a copy, so a test can clear it between steps.
std::vector<TextureCall>& RecordingTextureDriver::Calls() {
    return g_Calls;
}

// The last setting wins, as it would in OpenGL. A result of -1 means the parameter was not set for
// that texture.
int RecordingTextureDriver::Parameter(unsigned texture, int parameter) const {
    int value = -1;
    for (const TextureCall& call : g_Calls) {
        if (call.kind == TextureCall::Parameter && call.name == texture && call.a == parameter)
            value = call.b;
    }
    return value;
}

int RecordingTextureDriver::Uploads() const {
    int count = 0;
    for (const TextureCall& call : g_Calls)
        count += call.kind == TextureCall::Upload;
    return count;
}

std::vector<TextureCall> RecordingTextureDriver::UploadCalls() const {
    std::vector<TextureCall> uploads;
    for (const TextureCall& call : g_Calls)
        if (call.kind == TextureCall::Upload)
            uploads.push_back(call);
    return uploads;
}

std::vector<TextureCall> RecordingTextureDriver::UploadCalls(unsigned texture) const {
    std::vector<TextureCall> uploads = UploadCalls();
    uploads.erase(
        std::remove_if(uploads.begin(), uploads.end(),
                       [texture](const TextureCall& call) { return call.name != texture; }),
        uploads.end());
    return uploads;
}
