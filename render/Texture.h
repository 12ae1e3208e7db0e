#pragma once

#include <string>
#include <vector>

struct ImageData;

// One GL texture, or an animated sequence of GL textures (frames) read from
// an image file or an ".ifl" list of image files.  Records of the texture
// table are made by cResourceManager::GetTexture.
class cTexture {
public:
    // Result codes of Create.
    enum { CREATED = 0, NO_EXTENSION = 8 };

    // Reads the frames and uploads them: CREATED, or NO_EXTENSION when the
    // name has none.  A frame whose image cannot be read keeps its GL name
    // without an image; a list that cannot be read gives no frames.
    int Create(const std::string& name, bool mipmaps, bool compress);
    // Create for a texture that may never be drawn: the pictures are read
    // as Create reads them (so the sizes are known and a bad file is
    // reported at once), but their pixels reach the driver only when a frame
    // is first bound, and until then take no memory.
    int CreateDeferred(const std::string& name, bool mipmaps, bool compress);
    // Releases the GL names unless the record is a shared copy.
    void Free();
    // Advances the animation by ms and binds the current frame.  A texture
    // without frames binds nothing.
    void Bind(unsigned ms);
    // Advances the animation as Bind does and gives the GL name of the
    // current frame without binding it; 0 for a texture without frames.
    unsigned Advance(unsigned ms);
    // Filter mode 0..10 (see the table in Texture.cpp) of one frame, or of
    // every frame for -1.
    void SetFilter(int mode, int frame);
    // GL_TEXTURE_WRAP_S and _T of one frame, or of every frame for -1.
    void SetWrap(int frame, int mode);
    // Bytes the driver uses for the texture bound now, counted once per
    // frame of this record.  Needs a GL context.
    int MemorySize() const;

    int frames = 0;
    std::vector<unsigned> names; // one GL texture name per frame
    int width = 0;               // of the last image read by Create
    int height = 0;
    int components = 0;
    bool mipmapped = false;
    bool alphaTest = false; // drawn with the alpha test instead of blending
    bool update = true;     // the animation may advance at the next Bind
    bool advanceOnce = false;
    bool running = false;
    int frame = 0;
    int frameTime = 0; // ms per frame
    int timer = 0;     // ms gathered toward the next frame
    bool loop = true;
    bool shared = false; // a copy using another record's GL names
    std::string fileName;
    bool scope = false; // belongs to the scoped (theme) resource list

private:
    int Make(const std::string& name, bool mipmaps, bool compress, bool deferred);
};

// The GL calls textures make.  The game uses OpenGL; tests install their own
// so that textures load for their pixels without a GL context.
struct TextureDriver {
    void (*genTextures)(int count, unsigned* names);
    void (*deleteTextures)(int count, const unsigned* names);
    void (*bind)(unsigned name);
    // Uploads the image into the bound texture.
    void (*upload)(const ImageData& image, int internalFormat, bool mipmaps);
    // glTexParameteri on the bound texture.
    void (*setParameter)(int parameter, int value);
};

// nullptr puts the OpenGL driver back.
void SetTextureDriver(const TextureDriver* driver);
// The driver textures are made with now.
const TextureDriver* CurrentTextureDriver();

// How many images textures have uploaded since the start: a picture drawn
// under a texture name may have changed when this has.
unsigned TextureUploadCount();

// Uploads the picture of a texture name made by cTexture::CreateDeferred
// that has not been bound yet; nothing for any other name.  Whatever binds a
// texture name calls it first (cTexture::Bind and Advance do).
void UploadDeferredTexture(unsigned name);
