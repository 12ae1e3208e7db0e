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

// Pixels of a rectangle brighter than `least` in every channel: drawn text
// (kTextWhite) or, over the night of a level, text and the lit ball as well
// (kLitWhite).
constexpr int kTextWhite = 200;
constexpr int kLitWhite = 170;
int BrightPixels(const Picture& p, int x0, int y0, int x1, int y1, int least = kTextWhite);

// Mean absolute difference of two pictures over a rectangle, per channel.
double Difference(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1);
// The same over the square of 2 * half + 1 pixels a side around a point.
double Difference(const Picture& a, const Picture& b, int cx, int cy, int half);
// Pixels of a rectangle whose colours differ by more than `least` (the
// differences of the three channels added up); -1 when the rectangle is not
// inside both pictures (a broken screenshot).
int ChangedPixels(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1, int least);

// The mean colour of the square of 2 * half + 1 pixels a side around a point.
struct Colour {
    double r = 0, g = 0, b = 0;
    double Brightness() const { return (r + g + b) / 3.0; }
};
Colour MeanOf(const Picture& picture, int cx, int cy, int half);
