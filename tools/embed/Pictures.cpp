/*
 * Paints the splash screen and the icon with canvas calls alone and takes no input, so each run
 * gives the same pictures. Every call paints over what is already there, which fixes the order: on
 * the splash the backdrop comes first, then stars, bricks, title, ball and bat, and the loading
 * text. Many positions are plain pixel numbers for 320 x 240 and 64 x 64, so a new canvas size
 * needs new positions too.
 */
#include <cmath>

#include "embed/Canvas.h"

namespace embed {

namespace {

constexpr Color kBrickColors[] = {
    {220, 60, 60}, {240, 160, 40}, {240, 220, 60}, {70, 190, 90}, {60, 140, 230}, {170, 90, 220},
};

// Deterministic scatter for the stars, so that every build draws the same.
unsigned NextRandom(unsigned& state) {
    // The unsigned product simply wraps. The result comes from the upper bits, because the low
    // bits of such a generator repeat after short cycles.
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
}

} // namespace

Canvas DrawSplash() {
    Canvas c(320, 240);
    // Night-blue backdrop, lighter towards the bottom.
    for (int y = 0; y < c.Height(); ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(c.Height());
        c.FillRect(0, y, c.Width(), 1,
                   Color{static_cast<int>(8 + 20 * t), static_cast<int>(10 + 30 * t),
                         static_cast<int>(40 + 70 * t)});
    }
    unsigned seed = 20260u;
    for (int i = 0; i < 90; ++i) {
        const int x = static_cast<int>(NextRandom(seed) % 320);
        const int y = static_cast<int>(NextRandom(seed) % 240);
        const int v = 120 + static_cast<int>(NextRandom(seed) % 136);
        c.Blend(x, y, Color{v, v, 255});
    }
    // Five rows of bricks across the top.
    for (int row = 0; row < 5; ++row) {
        const int offset = (row % 2) * 14;
        // Column -1 fills the left border: in even rows it starts at x = -22 and shows 6 pixels,
        // in odd rows at -8 and shows 20. The + 6 keeps the colour index from going negative; row
        // 0, column -1 gives 5.
        for (int col = -1; col < 11; ++col) {
            const int x = 8 + offset + col * 30;
            c.Bevel(x, 14 + row * 13, 28, 11, kBrickColors[(row + col + 6) % 6], 2);
        }
    }
    // The title with a glow behind it.
    const char* title = "GLIMBAR";
    const int scale = 6;
    const int titleX = (c.Width() - Canvas::TextWidth(title, scale)) / 2;
    c.Glow(160.0f, 122.0f, 120.0f, Color{80, 140, 255, 110});
    c.Text(titleX + 3, 106 + 3, title, scale, Color{0, 0, 20, 200});
    c.Text(titleX, 106, title, scale, Color{255, 230, 120});
    // A ball on its way up from the bat.
    c.Glow(212.0f, 188.0f, 22.0f, Color{255, 255, 200, 140});
    c.Ball(212.0f, 188.0f, 8.0f, Color{235, 235, 255});
    c.Bevel(170, 214, 70, 9, Color{190, 200, 215}, 2);
    const char* loading = "LOADING...";
    c.Text((c.Width() - Canvas::TextWidth(loading, 1)) / 2, 228, loading, 1, Color{180, 190, 230});
    return c;
}

Canvas DrawIcon() {
    Canvas c(64, 64);
    c.Bevel(6, 8, 24, 12, kBrickColors[0], 2);
    c.Bevel(34, 8, 24, 12, kBrickColors[4], 2);
    c.Bevel(20, 22, 24, 12, kBrickColors[3], 2);
    c.Ball(32.0f, 44.0f, 7.5f, Color{235, 235, 255});
    c.Bevel(12, 54, 40, 7, Color{190, 200, 215}, 2);
    return c;
}

} // namespace embed
