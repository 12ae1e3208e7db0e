#pragma once

#include <string>
#include <vector>

// A picture in memory as OpenGL takes it: width x height pixels of 3 (RGB)
// or 4 (RGBA) bytes, rows bottom-up (the first row is the bottom of the
// picture).
struct ImageData {
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
    int components = 0;
};

// Each reader fills image and returns true, or returns false (after a log
// line) and leaves no image.  Every reader yields 3 or 4 components, whatever
// the file stores, so an upload never reads past the pixels.

// Chooses the reader by the extension (".png", ".jpg", ".bmp", ".raw",
// ignoring case); any other extension gives no image.
// A picture decoded ahead (ImagePrefetch.h) is taken from there.
bool LoadImageFile(const std::string& name, ImageData& image);
// The same, always decoding the file.
bool DecodeImageFile(const std::string& name, ImageData& image);
bool LoadPNG(const std::string& name, ImageData& image);
bool LoadJPEG(const std::string& name, ImageData& image);
bool LoadBMP(const std::string& name, ImageData& image);
// A square RGB picture without a header: the side follows from the size.
bool LoadRAW(const std::string& name, ImageData& image);

// The next smaller mipmap level of a picture whose sides are powers of two:
// half the width and height (a side of 1 stays 1), each pixel the rounded
// mean of the 2x2 (or, along a side of 1, 2x1) pixels it covers.  The same
// levels GLU builds.
ImageData HalvedImage(const ImageData& image);

// The frames of an animated-texture list (".ifl"): every non-empty line is an
// image file name, in file order.  An unreadable list gives no names.
std::vector<std::string> ReadImageList(const std::string& name);

// The text from the last '.' of the name, or "" when there is none.
std::string FileExtension(const std::string& name);
// Byte-wise comparison ignoring ASCII letter case.
bool EqualsIgnoringCase(const std::string& a, const std::string& b);
