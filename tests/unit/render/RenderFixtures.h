#pragma once

#include <string>
#include <vector>

// Small picture files written on the fly, and a texture driver that records
// what textures would ask of OpenGL.

struct PngShape {
    int width = 2, height = 2;
    int colorType = 0; // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    std::vector<unsigned char> rows;      // packed sample data, top row first
    std::vector<unsigned char> palette;   // RGB triples
    std::vector<unsigned char> trnsAlpha; // palette alpha values
    int trnsGrey = -1;                    // transparent grey value, or -1
    double gamma = 0;                     // gAMA chunk, 0 = none
};
std::string EncodePng(const PngShape& shape);

// 8-bit RGB (components 3) or grey (components 1) JPEG, top row first.
std::string EncodeJpeg(int width, int height, int components,
                       const std::vector<unsigned char>& pixels, int quality = 100);

// An uncompressed BMP; pixels are file-order rows (bottom-up unless topDown)
// without padding, palette as BGRA quads for 8-bit and below.
std::string EncodeBmp(int width, int height, int bits, const std::vector<unsigned char>& rows,
                      const std::vector<unsigned char>& paletteBgra = {}, bool topDown = false);

// A material of a 3D Studio library written for a test (colours 0..1).
struct LibraryMaterial {
    std::string name;
    float ambient[3] = {0, 0, 0}, diffuse[3] = {0, 0, 0}, specular[3] = {0, 0, 0};
    float shininess = 0, shinStrength = 0, transparency = 0, selfIllum = 0;
    bool twoSided = false;
    std::string textureMap, reflectionMap;
};
// Writes a .3ds file holding the materials and, when meshName is given, one
// triangle mesh whose face uses the first material.
bool Write3ds(const std::string& path, const std::vector<LibraryMaterial>& materials,
              const std::string& meshName = "");

struct TextureCall {
    enum Kind { Gen, Delete, Bind, Upload, Parameter } kind;
    unsigned name;    // Gen/Delete/Bind: the texture name
    int a = 0, b = 0; // Upload: internal format, mipmaps; Parameter: name, value
    int width = 0, height = 0, components = 0;
};

// Installs a recording texture driver for the object's lifetime.
class RecordingTextureDriver {
public:
    RecordingTextureDriver();
    ~RecordingTextureDriver();
    std::vector<TextureCall>& Calls();
    // The parameter values set while the given texture was bound.
    int Parameter(unsigned texture, int parameter) const;
    int Uploads() const;
    // The uploads recorded, in order: all of them, or those of one texture.
    std::vector<TextureCall> UploadCalls() const;
    std::vector<TextureCall> UploadCalls(unsigned texture) const;
};
