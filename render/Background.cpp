#include "render/Background.h"

#include "app/IniFile.h"
#include "app/Log.h"
#include "platform/Window.h"
#include "render/BackgroundPictures.h"
#include "render/Engine.h"
#include "render/Texture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

BackgroundSettings g_Background;
int g_BackgroundDetail = 3;

namespace {

constexpr float kDegToRad = 0.017453292f;

// An unknown word leaves the mode alone, so what an earlier Load set stays in force.
void ReadMode(const std::string& text, unsigned char& mode) {
    if (text == "direct")
        mode = BM_DIRECT;
    else if (text == "random")
        mode = BM_RANDOM;
    else if (text == "float")
        mode = BM_FLOAT;
}

// Text that does not start with a number reads as 0; it does not keep the old value.
float ReadFloat(IniSection& section, const char* key) {
    return static_cast<float>(std::atof(section[key].c_str()));
}

void ReadColor(IniSection& section, BackgroundColor& color) {
    ReadMode(section["mode"], color.mode);
    color.r = ReadFloat(section, "r");
    color.g = ReadFloat(section, "g");
    color.b = ReadFloat(section, "b");
    color.a = ReadFloat(section, "a");
    color.cr = ReadFloat(section, "cr");
    color.cg = ReadFloat(section, "cg");
    color.cb = ReadFloat(section, "cb");
    color.ca = ReadFloat(section, "ca");
}

void ReadPlane(IniSection& section, BackgroundPlane& plane) {
    ReadMode(section["pos_mode"], plane.posMode);
    plane.posX = ReadFloat(section, "pos_x");
    plane.posY = ReadFloat(section, "pos_y");
    plane.posZ = ReadFloat(section, "pos_z");
    ReadMode(section["rot_mode"], plane.rotMode);
    plane.rotSpeed = ReadFloat(section, "rot_speed");
    ReadMode(section["scale_mode"], plane.scaleMode);
    plane.scaleX = ReadFloat(section, "scale_x");
    plane.scaleY = ReadFloat(section, "scale_y");
    plane.scaleCX = ReadFloat(section, "scale_cx");
    plane.scaleCY = ReadFloat(section, "scale_cy");
    plane.scaleSpeedX = ReadFloat(section, "scale_speed_x");
    plane.scaleSpeedY = ReadFloat(section, "scale_speed_y");
}

// One quadrant of a plane: the texture mirrored so that (1, 0) lies at the
// centre and (0, 1) at the outer corner, wound counter-clockwise so that face
// culling keeps it.
void DrawQuadrant(float dx, float dy) {
    // Each row is x, y, u, v. The rows run counter-clockwise when dx and dy have the same sign; in
    // the other two quadrants the mirroring flips the winding, so they are taken backwards.
    const float corners[4][4] = {{0, 0, 1, 0}, {dx, 0, 0, 0}, {dx, dy, 0, 1}, {0, dy, 1, 1}};
    bool forward = (dx > 0) == (dy > 0);
    for (int i = 0; i < 4; ++i) {
        const float* c = corners[forward ? i : 3 - i];
        glTexCoord2f(c[2], c[3]);
        glVertex2f(c[0], c[1]);
    }
}

void DrawPlane(const PlaneFrame& f, float t) {
    glPushMatrix();
    glTranslatef(f.x + 500.0f, f.y + 500.0f, f.z);
    glRotatef(f.rate * t, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    DrawQuadrant(f.sx, f.sy);
    DrawQuadrant(-f.sx, f.sy);
    DrawQuadrant(-f.sx, -f.sy);
    DrawQuadrant(f.sx, -f.sy);
    glEnd();
    glPopMatrix();
}

// The two planes drawn most are blended in one pass where the driver can
// add a second texture unit's picture to the first's: each pixel they both
// cover is then written once instead of twice, which halves what a software
// renderer spends on the background.
constexpr GLenum kTexture0 = 0x84C0;       // GL_TEXTURE0_ARB
constexpr GLenum kTexture1 = 0x84C1;       // GL_TEXTURE1_ARB
constexpr GLenum kMirroredRepeat = 0x8370; // GL_MIRRORED_REPEAT_ARB
constexpr GLenum kCombine = 0x8570;        // GL_COMBINE_ARB
constexpr GLenum kCombineRgb = 0x8571;     // GL_COMBINE_RGB_ARB
constexpr GLenum kCombineAlpha = 0x8572;   // GL_COMBINE_ALPHA_ARB
constexpr GLenum kSource0Rgb = 0x8580;     // GL_SOURCE0_RGB_ARB
constexpr GLenum kSource1Rgb = 0x8581;     // GL_SOURCE1_RGB_ARB
constexpr GLenum kSource2Rgb = 0x8582;     // GL_SOURCE2_RGB_ARB
constexpr GLenum kSource0Alpha = 0x8588;   // GL_SOURCE0_ALPHA_ARB
constexpr GLenum kSource1Alpha = 0x8589;   // GL_SOURCE1_ALPHA_ARB
constexpr GLenum kSource2Alpha = 0x858A;   // GL_SOURCE2_ALPHA_ARB
constexpr GLenum kOperand2Rgb = 0x8592;    // GL_OPERAND2_RGB_ARB
constexpr GLenum kPrimaryColor = 0x8577;   // GL_PRIMARY_COLOR_ARB
constexpr GLenum kPrevious = 0x8578;       // GL_PREVIOUS_ARB
constexpr GLenum kModulateAdd = 0x8744;    // GL_MODULATE_ADD_ATI: arg0 * arg2 + arg1

using ActiveTextureFn = void (*)(GLenum);
using MultiTexCoordFn = void (*)(GLenum, GLfloat, GLfloat);

struct MultitextureCalls {
    ActiveTextureFn active = nullptr;
    MultiTexCoordFn coord = nullptr;
};

const MultitextureCalls& Multitexture() {
    static const MultitextureCalls calls = [] {
        MultitextureCalls found;
        found.active = reinterpret_cast<ActiveTextureFn>(GLGetProcAddress("glActiveTextureARB"));
        found.coord = reinterpret_cast<MultiTexCoordFn>(GLGetProcAddress("glMultiTexCoord2fARB"));
        return found;
    }();
    return calls;
}

struct Point {
    float x, y;
};

// A convex polygon, counter-clockwise; clipping a quad by four half-planes
// gives at most eight corners.
struct Polygon {
    Point p[12];
    int n = 0;
};

// A plane where it is drawn: its centre in the 1000 x 1000 space, its axes
// and half sizes.
struct PlacedPlane {
    Point centre, u, v;
    float sx, sy;

    explicit PlacedPlane(const PlaneFrame& f, float t) {
        centre = {f.x + 500.0f, f.y + 500.0f};
        const double angle = static_cast<double>(f.rate) * t * 0.017453292519943295;
        const float c = static_cast<float>(std::cos(angle));
        const float s = static_cast<float>(std::sin(angle));
        u = {c, s};
        v = {-s, c};
        sx = std::fabs(f.sx);
        sy = std::fabs(f.sy);
    }

    Polygon Outline() const {
        Polygon q;
        const float corners[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
        for (const auto& k : corners)
            q.p[q.n++] = {centre.x + k[0] * sx * u.x + k[1] * sy * v.x,
                          centre.y + k[0] * sx * u.y + k[1] * sy * v.y};
        return q;
    }

    // The mirrored quadrants as one mapping: with a mirrored repeat, s = 1 +
    // x and t = y (x, y from -1 to 1 across the plane) give the picture whole
    // in each quadrant, (1, 0) at the centre and (0, 1) at the corners.
    void TexCoord(const Point& p, float& s, float& t) const {
        const float dx = p.x - centre.x, dy = p.y - centre.y;
        s = 1.0f + (dx * u.x + dy * u.y) / sx;
        t = (dx * v.x + dy * v.y) / sy;
    }
};

// Which side of the edge a to b a point lies on: positive on the left.
float Side(const Point& a, const Point& b, const Point& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// The part of a convex polygon on the left of the edge a to b (right when
// keepRight is set).
Polygon ClipBy(const Polygon& in, const Point& a, const Point& b, bool keepRight) {
    Polygon out;
    for (int i = 0; i < in.n; ++i) {
        const Point& p = in.p[i];
        const Point& q = in.p[(i + 1) % in.n];
        float fp = Side(a, b, p), fq = Side(a, b, q);
        if (keepRight)
            fp = -fp, fq = -fq;
        if (fp >= 0)
            out.p[out.n++] = p;
        if ((fp >= 0) != (fq >= 0)) {
            const float k = fp / (fp - fq);
            out.p[out.n++] = {p.x + k * (q.x - p.x), p.y + k * (q.y - p.y)};
        }
    }
    return out;
}

// The pieces of a polygon outside a convex outline: one piece beyond each
// edge, none of them overlapping.  What is left inside goes to inside.
std::vector<Polygon> Outside(Polygon rest, const Polygon& outline, Polygon& inside) {
    std::vector<Polygon> pieces;
    for (int i = 0; i < outline.n && rest.n >= 3; ++i) {
        const Point& a = outline.p[i];
        const Point& b = outline.p[(i + 1) % outline.n];
        Polygon beyond = ClipBy(rest, a, b, true);
        if (beyond.n >= 3)
            pieces.push_back(beyond);
        rest = ClipBy(rest, a, b, false);
    }
    inside = rest.n >= 3 ? rest : Polygon();
    return pieces;
}

void DrawMapped(const Polygon& polygon, const PlacedPlane& plane) {
    glBegin(GL_TRIANGLE_FAN);
    for (int i = 0; i < polygon.n; ++i) {
        float s, t;
        plane.TexCoord(polygon.p[i], s, t);
        glTexCoord2f(s, t);
        glVertex2f(polygon.p[i].x, polygon.p[i].y);
    }
    glEnd();
}

void DrawMappedTwice(const Polygon& polygon, const PlacedPlane& first, const PlacedPlane& second,
                     MultiTexCoordFn coord) {
    glBegin(GL_TRIANGLE_FAN);
    for (int i = 0; i < polygon.n; ++i) {
        float s, t;
        first.TexCoord(polygon.p[i], s, t);
        coord(kTexture0, s, t);
        second.TexCoord(polygon.p[i], s, t);
        coord(kTexture1, s, t);
        glVertex2f(polygon.p[i].x, polygon.p[i].y);
    }
    glEnd();
}

// Both planes where they overlap, in one pass; each alone where it is alone.
// The bound texture is the planes' picture; blending adds what is drawn.
void DrawPlanePair(const PlacedPlane& first, const PlacedPlane& second, cTexture& texture) {
    const MultitextureCalls& gl = Multitexture();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, kMirroredRepeat);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, kMirroredRepeat);

    const Polygon firstOutline = first.Outline(), secondOutline = second.Outline();
    Polygon both, unused;
    for (const Polygon& piece : Outside(firstOutline, secondOutline, both))
        DrawMapped(piece, first);
    for (const Polygon& piece : Outside(secondOutline, firstOutline, unused))
        DrawMapped(piece, second);
    if (both.n >= 3) {
        gl.active(kTexture1);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture.names[texture.frame]);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, kCombine);
        glTexEnvi(GL_TEXTURE_ENV, kCombineRgb, kModulateAdd);
        glTexEnvi(GL_TEXTURE_ENV, kCombineAlpha, kModulateAdd);
        glTexEnvi(GL_TEXTURE_ENV, kSource0Rgb, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, kSource1Rgb, kPrevious);
        glTexEnvi(GL_TEXTURE_ENV, kSource2Rgb, kPrimaryColor);
        glTexEnvi(GL_TEXTURE_ENV, kOperand2Rgb, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, kSource0Alpha, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, kSource1Alpha, kPrevious);
        glTexEnvi(GL_TEXTURE_ENV, kSource2Alpha, kPrimaryColor);
        gl.active(kTexture0);
        DrawMappedTwice(both, first, second, gl.coord);
        gl.active(kTexture1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDisable(GL_TEXTURE_2D);
        gl.active(kTexture0);
    }
}

// The pair is drawn flat in the middle of the depth range; a plane placed
// where the orthographic view clips it is drawn on its own.
bool FlatEnough(const PlaneFrame& f) {
    return f.z > -100.0f && f.z < 100.0f;
}

// A second texture unit that can add its picture times the colour to the
// first's, and a picture drawn to its edges and no further: a mirrored repeat
// then samples just as the four quadrants clamped to their edges do.
bool CanPairPlanes() {
    if (!g_HasMultitextureAdd || !Multitexture().active || !Multitexture().coord)
        return false;
    GLint wrapS = 0, wrapT = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    auto edge = [](GLint wrap) {
        return wrap == GL_CLAMP_TO_EDGE || wrap == static_cast<GLint>(kMirroredRepeat);
    };
    return edge(wrapS) && edge(wrapT);
}

// The bound picture's minifying filter while the planes are drawn: for each
// draw the one PlaneMinFilter picks for the planes in it, and the picture's
// own again at the end.
class PlaneFilter {
public:
    explicit PlaneFilter(bool plainWhereExact) : plainWhereExact(plainWhereExact) {
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &own);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        glGetIntegerv(GL_VIEWPORT, viewport);
        current = own;
    }
    ~PlaneFilter() { Set(own); }
    PlaneFilter(const PlaneFilter&) = delete;
    PlaneFilter& operator=(const PlaneFilter&) = delete;

    void UseFor(const PlaneFrame& a, const PlaneFrame& b) {
        const float texels = std::max(TexelsPerPixel(a), TexelsPerPixel(b));
        Set(plainWhereExact ? PlaneMinFilter(own, mag, texels) : own);
    }

private:
    float TexelsPerPixel(const PlaneFrame& f) const {
        return PlaneTexelsPerPixel(f, width, height, viewport[2], viewport[3]);
    }
    void Set(GLint filter) {
        if (filter != current)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        current = filter;
    }

    bool plainWhereExact;
    GLint own = 0, mag = 0, current = 0, width = 0, height = 0;
    GLint viewport[4] = {0, 0, 0, 0};
};

} // namespace

void BackgroundColorAt(const BackgroundColor& color, float t, float rgba[4]) {
    float r = t * kDegToRad;
    switch (color.mode) {
    case BM_DIRECT:
        rgba[0] = color.r, rgba[1] = color.g, rgba[2] = color.b, rgba[3] = color.a;
        break;
    case BM_RANDOM:
        rgba[0] = 1, rgba[1] = 1, rgba[2] = 1, rgba[3] = 0;
        break;
    case BM_FLOAT:
        // Red swings by at most half of cr, at twice the pace of blue, because sin x cos is half
        // the sine of the double angle. Green only moves between g and g + cg, and alpha stays
        // fixed. At t = 45 red is r + 0.5 cr and green g + 0.5 cg.
        rgba[0] = color.r + color.cr * std::sin(r) * std::cos(r);
        rgba[1] = color.g + color.cg * std::sin(r) * std::sin(r);
        rgba[2] = color.b + color.cb * std::cos(r);
        rgba[3] = color.a;
        break;
    default:
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
    }
}

// A floating position runs along an ellipse about the centre: at (posX, 0) for t = 0 and (0, posY)
// for t = 90. A mode that is neither direct nor float leaves its values at 0, and a plane with
// zero half sizes shows nothing.
PlaneFrame BackgroundPlaneAt(const BackgroundPlane& plane, float t) {
    float r = t * kDegToRad;
    PlaneFrame f = {0, 0, 0, 0, 0, 0};
    if (plane.posMode == BM_DIRECT)
        f.x = plane.posX, f.y = plane.posY, f.z = plane.posZ;
    else if (plane.posMode == BM_FLOAT)
        f.x = plane.posX * std::cos(r), f.y = plane.posY * std::sin(r), f.z = plane.posZ;
    if (plane.rotMode == BM_DIRECT)
        f.rate = plane.rotSpeed;
    else if (plane.rotMode == BM_FLOAT)
        f.rate = plane.rotSpeed * std::sin(r);
    if (plane.scaleMode == BM_DIRECT) {
        f.sx = plane.scaleX, f.sy = plane.scaleY;
    } else if (plane.scaleMode == BM_FLOAT) {
        // The speed multiplies the angle: with scaleSpeedX 2 the half width peaks at scaleX +
        // scaleCX when t = 45.
        f.sx = plane.scaleX + plane.scaleCX * std::sin(r * plane.scaleSpeedX);
        f.sy = plane.scaleY + plane.scaleCY * std::sin(r * plane.scaleSpeedY);
    }
    return f;
}

float PlaneTexelsPerPixel(const PlaneFrame& f, int pictureWidth, int pictureHeight,
                          int viewportWidth, int viewportHeight) {
    const float sx = std::fabs(f.sx), sy = std::fabs(f.sy);
    if (viewportWidth <= 0 || viewportHeight <= 0 || !(sx > 0) || !(sy > 0))
        return INFINITY;
    // Texture coordinates run over the whole picture along a half size; the
    // longer of a pixel's sides, in the 1000 x 1000 space, bounds its step in
    // any direction the plane is turned to.
    const float unitsPerPixel = std::max(1000.0f / viewportWidth, 1000.0f / viewportHeight);
    return unitsPerPixel * std::max(pictureWidth / sx, pictureHeight / sy);
}

int PlaneMinFilter(int minFilter, int magFilter, float texelsPerPixel) {
    constexpr float kLevelZeroLimit = 1.4f; // just under sqrt 2
    if (!(texelsPerPixel < kLevelZeroLimit))
        return minFilter;
    if (minFilter == GL_LINEAR_MIPMAP_NEAREST && magFilter == GL_LINEAR)
        return GL_LINEAR;
    if (minFilter == GL_NEAREST_MIPMAP_NEAREST && magFilter == GL_NEAREST)
        return GL_NEAREST;
    return minFilter;
}

cBackground::~cBackground() {
    Free();
}

void cBackground::Load(const std::string& file) {
    cIniFile ini(file, INI_MODE_READ);
    if (ini.GetMode() == INI_MODE_NONE) {
        g_Log.Print("BACKGROUND: Can't read %s\n", file.c_str());
        return;
    }
    ReadColor(ini["background"], g_Background.background);
    ReadColor(ini["planecolor"], g_Background.planeColor);
    ReadPlane(ini["plane0"], g_Background.planes[0]);
    ReadPlane(ini["plane1"], g_Background.planes[1]);
    ReadPlane(ini["plane2"], g_Background.planes[2]);

    // The levels share a few pictures: one shown lately is taken as it is,
    // already decoded and mipmapped.
    IniSection& texture = ini["texture"];
    bool compress = texture["compress"] != "false";
    BackgroundPicture& picture = g_BackgroundPictures.Get(texture["file"], compress);
    g_Background.texture = picture.texture;
    if (picture.created != cTexture::CREATED)
        g_Log.Print("BACKGROUND: %s names no texture file\n", file.c_str());
    g_Background.texture->SetFilter(std::atoi(texture["quality"].c_str()), -1);
    const std::string& clamp = texture["clamp"];
    int wrap = 0;
    if (clamp == "0")
        wrap = GL_REPEAT;
    else if (clamp == "1")
        wrap = GL_CLAMP;
    else if (clamp == "2" && g_HasEdgeClamp)
        wrap = GL_CLAMP_TO_EDGE;
    if (wrap != 0) {
        g_Background.texture->SetWrap(-1, wrap);
        picture.wrapped = true;
    }
}

void cBackground::Render(unsigned ms) {
    Clear();
    DrawPlanes(ms, false);
}

void cBackground::Clear() {
    float color[4];
    BackgroundColorAt(g_Background.background, g_Background.t, color);
    glClearColor(color[0], color[1], color[2], color[3]);
    if (!hidden)
        glClear(GL_COLOR_BUFFER_BIT);
}

void cBackground::DrawPlanes(unsigned ms, bool behind) {
    if (behind) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDepthRange(1.0, 1.0);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 1000, 0, 1000, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    // Without a picture the planes would be flat white sheets: only the
    // clear colour is drawn then.
    cTexture* texture = g_Background.texture;
    if (texture && texture->frames > 0 && !hidden) {
        glEnable(GL_TEXTURE_2D);
        texture->Bind(ms);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        float color[4];
        BackgroundColorAt(g_Background.planeColor, g_Background.t, color);
        glColor4fv(color);
        int count = g_BackgroundDetail >= 1 && g_BackgroundDetail <= 3 ? g_BackgroundDetail : 0;

        // The planes share one picture; its filter is set for each draw.
        PlaneFilter filter(plainFilterWhereExact);
        int first = 0;
        if (count >= 2 && combinePlanes && CanPairPlanes()) {
            const PlaneFrame a = BackgroundPlaneAt(g_Background.planes[0], g_Background.t);
            const PlaneFrame b = BackgroundPlaneAt(g_Background.planes[1], g_Background.t);
            if (FlatEnough(a) && FlatEnough(b)) {
                filter.UseFor(a, b);
                DrawPlanePair(PlacedPlane(a, g_Background.t), PlacedPlane(b, g_Background.t),
                              *texture);
                first = 2;
            }
        }
        for (int i = first; i < count; ++i) {
            const PlaneFrame f = BackgroundPlaneAt(g_Background.planes[i], g_Background.t);
            filter.UseFor(f, f);
            DrawPlane(f, g_Background.t);
        }
        glColor3f(1, 1, 1);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
    }

    g_Background.t += ms * 0.004f;
    if (g_Background.t >= 23040.0f)
        g_Background.t = 0;

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    if (behind) {
        glDepthRange(0.0, 1.0);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }
    glEnable(GL_DEPTH_TEST);
}

void cBackground::Free() {
    g_Background.texture = nullptr;
    g_BackgroundPictures.Free();
}
