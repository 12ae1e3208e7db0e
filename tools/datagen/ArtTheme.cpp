// Theme 0 (data/theme0/): the play field's walls with the robot hatch, their
// glowing edge effect, the theme's material library and the background
// textures that the background files of the theme name.
#include "datagen/Generator.h"
#include "datagen/Image.h"
#include "datagen/Model3ds.h"

#include <cmath>

namespace datagen {

static Image WallTexture() {
    const int S = 128;
    Image img(S, S);
    img.Shade([&](float x, float y) {
        float n = FbmTile(x / 32.0f, y / 32.0f, 4, 4, 71);
        Color c = Mix(Hex(0x1C2638), Hex(0x4A5C78), n);
        float gx = std::fmod(x, 64.0f), gy = std::fmod(y, 32.0f);
        if (gy < 2 || gx < 2)
            c = Scale(c, 0.45f);
        else if (gy < 4 || gx < 4)
            c = Mix(c, Hex(0x8AA0C0), 0.35f);
        c.a = 1;
        return c;
    });
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j) {
            float x = 8 + j * 64 + 48, y = 8 + i * 32 + 14;
            img.FillCircle(x, y, 2.2f, Hex(0x0C1018));
            img.FillCircle(x - 0.6f, y - 0.6f, 1.0f, Hex(0x90A8C8));
        }
    return img;
}

static Image HatchTexture() {
    const int W = 128, H = 64;
    Image img(W, H);
    img.Shade([&](float x, float y) {
        float s = std::fmod(x - y + 400.0f, 20.0f);
        Color c = s < 10 ? Hex(0xE8B020) : Hex(0x181410);
        float edge = std::min(std::min(x, W - x), std::min(y, H - y));
        if (edge < 4)
            c = Hex(0x606870);
        c = Scale(c, 0.85f + 0.15f * Fbm(x / 8, y / 8, 3, 5));
        c.a = 1;
        return c;
    });
    return img;
}

static Image GlowStrip(Color core) {
    const int W = 64, H = 64;
    Image img(W, H);
    img.Shade([&](float, float y) {
        float d = std::fabs(y - H / 2.0f) / (H / 2.0f);
        float k = std::exp(-d * d * 6.0f);
        Color c = Mix(Scale(core, 0.2f), Mix(core, Rgb(1, 1, 1), 0.6f), k);
        return Scale(WithAlpha(c, 1), k);
    });
    return img;
}

// The background texture is shown four times, mirrored, with its
// bottom-right corner at the middle of each plane and its top-left corner at
// the plane's corners: a bright core there, wisps and stars fading outward.
static Image BackgroundTexture(Color core, Color wisp, uint32_t seed) {
    const int S = 512;
    Image img(S, S);
    Rng rng(seed);
    img.Shade([&](float x, float y) {
        float u = x / S, v = 1.0f - y / S; // texture coordinates
        float dx = 1.0f - u, dy = v;       // distance from the centre corner
        float r = std::sqrt(dx * dx + dy * dy);
        float a = std::atan2(dy, dx);
        float n = Fbm(u * 5 + 3, v * 5 + 7, 6, seed);
        float m = Fbm(u * 11 + 1, v * 11 + 2, 4, seed + 3);
        float rays = 0.5f + 0.5f * std::cos(a * 10 + n * 5);
        float glow = std::exp(-r * r * 9.0f);
        float clouds = Smooth(0.35f, 0.85f, n) * (0.6f + 0.4f * m) * Smooth(1.35f, 0.3f, r);
        float k = glow * (0.45f + 0.55f * rays) * 0.55f + clouds * 0.6f;
        Color c = Mix(Scale(wisp, clouds * 0.9f), core, Clamp01(glow * 1.2f));
        c = Scale(c, 1.0f);
        c = Rgb(c.r * k + glow * 0.1f, c.g * k + glow * 0.1f, c.b * k + glow * 0.12f);
        float fade = Smooth(0.0f, 0.25f, u) * Smooth(0.0f, 0.25f, 1.0f - v);
        return Scale(WithAlpha(c, 1), fade);
    });
    for (int i = 0; i < 140; ++i) {
        float x = rng.Range(0, S), y = rng.Range(0, S);
        float b = rng.Range(0.3f, 1.0f);
        float size = rng.Unit() < 0.08f ? 1.6f : 0.8f;
        img.Glow(x, y, size * 2.5f, Rgb(b, b, b * 1.05f, 0.8f));
    }
    return img;
}

static Mesh Block(V3 lo, V3 hi, float bevel, const std::string& mat) {
    Mesh m = ChamferBox((hi - lo) * 0.5f, bevel, mat);
    Placement p;
    p.offset = (lo + hi) * 0.5f;
    m.Transform(p);
    // Texture in world units so panels keep their size on every block.
    for (size_t i = 0; i < m.positions.size(); ++i) {
        m.uvs[2 * i] = (m.positions[i].x + m.positions[i].z) / 8.0f;
        m.uvs[2 * i + 1] = m.positions[i].y / 8.0f;
    }
    return m;
}

static bool GenerateTheme(const std::string& gameDir) {
    std::string dir = gameDir + "/data/theme0/";
    bool ok = WallTexture().SavePng(dir + "wall.png", false);
    ok = ok && HatchTexture().SavePng(dir + "hatch.png", false);
    ok = ok && GlowStrip(Hex(0x30C0FF)).SavePng(dir + "wlight.png", false);
    ok = ok && GlowStrip(Hex(0x2080FF)).SavePng(dir + "wallef.png", false);
    ok = ok && BackgroundTexture(Hex(0xA8C8FF), Hex(0x3050C0), 11).SaveJpeg(dir + "back0.jpg", 90);
    ok = ok && BackgroundTexture(Hex(0xFFC8F0), Hex(0x9030B0), 29).SaveJpeg(dir + "back1.jpg", 90);

    Model3ds lib;
    MaterialDef wall;
    wall.name = "wall0";
    wall.textureMap = "wall.png";
    wall.ambient = Rgb(0.7f, 0.7f, 0.75f);
    wall.diffuse = Rgb(0.9f, 0.9f, 0.95f);
    wall.shininess = 0.6f;
    wall.shinStrength = 0.6f;
    wall.selfIllum = 0.4f;
    MaterialDef hatch = wall;
    hatch.name = "hatch";
    hatch.textureMap = "hatch.png";
    MaterialDef light = wall;
    light.name = "wlight";
    light.textureMap = "wlight.png";
    light.selfIllum = 1.0f;
    MaterialDef glow = light;
    glow.name = "wallef";
    glow.textureMap = "wallef.png";
    glow.twoSided = true;
    lib.materials = {wall, hatch, light, glow};
    ok = ok && lib.Save(dir + "theme.3ds");

    // Walls: inner faces on the field's edges (x = +-31, y = 26), the model
    // is placed at z = 2 by the level. The hatch in the top wall opens by
    // sliding its two doors apart (set 0).
    const float zc = -1.0f, zh = 1.8f;
    Model3ds walls;
    Mesh frame("frame");
    frame.Append(Block(V3{-34, -46, zc - zh}, V3{-31, 28.5f, zc + zh}, 0.5f, "wall0"), Placement());
    frame.Append(Block(V3{31, -46, zc - zh}, V3{34, 28.5f, zc + zh}, 0.5f, "wall0"), Placement());
    frame.Append(Block(V3{-34, 26, zc - zh}, V3{-4.2f, 29.5f, zc + zh}, 0.5f, "wall0"),
                 Placement());
    frame.Append(Block(V3{4.2f, 26, zc - zh}, V3{34, 29.5f, zc + zh}, 0.5f, "wall0"), Placement());
    frame.Append(Block(V3{-6.5f, 29.5f, zc - zh}, V3{-4.2f, 36, zc + zh}, 0.4f, "wall0"),
                 Placement());
    frame.Append(Block(V3{4.2f, 29.5f, zc - zh}, V3{6.5f, 36, zc + zh}, 0.4f, "wall0"),
                 Placement());
    frame.Append(Block(V3{-6.5f, 36, zc - zh}, V3{6.5f, 37.5f, zc + zh}, 0.4f, "wall0"),
                 Placement());
    frame.Append(Block(V3{-35, 27, zc - zh - 0.3f}, V3{-30, 31, zc + zh + 0.3f}, 0.8f, "wall0"),
                 Placement());
    frame.Append(Block(V3{30, 27, zc - zh - 0.3f}, V3{35, 31, zc + zh + 0.3f}, 0.8f, "wall0"),
                 Placement());
    Mesh lights("lights");
    lights.Append(
        Block(V3{-31.3f, -44, zc + zh - 0.1f}, V3{-30.9f, 26, zc + zh + 0.15f}, 0.05f, "wlight"),
        Placement());
    lights.Append(
        Block(V3{30.9f, -44, zc + zh - 0.1f}, V3{31.3f, 26, zc + zh + 0.15f}, 0.05f, "wlight"),
        Placement());
    lights.Append(
        Block(V3{-31, 25.9f, zc + zh - 0.1f}, V3{-4.2f, 26.3f, zc + zh + 0.15f}, 0.05f, "wlight"),
        Placement());
    lights.Append(
        Block(V3{4.2f, 25.9f, zc + zh - 0.1f}, V3{31, 26.3f, zc + zh + 0.15f}, 0.05f, "wlight"),
        Placement());
    Mesh doorl = Block(V3{-4.3f, 26.2f, zc - 0.6f}, V3{0, 29.3f, zc + 0.9f}, 0.3f, "hatch");
    doorl.name = "doorl";
    Mesh doorr = Block(V3{0, 26.2f, zc - 0.6f}, V3{4.3f, 29.3f, zc + 0.9f}, 0.3f, "hatch");
    doorr.name = "doorr";
    for (Mesh* d : {&doorl, &doorr})
        for (size_t i = 0; i < d->positions.size(); ++i) {
            d->uvs[2 * i] = (d->positions[i].x + 4.3f) / 8.6f;
            d->uvs[2 * i + 1] = (d->positions[i].y - 26.2f) / 3.1f;
        }
    walls.meshes = {frame, doorl, doorr, lights};
    walls.frames = 16;
    walls.Node("doorl").position = {{0, {0, 0, 0}}, {15, {-4.3f, 0, 0}}};
    walls.Node("doorr").position = {{0, {0, 0, 0}}, {15, {4.3f, 0, 0}}};
    ok = ok && walls.Save(dir + "wall.3ds") && SaveAni(dir + "wall.ani", {{{1, 0, 16, 2, 0, 16}}});

    // Additive glow along the inner edges of the walls.
    Model3ds ef;
    Mesh strips("glow");
    auto strip = [&](float x0, float y0, float x1, float y1, bool vertical) {
        float z = zc + zh + 0.4f;
        std::vector<V3> q;
        if (vertical)
            q = {{x0 - 1.2f, y0, z}, {x0 + 1.2f, y0, z}, {x1 + 1.2f, y1, z}, {x1 - 1.2f, y1, z}};
        else
            q = {{x0, y0 - 1.2f, z}, {x1, y1 - 1.2f, z}, {x1, y1 + 1.2f, z}, {x0, y0 + 1.2f, z}};
        strips.AddFlatPolygon(q, V3{(x0 + x1) / 2, (y0 + y1) / 2, z - 1}, "wallef",
                              [&](V3 p, float& u, float& v) {
                                  if (vertical) {
                                      u = p.y / 20.0f;
                                      v = (p.x - x0 + 1.2f) / 2.4f;
                                  } else {
                                      u = p.x / 20.0f;
                                      v = (p.y - y0 + 1.2f) / 2.4f;
                                  }
                              });
    };
    strip(-31, -44, -31, 26, true);
    strip(31, -44, 31, 26, true);
    strip(-31, 26, -4.2f, 26, false);
    strip(4.2f, 26, 31, 26, false);
    ef.meshes = {strips};
    ok = ok && ef.Save(dir + "wallef.3ds");
    return ok;
}

DATAGEN_REGISTER("theme0", GenerateTheme);

} // namespace datagen
