/*
 * Turns picture files into texture names, uploads their pixels and steps animated textures through
 * their frames. All but a few queries go through the function table g_Driver, which can be
 * exchanged. Make either uploads at once or notes the picture in s_Deferred under its texture
 * name; Advance then uploads it the first time that frame is wanted. Filters and wrap modes are
 * set after creation, and Free must drop waiting pictures along with the names. The GL functions
 * need a current context.
 */
#include "render/Texture.h"

#include "platform/Directory.h"
#include "platform/ScopedDirectory.h"
#include "platform/Window.h"
#include "render/Engine.h"
#include "render/ImageFile.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <unordered_map>

namespace {

constexpr int kCompressedRgb = 0x84ED;  // GL_COMPRESSED_RGB_ARB
constexpr int kCompressedRgba = 0x84EE; // GL_COMPRESSED_RGBA_ARB
constexpr int kTextureCompressed = 0x86A1;
constexpr int kCompressedImageSize = 0x86A0;

void GlGenTextures(int count, unsigned* names) {
    glGenTextures(count, names);
}
void GlDeleteTextures(int count, const unsigned* names) {
    glDeleteTextures(count, names);
}
void GlBind(unsigned name) {
    glBindTexture(GL_TEXTURE_2D, name);
}
void GlSetParameter(int parameter, int value) {
    glTexParameteri(GL_TEXTURE_2D, parameter, value);
}

constexpr GLenum kGenerateMipmap = 0x8191; // GL_GENERATE_MIPMAP, GL 1.4

using GenerateMipmapFn = void (*)(GLenum target);

// Subtracting 1 flips the lowest set bit and those below it, so only a single-bit number gives 0:
// 64 & 63 is 0, while 96 & 95 is 64. Zero is excluded separately.
bool IsPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// How the driver can build a texture's mipmaps by itself.
struct DriverMipmaps {
    GenerateMipmapFn generate = nullptr; // glGenerateMipmap (GL 3.0)
    bool automatic = false;              // GL_GENERATE_MIPMAP (GL 1.4)
    // Largest side the driver accepts; bigger pictures take the GLU path.
    int maxSize = 0;
};

DriverMipmaps FindDriverMipmaps() {
    DriverMipmaps found;
    // Both stay 0 when there is no version string or it doesn't parse; then the extensions alone
    // decide.
    int major = 0, minor = 0;
    if (const GLubyte* version = glGetString(GL_VERSION))
        std::sscanf(reinterpret_cast<const char*>(version), "%d.%d", &major, &minor);
    // The lookup may still yield null, which is why GlUpload tests the pointer before choosing
    // this way.
    if (major >= 3 || HasExtension("GL_ARB_framebuffer_object"))
        found.generate = reinterpret_cast<GenerateMipmapFn>(GLGetProcAddress("glGenerateMipmap"));
    found.automatic =
        major > 1 || (major == 1 && minor >= 4) || HasExtension("GL_SGIS_generate_mipmap");
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &found.maxSize);
    return found;
}

// The context is made once, before the first texture.
const DriverMipmaps& Mipmaps() {
    // Queried at the first mipmapped upload and kept for the rest of the run.
    static const DriverMipmaps mipmaps = FindDriverMipmaps();
    return mipmaps;
}

// Works on whatever texture is bound, so callers bind first. It also sets the minification filter,
// replacing one set earlier.
void GlUpload(const ImageData& image, int internalFormat, bool mipmaps) {
    GLenum format = image.components == 4 ? GL_RGBA : GL_RGB;
    // Rows of an RGB picture are packed without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    auto upload = [&](int level, const ImageData& picture) {
        glTexImage2D(GL_TEXTURE_2D, level, internalFormat, picture.width, picture.height, 0, format,
                     GL_UNSIGNED_BYTE, picture.pixels.data());
    };
    // The driver sizes a texture's storage at the first upload by the filter
    // it then has; the default filter asks for levels, so a texture without
    // them would hold room for levels it never gets.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (!mipmaps) {
        upload(0, image);
        return;
    }
    const DriverMipmaps& driver = Mipmaps();
    // GLU stays for what it alone does: scaling pictures whose sides are no
    // power of two, or too big, before it builds their levels.
    if (!IsPowerOfTwo(image.width) || !IsPowerOfTwo(image.height) || image.width > driver.maxSize ||
        image.height > driver.maxSize) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, internalFormat, image.width, image.height, format,
                          GL_UNSIGNED_BYTE, image.pixels.data());
        return;
    }
    // A hardware driver builds the levels itself.  A software renderer would
    // draw every level through its whole pipeline, which takes longer than
    // averaging the pixels here.
    if (g_Accelerated && (driver.generate || driver.automatic)) {
        // The two ways need opposite orders: the automatic flag must be on before level 0 is
        // uploaded, because that upload triggers the building, while glGenerateMipmap needs level
        // 0 to be there already. The flag is switched off again once it has done its work.
        const bool automatic = !driver.generate;
        if (automatic)
            glTexParameteri(GL_TEXTURE_2D, kGenerateMipmap, GL_TRUE);
        upload(0, image);
        if (automatic)
            glTexParameteri(GL_TEXTURE_2D, kGenerateMipmap, GL_FALSE);
        else
            driver.generate(GL_TEXTURE_2D);
        return;
    }
    upload(0, image);
    // The chain must reach 1 by 1, or GL treats the texture as incomplete under a mipmap filter. A
    // 64 by 64 picture gets levels 1 to 6 here.
    ImageData level = HalvedImage(image);
    for (int n = 1;; ++n) {
        upload(n, level);
        if (level.width == 1 && level.height == 1)
            break;
        level = HalvedImage(level);
    }
}

const TextureDriver kGlDriver = {GlGenTextures, GlDeleteTextures, GlBind, GlUpload, GlSetParameter};
// Never null: SetTextureDriver puts the GL table back when given null.
const TextureDriver* g_Driver = &kGlDriver;
unsigned s_Uploads = 0;

// A picture read once, whose pixels wait for the first bind of its name.
struct DeferredPicture {
    // File names may be relative, and the current directory at the first bind is usually another
    // one than at creation.
    std::string directory; // current when the picture was read
    std::string file;
    int internalFormat = 0;
    bool mipmaps = false;
    int minFilter = -1; // set while waiting; the upload sets its own
};
// Keyed by texture name. An entry leaves when its texture is first wanted or freed.
std::unordered_map<unsigned, DeferredPicture> s_Deferred;

// (magnification, minification) of each filter mode.
const int kFilters[11][2] = {
    {GL_NEAREST, GL_NEAREST},
    {GL_LINEAR, GL_NEAREST},
    {GL_NEAREST, GL_LINEAR},
    {GL_LINEAR, GL_LINEAR},
    {GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST},
    {GL_NEAREST, GL_LINEAR_MIPMAP_NEAREST},
    {GL_NEAREST, GL_NEAREST_MIPMAP_LINEAR},
    {GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST},
    {GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST},
    {GL_LINEAR, GL_NEAREST_MIPMAP_LINEAR},
    {GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR},
};

// Drivers report the internal format as a GL enum rather than the component
// count the texture was made with; count the bytes of the usual ones.
int BytesPerTexel(GLint format) {
    // The plain numbers 1 to 3 are the old component counts that GL also accepts as formats.
    // Anything not listed, RGBA included, counts as 4 bytes.
    switch (format) {
    case 1:
    case GL_LUMINANCE:
    case GL_ALPHA:
    case GL_LUMINANCE8:
        return 1;
    case 2:
    case GL_LUMINANCE_ALPHA:
        return 2;
    case 3:
    case GL_RGB:
    case GL_RGB8:
        return 3;
    default:
        return 4;
    }
}

} // namespace

// Only the pointer is kept, so the given table must outlive its use.
void SetTextureDriver(const TextureDriver* driver) {
    g_Driver = driver ? driver : &kGlDriver;
}

const TextureDriver* CurrentTextureDriver() {
    return g_Driver;
}

int cTexture::Create(const std::string& name, bool mipmaps, bool compress) {
    return Make(name, mipmaps, compress, false);
}

int cTexture::CreateDeferred(const std::string& name, bool mipmaps, bool compress) {
    return Make(name, mipmaps, compress, true);
}

// Shared by both ways of creation. Without an extension it returns before any texture name is
// made, though fileName is already set.
int cTexture::Make(const std::string& name, bool mipmaps, bool compress, bool deferred) {
    fileName = name;
    std::string ext = FileExtension(name);
    if (ext.empty())
        return NO_EXTENSION;
    // An ".ifl" file lists the pictures of an animation, one frame each; any other file is a
    // single frame.
    std::vector<std::string> frameFiles;
    if (EqualsIgnoringCase(ext, ".ifl"))
        frameFiles = ReadImageList(name);
    else
        frameFiles.push_back(name);

    // names and frames stay the same size, which the index checks in Advance, SetFilter and
    // SetWrap rely on. An empty image list gives zero frames.
    frames = static_cast<int>(frameFiles.size());
    names.assign(frameFiles.size(), 0);
    if (frames > 0)
        g_Driver->genTextures(frames, names.data());

    bool anyImage = false;
    const std::string directory = deferred ? GetCurrentDirectoryPath() : std::string();
    ImageData image;
    for (int i = 0; i < frames; ++i) {
        // An unreadable frame keeps its texture name without pixels, so the numbering and timing
        // of the other frames don't shift.
        if (!LoadImageFile(frameFiles[i], image))
            continue;
        int internalFormat = image.components;
        if (compress && g_HasTextureCompression)
            internalFormat = image.components == 4 ? kCompressedRgba : kCompressedRgb;
        // The picture was decoded here only to learn its size and format; the pixels are dropped
        // and read again at the first bind.
        if (deferred) {
            s_Deferred[names[i]] = {directory, frameFiles[i], internalFormat, mipmaps, -1};
        } else {
            g_Driver->bind(names[i]);
            g_Driver->upload(image, internalFormat, mipmaps);
            ++s_Uploads;
        }
        // Overwritten by each readable frame, so the last one determines the size of the texture.
        width = image.width;
        height = image.height;
        components = image.components;
        anyImage = true;
    }
    if (!anyImage) {
        width = 4;
        height = 0;
        components = 0;
    }
    mipmapped = mipmaps;
    return CREATED;
}

unsigned TextureUploadCount() {
    return s_Uploads;
}

void UploadDeferredTexture(unsigned name) {
    // Advance calls this for each frame it returns, so the usual case of nothing waiting leaves
    // quickly.
    if (s_Deferred.empty())
        return;
    const auto found = s_Deferred.find(name);
    if (found == s_Deferred.end())
        return;
    // Copied because erasing ends the life of the entry. Erasing before the load means a file that
    // has become unreadable is tried once, not at every bind.
    const DeferredPicture picture = found->second;
    s_Deferred.erase(found);
    ImageData image;
    {
        const cScopedDirectory back;
        if (!SetCurrentDirectoryPath(picture.directory) || !LoadImageFile(picture.file, image))
            return;
    }
    g_Driver->bind(name);
    g_Driver->upload(image, picture.internalFormat, picture.mipmaps);
    ++s_Uploads;
    // The upload has just set its own minification filter; this brings back the one SetFilter
    // chose while the picture was waiting.
    if (picture.minFilter >= 0)
        g_Driver->setParameter(GL_TEXTURE_MIN_FILTER, picture.minFilter);
}

void cTexture::Free() {
    // A shared object only borrows its names, so neither the textures nor their waiting pictures
    // may be touched. Otherwise a stale entry could later load an old picture into a new texture
    // with the same name.
    if (!shared) {
        // The driver may hand the names out again.
        for (const unsigned name : names)
            s_Deferred.erase(name);
        if (!names.empty())
            g_Driver->deleteTextures(static_cast<int>(names.size()), names.data());
    }
    names.clear();
    fileName.clear();
    frames = width = height = components = 0;
    mipmapped = alphaTest = running = false;
    frame = frameTime = timer = 0;
    shared = false;
}

// When there is no frame to show, nothing is bound and the previous texture stays current.
void cTexture::Bind(unsigned ms) {
    if (const unsigned name = Advance(ms))
        g_Driver->bind(name);
}

unsigned cTexture::Advance(unsigned ms) {
    if (running && update) {
        if (advanceOnce)
            update = false;
        timer += static_cast<int>(ms);
        // At most one frame is stepped per call and the surplus time is dropped. With a frameTime
        // of 30 and calls of 20 ms the timer goes 20, 40, so the frame changes every 40 ms.
        if (timer >= frameTime) {
            ++frame;
            if (frame >= frames) {
                if (loop) {
                    frame = 0;
                } else {
                    // Without loop the animation stops and keeps showing its last frame.
                    running = false;
                    frame = frames > 0 ? frames - 1 : 0;
                }
            }
            timer = 0;
        }
    }
    // 0 stands for no texture, for instance when the image list was empty.
    if (frame < 0 || frame >= frames)
        return 0u;
    UploadDeferredTexture(names[frame]);
    return names[frame];
}

void cTexture::SetFilter(int mode, int frameIndex) {
    if (mode > 10)
        mode = 10;
    // Modes 4 to 10 read mipmap levels, which this texture lacks; mode 7 becomes 3, linear without
    // levels.
    if (!mipmapped && mode > 3)
        mode = 3;
    if (mode < 0)
        mode = 0;
    int first = frameIndex, end = frameIndex + 1;
    // -1 addresses all frames; any other index outside the range makes the call do nothing.
    if (frameIndex == -1)
        first = 0, end = frames;
    else if (frameIndex < 0 || frameIndex >= frames)
        return;
    for (int i = first; i < end; ++i) {
        g_Driver->bind(names[i]);
        g_Driver->setParameter(GL_TEXTURE_MAG_FILTER, kFilters[mode][0]);
        g_Driver->setParameter(GL_TEXTURE_MIN_FILTER, kFilters[mode][1]);
        // The later upload would overwrite the filter just set, so it is noted for
        // UploadDeferredTexture to restore.
        if (const auto waiting = s_Deferred.find(names[i]); waiting != s_Deferred.end())
            waiting->second.minFilter = kFilters[mode][1];
    }
}

void cTexture::SetWrap(int frameIndex, int mode) {
    int first = frameIndex, end = frameIndex + 1;
    if (frameIndex == -1)
        first = 0, end = frames;
    else if (frameIndex < 0 || frameIndex >= frames)
        return;
    for (int i = first; i < end; ++i) {
        g_Driver->bind(names[i]);
        // The upload doesn't touch the wrap modes, so unlike the filter they need no note for
        // waiting pictures.
        g_Driver->setParameter(GL_TEXTURE_WRAP_S, mode);
        g_Driver->setParameter(GL_TEXTURE_WRAP_T, mode);
    }
}

// Asks GL about the texture bound at the moment, so one of this object's frames must be bound
// first.
int cTexture::MemorySize() const {
    long long bytes = 0;
    GLint compressed = 0;
    if (g_HasTextureCompression)
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, kTextureCompressed, &compressed);
    // Adds up the levels until one is empty; a texture without mipmaps ends at level 1.
    for (int level = 0; level < 32; ++level) {
        if (compressed) {
            GLint size = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, kCompressedImageSize, &size);
            bytes += size;
            if (size == 0)
                break;
        } else {
            GLint w = 0, h = 0, format = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_INTERNAL_FORMAT, &format);
            // A 64 by 64 RGB texture with all levels has 5461 texels, 16383 bytes. The product is
            // formed in long long so that large sides can't overflow an int.
            bytes += static_cast<long long>(w) * h * BytesPerTexel(format);
            if (w == 0 || h == 0 || format == 0)
                break;
        }
    }
    // Counts each frame as being as large as the bound one.
    return static_cast<int>(bytes * frames);
}
