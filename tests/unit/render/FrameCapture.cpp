/*
 * Reads the back buffer of the current GL context into gapless RGB rows, turns them over and
 * writes them as PNG.
 */
#include "FrameCapture.h"

#include "RenderFixtures.h"

#include <GL/gl.h>

#include <algorithm>
#include <fstream>

std::vector<unsigned char> ReadFrameBottomUp(int width, int height) {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    // The default alignment of 4 would pad a row of 5 pixels from 15 to 16 bytes, and the rows
    // would no longer fit the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

std::vector<unsigned char> ReadFrame(int width, int height) {
    return FlipRows(ReadFrameBottomUp(width, height), width, height);
}

// Copies into a new buffer; with height 3, row 0 comes from row 2.
std::vector<unsigned char> FlipRows(const std::vector<unsigned char>& rgb, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> flipped(rgb.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(&rgb[(height - 1 - y) * row], row, &flipped[y * row]);
    return flipped;
}

void SaveFramePng(const std::filesystem::path& path, int width, int height,
                  const std::vector<unsigned char>& rgb) {
    PngShape png;
    png.width = width;
    png.height = height;
    png.colorType = 2; // RGB
    png.rows = rgb;
    std::ofstream(path, std::ios::binary) << EncodePng(png);
}
