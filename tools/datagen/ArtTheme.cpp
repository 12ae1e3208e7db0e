// Theme 0 (data/theme0/): the play field's walls with the robot hatch, their
// glowing edge effect, the theme's material library and the background
// textures that the background files of the theme name.
#include "datagen/Generator.h"
#include "datagen/Image.h"
#include "datagen/Model3ds.h"

#include <cmath>
#include <vector>

namespace datagen {

// Seamless wall tile. Dividing pixels by 32 makes the 128-pixel side span 4 noise cells, the same
// 4 passed as the period, so the right edge meets the left. Changing S, the divisor or the period
// alone would show a seam at each repeat.
static Image WallTexture(uint32_t dark, uint32_t light, uint32_t seam) {
    const int S = 128;
    Image img(S, S);
    img.Shade([&](float x, float y) {
        float n = FbmTile(x / 32.0f, y / 32.0f, 4, 4, 71);
        Color c = Mix(Hex(dark), Hex(light), n);
        // Cuts the tile into panels 64 wide and 32 high. The first two pixels of a panel are the
        // dark groove and the next two a lighter rim in the seam colour. Both sizes divide 128, so
        // the grooves repeat evenly across tiles.
        float gx = std::fmod(x, 64.0f), gy = std::fmod(y, 32.0f);
        if (gy < 2 || gx < 2)
            c = Scale(c, 0.45f);
        else if (gy < 4 || gx < 4)
            c = Mix(c, Hex(seam), 0.35f);
        c.a = 1;
        return c;
    });
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j) {
            // One rivet per panel: centres fall at x = 56 and 120 and at y = 22, 54, 86 and 118.
            // The small light dot, shifted 0.6 up and left, reads as a highlight and must be drawn
            // after the dark one.
            float x = 8 + j * 64 + 48, y = 8 + i * 32 + 14;
            img.FillCircle(x, y, 2.2f, Hex(0x0C1018));
            img.FillCircle(x - 0.6f, y - 0.6f, 1.0f, Hex(0x90A8C8));
        }
    return img;
}

static Image HatchTexture(uint32_t stripe) {
    const int W = 128, H = 64;
    Image img(W, H);
    img.Shade([&](float x, float y) {
        // The 400 keeps the fmod argument positive, since x - y goes down to about -64. It is a
        // multiple of 20, so it does not shift the stripes. Without it negative remainders would
        // all count as below 10 and merge the stripes in that corner.
        float s = std::fmod(x - y + 400.0f, 20.0f);
        Color c = s < 10 ? Hex(stripe) : Hex(0x181410);
        // Distance to the nearest border; the outer 4 pixels become a plain metal frame that
        // replaces the stripes.
        float edge = std::min(std::min(x, W - x), std::min(y, H - y));
        if (edge < 4)
            c = Hex(0x606870);
        c = Scale(c, 0.85f + 0.15f * Fbm(x / 8, y / 8, 3, 5));
        c.a = 1;
        return c;
    });
    return img;
}

// A band that is brightest along its middle row and falls to nearly black at the top and bottom,
// which adds nothing when drawn additively. Halfway out, d = 0.5 gives k = exp(-1.5), about 0.22.
// The colour ignores x, so the strip can repeat lengthwise without a visible joint.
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
        // With v counted upwards, dx and dy are both zero at the bottom-right corner and never
        // negative, so the angle stays between 0 and a quarter turn.
        float dx = 1.0f - u, dy = v;       // distance from the centre corner
        float r = std::sqrt(dx * dx + dy * dy);
        float a = std::atan2(dy, dx);
        float n = Fbm(u * 5 + 3, v * 5 + 7, 6, seed);
        float m = Fbm(u * 11 + 1, v * 11 + 2, 4, seed + 3);
        // Ten radians per radian of angle give 2.5 ray periods in the quarter; the noise term
        // bends them so they do not look ruled.
        float rays = 0.5f + 0.5f * std::cos(a * 10 + n * 5);
        float glow = std::exp(-r * r * 9.0f);
        // The last Smooth has its edges reversed, which makes a falling ramp: full clouds up to r
        // = 0.3, none from r = 1.35.
        float clouds = Smooth(0.35f, 0.85f, n) * (0.6f + 0.4f * m) * Smooth(1.35f, 0.3f, r);
        float k = glow * (0.45f + 0.55f * rays) * 0.55f + clouds * 0.6f;
        Color c = Mix(Scale(wisp, clouds * 0.9f), core, Clamp01(glow * 1.2f));
        c = Scale(c, 1.0f);
        c = Rgb(c.r * k + glow * 0.1f, c.g * k + glow * 0.1f, c.b * k + glow * 0.12f);
        // Zero along the left and top edges and full strength a quarter of the way in. Those edges
        // are the plane's outer border, so the picture ends in black instead of a hard cut.
        float fade = Smooth(0.0f, 0.25f, u) * Smooth(0.0f, 0.25f, 1.0f - v);
        return Scale(WithAlpha(c, 1), fade);
    });
    // Stars come after shading, so the edge fade does not dim them. Each one takes four draws from
    // rng in a fixed order; an extra draw here would move all the stars after it.
    for (int i = 0; i < 140; ++i) {
        float x = rng.Range(0, S), y = rng.Range(0, S);
        float b = rng.Range(0.3f, 1.0f);
        float size = rng.Unit() < 0.08f ? 1.6f : 0.8f;
        // Blue may exceed 1 here; Image::Add clamps the result.
        img.Glow(x, y, size * 2.5f, Rgb(b, b, b * 1.05f, 0.8f));
    }
    return img;
}

// Further background styles, laid out like BackgroundTexture: centred on the
// bottom-right corner (the plane's middle), fading toward the top-left.
enum class BackStyle { Nebula, Aurora, Shards, Magma, Embers, Sparks };

// Each style only picks a strength k and a colour c for the pixel. The core glow and the edge fade
// at the end are common to these styles, and Embers and Sparks then add points on top. Nebula
// leaves early because BackgroundTexture does its own shading and stars.
static Image StyledBackground(BackStyle style, Color core, Color wisp, uint32_t seed) {
    if (style == BackStyle::Nebula)
        return BackgroundTexture(core, wisp, seed);
    const int S = 512;
    Image img(S, S);
    Rng rng(seed);
    img.Shade([&](float x, float y) {
        float u = x / S, v = 1.0f - y / S;
        float dx = 1.0f - u, dy = v;
        float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
        float n = Fbm(u * 4 + 3, v * 4 + 7, 6, seed);
        float fade = Smooth(0.0f, 0.25f, u) * Smooth(0.0f, 0.25f, 1.0f - v);
        float k = 0;
        Color c = wisp;
        if (style == BackStyle::Aurora) {
            // Curtains of light circling the middle.
            float band = std::sin(r * 14.0f + n * 6.0f + a * 2.0f);
            // Only the crests of the sine above 0.3 light up, leaving dark gaps between curtains.
            // The a * 2 term in the sine turns the rings into slight spirals.
            k = Smooth(0.3f, 1.0f, band) * (0.35f + 0.65f * n) * Smooth(1.3f, 0.2f, r);
            c = Mix(wisp, core, Clamp01(n * 1.4f - 0.2f));
        } else if (style == BackStyle::Shards) {
            // Crystal facets: angular cells with bright edges.
            float cells = 5.0f, rings = 3.5f;
            // Polar cell coordinates: five wedges across the quarter turn and 3.5 rings per unit
            // of radius, with noise skewing the borders. Both stay non-negative, which the fmod
            // and unsigned conversions below rely on.
            float fa = a / 1.5708f * cells + n * 0.8f, fr = r * rings + n * 1.5f;
            // One random value per cell: the floors are constant inside a cell, so the whole facet
            // shares its brightness and phase.
            float h = HashUnit(uint32_t(std::floor(fa) * 131 + std::floor(fr) * 17 + seed));
            // Distance from the cell's middle, 0.5 at a border. The edge ramp starts at 0.44, so
            // the outer 6% of a cell on each side lights up.
            float ea = std::fabs(std::fmod(fa, 1.0f) - 0.5f),
                  er = std::fabs(std::fmod(fr, 1.0f) - 0.5f);
            float edge = Smooth(0.44f, 0.5f, std::max(ea, er));
            float facet =
                0.5f +
                0.5f * std::sin((std::fmod(fa, 1.0f) + std::fmod(fr, 1.0f)) * 3.0f + h * 6.0f);
            k = (0.15f + 0.45f * h * facet) * Smooth(1.3f, 0.15f, r) +
                edge * 0.3f * Smooth(1.2f, 0.3f, r);
            c = Mix(wisp, core, Clamp01(facet * 0.7f + edge));
        } else if (style == BackStyle::Magma) {
            // Flowing rock with glowing veins.
            float flow = Fbm(u * 6 + n * 2.5f, v * 6 - n * 2.5f, 5, seed + 5);
            // Veins follow the line where flow is 0.5: there vein is 1, at 0.55 it is 0.45, and
            // beyond about 0.09 away it is negative and gets clamped to zero. A larger factor
            // makes thinner veins.
            float vein = 1.0f - std::fabs(flow - 0.5f) * 11.0f;
            k = Clamp01(vein) * 0.7f * Smooth(1.3f, 0.2f, r) + n * 0.15f * Smooth(1.2f, 0.4f, r);
            c = Mix(wisp, core, Clamp01(vein));
        } else if (style == BackStyle::Embers || style == BackStyle::Sparks) {
            // Smoke only; the glowing points are added below.
            k = Smooth(0.45f, 0.9f, n) * 0.35f * Smooth(1.3f, 0.3f, r);
            // Sparks uses fixed smoke tones, so the wisp colour of its BackDef has no effect.
            c = style == BackStyle::Sparks ? Mix(Hex(0x302820), Hex(0x605040), n) : wisp;
        }
        float glow = std::exp(-r * r * 10.0f) * 0.35f;
        Color out = Rgb(c.r * k + core.r * glow, c.g * k + core.g * glow, c.b * k + core.b * glow);
        return Scale(WithAlpha(out, 1), fade);
    });
    if (style == BackStyle::Embers || style == BackStyle::Sparks) {
        int count = style == BackStyle::Embers ? 220 : 90;
        for (int i = 0; i < count; ++i) {
            float x = rng.Range(S * 0.15f, S), y = rng.Range(0, S * 0.85f);
            float b = rng.Range(0.4f, 1.0f);
            if (style == BackStyle::Embers) {
                img.Glow(x, y, rng.Range(2.0f, 5.0f), WithAlpha(Scale(core, b), 0.9f));
            } else {
                // The angle lies between -1.4 and -0.2. Image y grows downwards, so the streaks
                // rise to the right, and the glow below marks their lower-left end.
                float len = rng.Range(8, 26), ang = rng.Range(-0.6f, 0.6f) - 0.8f;
                img.Line(x, y, x + std::cos(ang) * len, y + std::sin(ang) * len, 1.6f,
                         WithAlpha(Scale(core, b), 0.8f), true);
                img.Glow(x, y, 3.0f, WithAlpha(core, 0.8f));
            }
        }
    }
    return img;
}

// One background picture: file is relative to the theme's folder, core and wisp are 0xRRGGBB, and
// seed drives both the noise and the scattered points, so the same entry gives the same picture.
struct BackDef {
    const char* file;
    BackStyle style;
    uint32_t core, wisp, seed;
};

// The look of one theme: wall surface, lights, hatch stripes, backgrounds.
struct ThemeLook {
    const char* dir;
    uint32_t wallDark, wallLight, wallSeam, light, glow, hatch;
    std::vector<BackDef> backs;
};

// Box between two opposite corners; each coordinate of lo must be below that of hi, as half their
// difference is the box's half size.
static Mesh Block(V3 lo, V3 hi, float bevel, const std::string& mat) {
    Mesh m = ChamferBox((hi - lo) * 0.5f, bevel, mat);
    Placement p;
    p.offset = (lo + hi) * 0.5f;
    m.Transform(p);
    // Texture in world units so panels keep their size on every block.
    for (size_t i = 0; i < m.positions.size(); ++i) {
        // Must follow Transform, since it reads the final positions. A texture repeat covers 8
        // units, so a wall panel is 4 wide and 2 high. Adding z to x keeps the texture running
        // across faces that look along x, where x alone would be constant.
        m.uvs[2 * i] = (m.positions[i].x + m.positions[i].z) / 8.0f;
        m.uvs[2 * i + 1] = m.positions[i].y / 8.0f;
    }
    return m;
}

// Writes textures, then the material library, then the two models. Once a step fails, the && chain
// skips the remaining saves, though the meshes are still built in memory; files already written
// stay.
static bool GenerateTheme(const std::string& gameDir, const ThemeLook& look) {
    std::string dir = gameDir + "/data/" + look.dir + "/";
    bool ok =
        WallTexture(look.wallDark, look.wallLight, look.wallSeam).SavePng(dir + "wall.png", false);
    ok = ok && HatchTexture(look.hatch).SavePng(dir + "hatch.png", false);
    ok = ok && GlowStrip(Hex(look.light)).SavePng(dir + "wlight.png", false);
    ok = ok && GlowStrip(Hex(look.glow)).SavePng(dir + "wallef.png", false);
    for (const BackDef& b : look.backs)
        ok = ok &&
             StyledBackground(b.style, Hex(b.core), Hex(b.wisp), b.seed).SaveJpeg(dir + b.file, 90);

    Model3ds lib;
    MaterialDef wall;
    // Meshes below refer to materials by these names, and only theme.3ds is given the definitions,
    // so a rename must be made in the Block and strip calls too.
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
    // Copied after selfIllum was raised, so the glow is fully self-lit as well.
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
    // The top wall leaves a gap from x = -4.2 to 4.2 for the hatch; the three blocks after it form
    // the shaft's sides and end behind that gap.
    frame.Append(Block(V3{-34, 26, zc - zh}, V3{-4.2f, 29.5f, zc + zh}, 0.5f, "wall0"),
                 Placement());
    frame.Append(Block(V3{4.2f, 26, zc - zh}, V3{34, 29.5f, zc + zh}, 0.5f, "wall0"), Placement());
    frame.Append(Block(V3{-6.5f, 29.5f, zc - zh}, V3{-4.2f, 36, zc + zh}, 0.4f, "wall0"),
                 Placement());
    frame.Append(Block(V3{4.2f, 29.5f, zc - zh}, V3{6.5f, 36, zc + zh}, 0.4f, "wall0"),
                 Placement());
    frame.Append(Block(V3{-6.5f, 36, zc - zh}, V3{6.5f, 37.5f, zc + zh}, 0.4f, "wall0"),
                 Placement());
    // Corner blocks cover the joints of side and top walls. They stand out 0.3 in z on both faces,
    // so their surfaces do not coincide with the walls'.
    frame.Append(Block(V3{-35, 27, zc - zh - 0.3f}, V3{-30, 31, zc + zh + 0.3f}, 0.8f, "wall0"),
                 Placement());
    frame.Append(Block(V3{30, 27, zc - zh - 0.3f}, V3{35, 31, zc + zh + 0.3f}, 0.8f, "wall0"),
                 Placement());
    Mesh lights("lights");
    // The strips stick out 0.1 into the field and 0.15 above the wall's front; flush faces would
    // flicker against the wall.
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
    // The doors are thinner than the top wall in y and z and overlap the gap by 0.1 on each side,
    // so they can slide inside the wall without showing through or leaving a slit.
    Mesh doorl = Block(V3{-4.3f, 26.2f, zc - 0.6f}, V3{0, 29.3f, zc + 0.9f}, 0.3f, "hatch");
    doorl.name = "doorl";
    Mesh doorr = Block(V3{0, 26.2f, zc - 0.6f}, V3{4.3f, 29.3f, zc + 0.9f}, 0.3f, "hatch");
    doorr.name = "doorr";
    for (Mesh* d : {&doorl, &doorr})
        for (size_t i = 0; i < d->positions.size(); ++i) {
            // Replaces Block's world mapping with one picture across both doors: u is 0 at x =
            // -4.3, 0.5 where the doors meet and 1 at x = 4.3.
            d->uvs[2 * i] = (d->positions[i].x + 4.3f) / 8.6f;
            d->uvs[2 * i + 1] = (d->positions[i].y - 26.2f) / 3.1f;
        }
    walls.meshes = {frame, doorl, doorr, lights};
    walls.frames = 16;
    // Frames count from 0, so 15 is the last of 16. Each door moves by its full width of 4.3,
    // which clears the gap. The node names must equal the mesh names set above.
    walls.Node("doorl").position = {{0, {0, 0, 0}}, {15, {-4.3f, 0, 0}}};
    walls.Node("doorr").position = {{0, {0, 0, 0}}, {15, {4.3f, 0, 0}}};
    ok = ok && walls.Save(dir + "wall.3ds") && SaveAni(dir + "wall.ani", {{{1, 0, 16, 2, 0, 16}}});

    // Additive glow along the inner edges of the walls.
    Model3ds ef;
    Mesh strips("glow");
    // Adds a flat band 2.4 wide centred on the line, at z = 1.2, above the light strips. Give the
    // lower or left end first; then both corner lists run counter-clockwise seen from +z. The line
    // must be exactly vertical or horizontal, as flagged.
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
                                      // Spans 0 to 1 across the band, so the texture's bright
                                      // middle row lies on the wall's edge: for x0 = -31, x =
                                      // -32.2 gives 0 and -29.8 gives 1.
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

// Stops at the first theme that fails; later ones are not attempted.
static bool GenerateThemes(const std::string& gameDir) {
    // Entries are filled by position and six neighbouring fields share a type, so swapping two
    // colours, or reordering ThemeLook, compiles without complaint and changes the look.
    const ThemeLook looks[] = {
        // Deep space: steel-blue walls, cyan lights.
        {"theme0",
         0x1C2638,
         0x4A5C78,
         0x8AA0C0,
         0x30C0FF,
         0x2080FF,
         0xE8B020,
         {{"back0.jpg", BackStyle::Nebula, 0xA8C8FF, 0x3050C0, 11},
          {"back1.jpg", BackStyle::Nebula, 0xFFC8F0, 0x9030B0, 29}}},
        // Ice cavern: pale steel walls, frosty lights.
        {"theme1",
         0x40586C,
         0xA8C8D8,
         0xE0F4FF,
         0x90E8FF,
         0x60C8FF,
         0x60D0F0,
         {{"back0.jpg", BackStyle::Aurora, 0x80FFE0, 0x106070, 41},
          {"back1.jpg", BackStyle::Shards, 0xC0E8FF, 0x183060, 43},
          {"back2.jpg", BackStyle::Nebula, 0xFFFFFF, 0x8060C0, 47}}},
        // Lava forge: dark iron walls, orange glow.
        {"theme2",
         0x1A1412,
         0x4A3A30,
         0xC06030,
         0xFF8020,
         0xFF5010,
         0xF05010,
         {{"back0.jpg", BackStyle::Magma, 0xFFB040, 0x801008, 53},
          {"back1.jpg", BackStyle::Embers, 0xFF4010, 0x300804, 59},
          {"back2.jpg", BackStyle::Sparks, 0xFFD060, 0x302820, 61}}},
    };
    bool ok = true;
    for (const ThemeLook& look : looks)
        ok = ok && GenerateTheme(gameDir, look);
    return ok;
}

// The macro pastes the function name into a variable name, so it needs a plain identifier.
// Registration order across source files is unspecified in C++; do not count on another generator
// having registered first.
DATAGEN_REGISTER("themes", GenerateThemes);

} // namespace datagen
