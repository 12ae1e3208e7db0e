#pragma once

#include <string>

class cTexture;

// How a background value moves with the phase.
enum BackgroundMode : unsigned char {
    BM_DIRECT = 0,
    BM_RANDOM = 1,
    BM_FLOAT = 2,
};

// A colour: base r, g, b, a and its swing in float mode.
struct BackgroundColor {
    unsigned char mode = BM_DIRECT;
    float r = 0, g = 0, b = 0, a = 0;
    float cr = 0, cg = 0, cb = 0, ca = 0;
};

// One textured plane in the 1000 x 1000 background space.
struct BackgroundPlane {
    unsigned char posMode = BM_DIRECT;
    float posX = 0, posY = 0, posZ = 0;
    unsigned char rotMode = BM_DIRECT;
    float rotSpeed = 0;
    unsigned char scaleMode = BM_DIRECT;
    float scaleX = 0, scaleY = 0;   // half width and half height
    float scaleCX = 0, scaleCY = 0; // swing of the half sizes
    float scaleSpeedX = 0, scaleSpeedY = 0;
};

// Where a plane is at one phase.
struct PlaneFrame {
    float x, y, z; // relative to the centre of the space
    float rate;    // rotation rate; the plane turns by rate x t degrees
    float sx, sy;  // half sizes
};

// The one background of the program.
struct BackgroundSettings {
    BackgroundColor background;
    BackgroundColor planeColor;
    BackgroundPlane planes[3];
    cTexture* texture = nullptr; // not in the texture table: one of g_BackgroundPictures
    float t = 0;                 // phase, in degrees
};

extern BackgroundSettings g_Background;
// Number of planes drawn (0..3).
extern int g_BackgroundDetail;

// The colour at phase t (degrees).
void BackgroundColorAt(const BackgroundColor& color, float t, float rgba[4]);
// The plane at phase t (degrees).
PlaneFrame BackgroundPlaneAt(const BackgroundPlane& plane, float t);

// How many texels of a w x h picture one pixel of the plane spans at most,
// drawn over a viewport of the given size (infinite for a plane of no size).
float PlaneTexelsPerPixel(const PlaneFrame& plane, int pictureWidth, int pictureHeight,
                          int viewportWidth, int viewportHeight);
// The minifying filter that the planes are drawn with.  While no pixel spans
// sqrt 2 texels, a filter that reads the nearest mipmap level reads level 0,
// just as the plain filter of its kind does; a software renderer works out
// that level for every pixel, a fifth of what the planes cost, and the plain
// filter draws the same pixels without it.  Any other filter is kept.
int PlaneMinFilter(int minFilter, int magFilter, float texelsPerPixel);

// The level background embedded in the engine: a clear colour and up to
// three textured planes drifting additively over it.
class cBackground {
public:
    virtual ~cBackground();
    // Reads a background ini file; a file that cannot be read changes nothing.
    virtual void Load(const std::string& file);
    // Clears the colour buffer, draws the planes and advances the phase.
    virtual void Render(unsigned ms);
    // The frame's clear: the colour buffer in the background colour at the
    // phase (left out while hidden).
    void Clear();
    // Draws the planes (none while hidden: nothing of them would show) and
    // advances the phase.  With `behind`, the planes go to the far end of the
    // depth range under the depth test, drawn after the opaque models: no
    // plane pixel is shaded where a model covers it, and every other pixel
    // comes out as if they had been drawn first.
    void DrawPlanes(unsigned ms, bool behind);
    // Frees the background texture and the pictures kept for later levels.
    virtual void Free();

    // Set while a picture in front covers the whole frame: the colour clear
    // and the planes are left out then, as nothing of them would show.
    bool hidden = false;
    // The first two planes are drawn in one pass where the driver allows it;
    // cleared, each plane is drawn on its own (the same picture).
    bool combinePlanes = true;
    // Set: planes seen at about their picture's size are drawn with the plain
    // filter that gives the pixels of their mipmapped one (PlaneMinFilter).
    bool plainFilterWhereExact = true;
};
