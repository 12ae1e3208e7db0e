#pragma once

#include <string>
#include <vector>

// Screenshots and what the tests measure on them.  Rectangles are given in
// screen pixels of the picture, corners included.

// An RGB picture read from a PNG file.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    bool Load(const std::string& pngPath);
    const unsigned char* At(int x, int y) const { return &rgb[(y * width + x) * 3]; }
};

// Red clearly above blue: bricks and the bat's orange ends drawn over the
// deep blue night of the level backgrounds.
bool IsWarm(const unsigned char* rgb);
// Warm pixels in a rectangle of a picture, corners included.
int WarmPixels(const Picture& p, int x0, int y0, int x1, int y1);
