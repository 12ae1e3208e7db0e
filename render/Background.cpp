#include "render/Background.h"

#include "app/IniFile.h"
#include "app/Log.h"
#include "render/Engine.h"
#include "render/Texture.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

BackgroundSettings g_Background;
int g_BackgroundDetail = 3;

namespace {

constexpr float kDegToRad = 0.017453292f;

void ReadMode(const std::string& text, unsigned char& mode) {
    if (text == "direct")
        mode = BM_DIRECT;
    else if (text == "random")
        mode = BM_RANDOM;
    else if (text == "float")
        mode = BM_FLOAT;
}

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
    const float corners[4][4] = {{0, 0, 1, 0}, {dx, 0, 0, 0}, {dx, dy, 0, 1}, {0, dy, 1, 1}};
    bool forward = (dx > 0) == (dy > 0);
    for (int i = 0; i < 4; ++i) {
        const float* c = corners[forward ? i : 3 - i];
        glTexCoord2f(c[2], c[3]);
        glVertex2f(c[0], c[1]);
    }
}

void DrawPlane(const BackgroundPlane& plane, float t) {
    PlaneFrame f = BackgroundPlaneAt(plane, t);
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
        rgba[0] = color.r + color.cr * std::sin(r) * std::cos(r);
        rgba[1] = color.g + color.cg * std::sin(r) * std::sin(r);
        rgba[2] = color.b + color.cb * std::cos(r);
        rgba[3] = color.a;
        break;
    default:
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
    }
}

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
        f.sx = plane.scaleX + plane.scaleCX * std::sin(r * plane.scaleSpeedX);
        f.sy = plane.scaleY + plane.scaleCY * std::sin(r * plane.scaleSpeedY);
    }
    return f;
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

    Free();
    IniSection& texture = ini["texture"];
    bool compress = texture["compress"] != "false";
    g_Background.texture = new cTexture();
    if (g_Background.texture->Create(texture["file"], true, compress) != cTexture::CREATED)
        g_Log.Print("BACKGROUND: %s names no texture file\n", file.c_str());
    g_Background.texture->SetFilter(std::atoi(texture["quality"].c_str()), -1);
    const std::string& clamp = texture["clamp"];
    if (clamp == "0")
        g_Background.texture->SetWrap(-1, GL_REPEAT);
    else if (clamp == "1")
        g_Background.texture->SetWrap(-1, GL_CLAMP);
    else if (clamp == "2" && g_HasEdgeClamp)
        g_Background.texture->SetWrap(-1, GL_CLAMP_TO_EDGE);
}

void cBackground::Render(unsigned ms) {
    glDisable(GL_DEPTH_TEST);
    float color[4];
    BackgroundColorAt(g_Background.background, g_Background.t, color);
    glClearColor(color[0], color[1], color[2], color[3]);
    if (!hidden)
        glClear(GL_COLOR_BUFFER_BIT);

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
    if (texture && texture->frames > 0) {
        glEnable(GL_TEXTURE_2D);
        texture->Bind(ms);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        BackgroundColorAt(g_Background.planeColor, g_Background.t, color);
        glColor4fv(color);
        int count = g_BackgroundDetail >= 1 && g_BackgroundDetail <= 3 ? g_BackgroundDetail : 0;
        for (int i = 0; i < count; ++i)
            DrawPlane(g_Background.planes[i], g_Background.t);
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
    glEnable(GL_DEPTH_TEST);
}

void cBackground::Free() {
    if (g_Background.texture) {
        g_Background.texture->Free();
        delete g_Background.texture;
        g_Background.texture = nullptr;
    }
}
