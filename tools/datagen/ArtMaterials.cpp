// The game's material library (data/models/materials.3ds) and the textures
// its materials name: brick colours with their damage states, the ball,
// the capsules of every prize and the surfaces of the game's models.
#include "datagen/ArtMaterials.h"

#include "datagen/Generator.h"
#include "datagen/Model3ds.h"
#include "datagen/PrizeArt.h"
#include "datagen/Text.h"

#include <cmath>
#include <cstdio>

namespace datagen {

// The index is the first digit after "box0" in the material and texture names, so entry 3 supplies
// box030, box031 and box032. The loops in GameMaterials and GenerateMaterials both run to 10; a
// change to the number of colours has to reach all three places.
static const uint32_t kBrickColors[10] = {0xD8DEE8, 0xE8323C, 0xF58A22, 0xF4D63A, 0x3FCB5A,
                                          0x2FCBD8, 0x3A6AF0, 0x9048E6, 0xE844AE, 0x66707E};

// Dark, jagged cracks from a few seeds; more seeds for later damage states.
static void Cracks(Image& img, int count, uint32_t seed) {
    // All randomness comes from this one seeded generator, so the same seed and count redraw the
    // same cracks. An extra draw anywhere below shifts every later one and changes the existing
    // bricks.
    Rng rng(seed);
    for (int c = 0; c < count; ++c) {
        // The margins apply only to the starting point. A branch can take up to seven steps of up
        // to nine pixels and so may run well beyond them.
        float x = rng.Range(15, img.Width() - 15), y = rng.Range(10, img.Height() - 10);
        int branches = 2 + int(rng.Unit() * 2);
        for (int b = 0; b < branches; ++b) {
            float a = rng.Range(0, 6.2832f), px = x, py = y, w = 2.2f;
            int steps = 4 + int(rng.Unit() * 4);
            for (int s = 0; s < steps; ++s) {
                // The angle accumulates small turns instead of being drawn afresh, so a branch
                // wanders in one general direction rather than folding back on itself.
                a += rng.Range(-0.7f, 0.7f);
                float len = rng.Range(4, 9);
                float nx = px + std::cos(a) * len, ny = py + std::sin(a) * len;
                // The pale stroke is wider, one pixel lower and drawn first. The dark stroke then
                // covers most of it and leaves a lit lower lip that makes the crack look cut in.
                img.Line(px, py + 1, nx, ny + 1, w + 0.8f, Rgb(1, 1, 1, 0.25f));
                img.Line(px, py, nx, ny, w, Rgb(0.05f, 0.03f, 0.02f, 0.85f));
                px = nx;
                py = ny;
                // The branch tapers from 2.2 through 1.76, 1.41, 1.13, 0.90 and 0.72, then stays
                // at 0.7 so that its tip doesn't vanish.
                w = std::max(0.7f, w * 0.8f);
            }
        }
    }
}

// Paints from back to front: shaded body, groove, panel, gloss, then damage. Damage has to come
// last or the panel would cover it. The grain depends on the seed alone, so the three states of
// one colour match except for cracks and dark patches.
Image BrickTexture(Color base, int damage, uint32_t seed) {
    const int W = 128, H = 64;
    Image img(W, H);
    Color light = Mix(base, Rgb(1, 1, 1), 0.45f), dark = Scale(base, 0.45f);
    img.Shade([&](float x, float y) {
        // Subtracting 0.5 centres the noise on zero, so it lightens as much as it darkens. For
        // noise from 0 to 1 the factor below runs from 0.89 to 1.11.
        float n = Fbm(x / 18.0f, y / 18.0f, 4, seed) - 0.5f;
        float t = y / H;
        Color c = Mix(light, Mix(base, dark, 0.5f), t);
        c = Scale(c, 1.0f + n * 0.22f);
        // Bright rim that the bevels and the sides pick up.
        float edge = std::min(std::min(x, W - x), std::min(y, H - y));
        // The pale rim colour is full at the border and gives way to the body colour six pixels
        // in, before the groove starts at x 9 and y 8.
        c = Mix(Mix(light, Rgb(1, 1, 1), 0.3f), c, Smooth(0, 6, edge));
        c.a = 1;
        return c;
    });
    // Inner panel with a groove and a glossy face.
    img.FillRoundRect(9, 8, W - 18, H - 16, 7, WithAlpha(Scale(base, 0.35f), 0.85f));
    // The box and the distance function describe the same rectangle, x 11 to 117 and y 10 to 54,
    // and must be changed together. It sits two pixels inside the dark fill before it, and that
    // uncovered ring is the groove.
    img.FillSdf(
        11, 10, W - 11, H - 10,
        [&](float x, float y) {
            return SdRoundRect(x, y, W / 2.0f, H / 2.0f, W / 2.0f - 11, H / 2.0f - 10, 6);
        },
        [&](float x, float y, float) {
            float t = (y - 10) / (H - 20);
            Color c = Mix(Mix(base, Rgb(1, 1, 1), 0.25f), Scale(base, 0.8f), t);
            float n = Fbm(x / 9.0f, y / 9.0f, 3, seed + 7) - 0.5f;
            return Scale(c, 1.0f + n * 0.12f);
        });
    img.FillSdf(
        12, 11, W - 12, H / 2.0f,
        [&](float x, float y) {
            // The larger of two distances gives the overlap of two shapes: the panel inset by one
            // pixel and the area above a slanted line. That line falls from y 28.8 at x 12 to
            // about 16.3 at x 116, so the gloss narrows to the right.
            return std::max(SdRoundRect(x, y, W / 2.0f, H / 2.0f, W / 2.0f - 12, H / 2.0f - 11, 5),
                            y - (H * 0.45f - (x - 12) * 0.12f));
        },
        [&](float, float, float) { return Rgb(1, 1, 1, 0.28f); });
    // State 1 gets two cracks and higher states get five. The state also enters the seed, 3101 and
    // 3102 for a brick seed of 100, so the heavier pattern is drawn anew and doesn't extend the
    // lighter one.
    if (damage >= 1)
        Cracks(img, damage == 1 ? 2 : 5, seed * 31 + damage);
    if (damage >= 2)
        img.Shade([&](float x, float y) {
            // Each pixel reads back only itself, so rewriting the image in place can't smear the
            // result. Cracks and gloss are darkened along with the surface, by up to 45 percent
            // where the noise is high.
            Color c = img.At(int(x), int(y));
            float n = Fbm(x / 14.0f, y / 14.0f, 3, seed + 99);
            return Scale(c, 1.0f - Smooth(0.55f, 0.8f, n) * 0.45f);
        });
    return img;
}

Image HazardTexture() {
    const int W = 128, H = 64;
    Image img(W, H);
    img.Shade([&](float x, float y) {
        // Stripes follow x + y, which makes them diagonal, with 12 pixels of each colour per 24.
        // The 400 sets the phase: at the corner 400 leaves a remainder of 16, so the image starts
        // in a dark stripe and turns amber where x + y reaches 8.
        float s = std::fmod(x + y + 400.0f, 24.0f);
        Color stripe = s < 12 ? Hex(0xF2A21C) : Hex(0x1A1410);
        float n = Fbm(x / 10.0f, y / 10.0f, 3, 77) - 0.5f;
        Color c = Scale(stripe, 1.0f + n * 0.3f);
        float edge = std::min(std::min(x, W - x), std::min(y, H - y));
        c = Mix(Hex(0xFFE070), c, Smooth(0, 5, edge));
        c.a = 1;
        return c;
    });
    // The dark disc is three pixels larger than the yellow one painted over it, which leaves a
    // ring that separates the badge from the stripes.
    img.FillCircle(W / 2.0f, H / 2.0f, 19, Hex(0x1A1410));
    img.FillCircle(W / 2.0f, H / 2.0f, 16, Hex(0xF8C020));
    TextStyle ts;
    ts.top = Hex(0x201008);
    ts.bottom = Hex(0x402010);
    DrawText(img, SansBold(), "\xE2\x98\xA2", 30, W / 2.0f, H / 2.0f, ts);
    img.Glow(W / 2.0f - 6, H / 2.0f - 8, 10, Rgb(1, 1, 0.8f, 0.5f));
    return img;
}

// A sphere-map environment: sky above, a bright horizon, dark floor and two
// coloured studio lights, so that reflective metal reads as chrome.
Image ChromeEnvironment(Color tint) {
    const int S = 128;
    Image img(S, S);
    img.Shade([&](float x, float y) {
        // Maps the image to -1 to 1 on both axes, with ny flipped so that positive means up.
        float nx = (x - S / 2.0f) / (S / 2.0f), ny = (S / 2.0f - y) / (S / 2.0f);
        float r2 = nx * nx + ny * ny;
        // The image corners lie outside the sphere's disc. Clamping there keeps the square root
        // from a negative argument and makes nz zero, so the corners take the horizon colour.
        if (r2 > 1.0f)
            r2 = 1.0f;
        float nz = std::sqrt(1.0f - r2);
        // Reflected direction of a view straight down -z.
        float ry = 2 * nz * ny;
        Color sky = Mix(Hex(0x9CC8F8), Hex(0x203060), Clamp01(ry));
        Color floor = Mix(Hex(0x8890A0), Hex(0x384050), Clamp01(-ry * 1.5f));
        Color c = ry > 0 ? sky : floor;
        // The glow is 1 at ry 0 and down to about 0.09 at ry 0.2. It hides the hard switch between
        // sky and floor on the line above.
        float horizon = std::exp(-ry * ry * 60.0f);
        c = Mix(c, Rgb(1, 1, 1), horizon * 0.9f);
        float l1 = std::exp(-((nx + 0.45f) * (nx + 0.45f) + (ny - 0.5f) * (ny - 0.5f)) * 30.0f);
        float l2 = std::exp(-((nx - 0.55f) * (nx - 0.55f) + (ny - 0.25f) * (ny - 0.25f)) * 45.0f);
        c = Mix(c, Rgb(1, 1, 1), Clamp01(l1 + l2));
        // The tint comes last so that the horizon and both lights take it too; gold.png and
        // chrome.png differ in nothing else.
        c = Rgb(c.r * tint.r, c.g * tint.g, c.b * tint.b);
        return c;
    });
    return img;
}

static Image PrizeCapsuleTexture(const PrizeLook& look) {
    // u runs along the capsule, v around it; the label appears twice round
    // the capsule so one side always faces the player while it turns.
    const int W = 128, H = 64;
    Color band = Hex(look.color);
    Image img(W, H);
    img.Shade([&](float x, float y) {
        // t is 0 at mid-length and 1 at either end, so both halves of the capsule mirror each
        // other. The prize colour fills t below 0.55 and the metal caps take the rest.
        float t = std::fabs(x - W / 2.0f) / (W / 2.0f);
        Color c = t < 0.55f ? band : Mix(Hex(0xE8ECF0), Hex(0x8890A0), Smooth(0.55f, 1.0f, t));
        // The dark ring covers t from 0.55 to 0.61, right where the colour band meets the cap, and
        // hides the seam.
        float stripe = std::fabs(t - 0.58f);
        if (stripe < 0.03f)
            c = Hex(0x303440);
        // Two full cosine cycles fit the height, so the shading meets itself when v wraps. It
        // drops to 0.7 at a quarter and three quarters of the height, which puts the darkest
        // colour behind the two light labels.
        float shade = 0.85f + 0.15f * std::cos((y / H) * 6.2832f * 2);
        c = Scale(c, shade);
        c.a = 1;
        return c;
    });
    TextStyle ts;
    ts.top = Rgb(1, 1, 1);
    ts.bottom = Rgb(0.9f, 0.95f, 1.0f);
    ts.outline = Scale(band, 0.25f);
    ts.outlineWidth = 1.5f;
    for (int k = 0; k < 2; ++k) {
        float cy = H * (0.25f + 0.5f * k);
        // The width limit of about 69 pixels is just inside the colour band, which is 0.55 of 128
        // or about 70 pixels wide. Widening one without the other would let text run onto the
        // ring.
        float px = SansCondensedBold().FitSize(look.label, 22, W * 0.54f);
        DrawText(img, SansCondensedBold(), look.label, px, W / 2.0f, cy, ts);
    }
    return img;
}

static Image PanelTexture(uint32_t a, uint32_t b, uint32_t seed, bool lines) {
    const int S = 128;
    Image img(S, S);
    img.Shade([&](float x, float y) {
        float n = Fbm(x / 16.0f, y / 16.0f, 4, seed);
        Color c = Mix(Hex(a), Hex(b), n);
        if (lines) {
            // The plates are 32 pixels square. The first 1.5 pixels of each are a dark groove and
            // the next 1.5 a highlight, so the edge looks bevelled; 128 is a multiple of 32, so
            // the grid continues across a repeat.
            float gx = std::fmod(x, 32.0f), gy = std::fmod(y, 32.0f);
            if (gx < 1.5f || gy < 1.5f)
                c = Scale(c, 0.55f);
            else if (gx < 3 || gy < 3)
                c = Mix(c, Rgb(1, 1, 1), 0.25f);
        }
        c.a = 1;
        return c;
    });
    if (lines) {
        Rng rng(seed);
        for (int i = 0; i < 10; ++i) {
            // Snaps each rivet to one fixed spot in a plate, near its upper right: x is 28, 60, 92
            // or 124 and y is 6, 38, 70 or 102. Two draws may pick the same plate, so fewer than
            // ten rivets can show.
            float x = 6 + std::floor(rng.Unit() * 4) * 32 + 22,
                  y = 6 + std::floor(rng.Unit() * 4) * 32;
            img.FillCircle(x, y, 1.6f, Rgb(0.1f, 0.1f, 0.12f, 0.8f));
        }
    }
    return img;
}

static Image GlowTexture(uint32_t core, uint32_t edge, float rings) {
    const int S = 128;
    Image img(S, S, Rgb(0, 0, 0));
    img.Shade([&](float x, float y) {
        float d = std::hypot(x - S / 2.0f, y - S / 2.0f) / (S / 2.0f);
        // rings is the number of bright bands along the radius; 4 puts peaks at distances 0, 0.25,
        // 0.5 and 0.75. Zero selects a plain glow without bands.
        float ring = rings > 0 ? 0.5f + 0.5f * std::cos(d * rings * 6.2832f) : 1.0f;
        float k = Clamp01(1.0f - d) * (0.55f + 0.45f * ring);
        Color c = Mix(Hex(edge), Hex(core), k);
        // k picks the colour and also scales it, so the glow reaches black at distance 1 and the
        // corners beyond stay black.
        return Scale(c, k);
    });
    return img;
}

static Image ShieldTexture() {
    const int S = 128;
    Image img(S, S);
    img.Shade([&](float x, float y) {
        // A hexagonal energy lattice on a faint blue sheen.
        float hx = x / 16.0f, hy = y / 13.86f;
        float row = std::floor(hy);
        // Odd rows shift by half a cell, so that the cells interlock like a honeycomb.
        float off = std::fmod(row, 2.0f) * 0.5f;
        float fx = hx + off - std::floor(hx + off) - 0.5f, fy = hy - row - 0.5f;
        // Distance from the cell centre measured against the upright and the slanted sides,
        // whichever is nearer to being crossed. It is 0 in the middle and 0.5 at an upright side,
        // so the threshold below lights only a band along the borders.
        float d = std::max(std::fabs(fx) * 1.0f, std::fabs(fx) * 0.5f + std::fabs(fy) * 0.866f);
        float line = Smooth(0.36f, 0.46f, d);
        float n = Fbm(x / 20.0f, y / 20.0f, 3, 5);
        Color c = Mix(Rgb(0.2f, 0.6f, 1.0f), Rgb(0.7f, 1.0f, 1.0f), line);
        // Alpha starts at 0.25 inside a cell and gains 0.6 on the lines. With noise of at most 1
        // the three weights add up to exactly 1.
        c.a = 0.25f + 0.6f * line + 0.15f * n;
        return c;
    });
    return img;
}

// Drawn on the additive list: black is transparent there, so no alpha.
static Image FlashTexture() {
    const int S = 64;
    Image img(S, S);
    img.Shade([&](float x, float y) {
        float dx = (x - S / 2.0f) / (S / 2.0f), dy = (y - S / 2.0f) / (S / 2.0f);
        float a = std::atan2(dy, dx);
        float r = std::hypot(dx, dy);
        // The sixth power narrows the cosine's peaks into six points, 60 degrees apart. The reach
        // is 1 at a point and 0.55 between them, so the division below never meets zero.
        float spikes = 0.55f + 0.45f * std::pow(std::fabs(std::cos(a * 3)), 6.0f);
        float k = Clamp01(1.0f - r / spikes);
        Color c = Mix(Rgb(1, 0.35f, 0.05f), Rgb(1, 1, 0.8f), k * k);
        // The factor 1.6 keeps the core at full brightness down to k 0.625; only beyond that does
        // the flash fade to black.
        return Scale(WithAlpha(c, 1), Clamp01(k * 1.6f));
    });
    return img;
}

static Image FredTexture() {
    const int S = 64;
    Image img(S, S);
    img.Shade([&](float x, float y) {
        // The coordinates run from 0 to 4 across the image, matching the period of 4, so opposite
        // edges meet. Changing the size or the divisor means changing the period too.
        float n = FbmTile(x / 16.0f, y / 16.0f, 4, 4, 21);
        Color c = Mix(Hex(0x801008), Hex(0xFFD040), Smooth(0.35f, 0.8f, n));
        c.a = 1;
        return c;
    });
    return img;
}

// Builds the list on the first call and returns the same vector afterwards. Each map name here has
// to match a file that GenerateMaterials writes, so a new material usually needs an entry in both
// functions.
const std::vector<MaterialDef>& GameMaterials() {
    static std::vector<MaterialDef> mats;
    if (!mats.empty())
        return mats;
    // Shared lighting for painted surfaces; the callers vary only self-illumination and shininess.
    auto textured = [](const std::string& name, const std::string& tex, float illum, float shin) {
        MaterialDef m;
        m.name = name;
        m.textureMap = tex;
        m.ambient = Rgb(0.75f, 0.75f, 0.75f);
        m.diffuse = Rgb(0.95f, 0.95f, 0.95f);
        m.specular = Rgb(1, 1, 1);
        m.shininess = shin;
        m.shinStrength = 0.7f;
        m.selfIllum = illum;
        return m;
    };
    for (int n = 0; n < 10; ++n)
        for (int d = 0; d < 3; ++d) {
            char name[16];
            std::snprintf(name, sizeof(name), "box0%d%d", n, d);
            mats.push_back(textured(name, std::string(name) + ".png", 0.45f, 0.6f));
        }
    mats.push_back(textured("box300", "box300.png", 0.55f, 0.6f));
    MaterialDef ball;
    ball.name = "ball000";
    // The ball has a reflection map and no texture map, so its look comes from the chrome
    // environment and the colours below.
    ball.reflectionMap = "chrome.png";
    ball.ambient = Rgb(0.8f, 0.8f, 0.85f);
    ball.diffuse = Rgb(1, 1, 1);
    ball.specular = Rgb(1, 1, 1);
    ball.shininess = 0.9f;
    ball.shinStrength = 1.0f;
    ball.selfIllum = 0.6f;
    mats.push_back(ball);
    mats.push_back(textured("fred", "fred.png", 1.0f, 0.3f));
    // GenerateMaterials walks the same PrizeLooks list and builds the file name in the same way,
    // so a new prize gets both its material and its image.
    for (const PrizeLook& p : PrizeLooks())
        mats.push_back(textured(p.material, std::string(p.material) + ".png", 0.6f, 0.8f));
    // Reflective counterpart of textured: the surface shows an environment image, and the diffuse
    // colour tells materials apart that share one, as gunmetal and chrome do.
    auto metal = [](const std::string& name, const std::string& refl, Color diffuse, float illum) {
        MaterialDef m;
        m.name = name;
        m.reflectionMap = refl;
        m.ambient = Scale(diffuse, 0.8f);
        m.diffuse = diffuse;
        m.specular = Rgb(1, 1, 1);
        m.shininess = 0.8f;
        m.shinStrength = 0.9f;
        m.selfIllum = illum;
        return m;
    };
    mats.push_back(textured("racket0", "racket.png", 0.35f, 0.8f));
    mats.push_back(textured("racket1", "rackend.png", 0.8f, 0.5f));
    mats.push_back(metal("gunmetal", "chrome.png", Rgb(0.55f, 0.58f, 0.62f), 0.3f));
    mats.push_back(metal("gold", "gold.png", Rgb(1.0f, 0.85f, 0.45f), 0.45f));
    mats.push_back(metal("chrome", "chrome.png", Rgb(0.9f, 0.92f, 0.95f), 0.4f));
    mats.push_back(textured("question", "question.png", 0.9f, 0.5f));
    mats.push_back(textured("bombskin", "bomb.png", 0.25f, 0.9f));
    // Shares fred.png, so a change to FredTexture shows on both materials.
    mats.push_back(textured("fuse", "fred.png", 1.0f, 0.2f));
    mats.push_back(textured("s300", "s300.png", 0.45f, 0.7f));
    MaterialDef shield = textured("shield", "shield.png", 1.0f, 0.3f);
    shield.twoSided = true;
    shield.transparency = 0.3f;
    mats.push_back(shield);
    MaterialDef crazy = textured("crazy", "crazy.png", 1.0f, 0.3f);
    crazy.twoSided = true;
    mats.push_back(crazy);
    mats.push_back(textured("magnet", "magnet.png", 0.4f, 0.8f));
    MaterialDef magef = textured("magef", "magef.png", 1.0f, 0.0f);
    magef.twoSided = true;
    mats.push_back(magef);
    mats.push_back(textured("portal", "portal.png", 0.5f, 0.8f));
    MaterialDef portalef = textured("portalef", "portalef.png", 1.0f, 0.0f);
    portalef.twoSided = true;
    mats.push_back(portalef);
    mats.push_back(textured("robot1", "robot1.png", 0.35f, 0.7f));
    mats.push_back(textured("robot2", "robot2.png", 0.35f, 0.7f));
    mats.push_back(textured("robot3", "robot3.png", 0.35f, 0.7f));
    mats.push_back(textured("roboeye", "roboeye.png", 1.0f, 0.9f));
    for (int b = 0; b <= 8; ++b) {
        char name[16];
        std::snprintf(name, sizeof(name), "boss%d", b);
        mats.push_back(textured(name, std::string(name) + ".png", 0.35f, 0.8f));
    }
    mats.push_back(textured("rotorb", "rotorb.png", 0.5f, 0.8f));
    mats.push_back(textured("dmark", "dmark.png", 1.0f, 0.5f));
    MaterialDef flash = textured("flash", "flash.png", 1.0f, 0.0f);
    flash.twoSided = true;
    mats.push_back(flash);
    return mats;
}

static Image EyeTexture() {
    const int S = 64;
    Image img(S, S);
    img.Shade([&](float x, float y) {
        float d = std::hypot(x - S / 2.0f, y - S / 2.0f) / (S / 2.0f);
        // Pale yellow at the centre turns red by 0.6 of the radius; the next step then halves the
        // brightness towards the rim, which rounds the eye off.
        Color c = Mix(Rgb(1, 0.95f, 0.6f), Rgb(0.9f, 0.05f, 0.02f), Smooth(0.0f, 0.6f, d));
        c = Scale(c, 1.0f - 0.5f * Smooth(0.7f, 1.0f, d));
        c.a = 1;
        return c;
    });
    return img;
}

static Image QuestionTexture() {
    const int S = 64;
    Image img(S, S);
    img.Shade([&](float x, float y) {
        float n = Fbm(x / 10.0f, y / 10.0f, 3, 41);
        Color c = Mix(Hex(0x20A0F0), Hex(0xB0F8FF), n);
        c.a = 1;
        return c;
    });
    return img;
}

static Image BombTexture() {
    const int W = 128, H = 64;
    Image img(W, H);
    img.Shade([&](float x, float y) {
        float n = Fbm(x / 12.0f, y / 12.0f, 3, 8);
        Color c = Mix(Hex(0x18181C), Hex(0x3A3A44), n);
        // The red belt is the six pixels around mid-height, between y 29 and 35.
        if (std::fabs(y - H * 0.5f) < 3)
            c = Hex(0xD02818);
        c.a = 1;
        return c;
    });
    return img;
}

static Image MissileTexture() {
    const int W = 128, H = 64;
    Image img(W, H);
    img.Shade([&](float x, float y) {
        Color c = Hex(0xE8ECF0);
        float v = y / H;
        // The red part starts below y 51.2. The thin dark line is separate, between about y 33.3
        // and 37.1, and noise dims all of them by at most a tenth.
        if (v > 0.8f)
            c = Hex(0xD82820);
        if (std::fabs(v - 0.55f) < 0.03f)
            c = Hex(0x202428);
        float n = Fbm(x / 8.0f, y / 8.0f, 2, 13);
        c = Scale(c, 0.9f + 0.1f * n);
        c.a = 1;
        return c;
    });
    return img;
}

static Image StripedTexture(uint32_t a, uint32_t b, uint32_t seed) {
    const int S = 128;
    Image img(S, S);
    img.Shade([&](float x, float y) {
        float n = Fbm(x / 14.0f, y / 14.0f, 4, seed);
        Color c = Mix(Hex(a), Hex(b), n);
        // Every 42 pixels a four-pixel dark groove is followed by a two-pixel pale edge. The
        // fourth groove starts at y 126 and is cut off by the image's end.
        float band = std::fmod(y, 42.0f);
        if (band < 4)
            c = Scale(Hex(b), 0.5f);
        else if (band < 6)
            c = Mix(c, Hex(0xFFE890), 0.8f);
        c.a = 1;
        return c;
    });
    return img;
}

static Image SwirlTexture(uint32_t core, uint32_t edge) {
    const int S = 128;
    Image img(S, S, Rgb(0, 0, 0));
    img.Shade([&](float x, float y) {
        float dx = (x - S / 2.0f) / (S / 2.0f), dy = (y - S / 2.0f) / (S / 2.0f);
        float r = std::hypot(dx, dy), a = std::atan2(dy, dx);
        // The angle is multiplied by a whole number, so the three arms join without a seam where
        // atan2 jumps from pi to -pi. The radius term bends them into a spiral.
        float arms = 0.5f + 0.5f * std::sin(a * 3 + r * 9.0f);
        float k = Clamp01(1.0f - r) * (0.3f + 0.7f * arms);
        return Scale(Mix(Hex(edge), Hex(core), k), k * 1.3f);
    });
    return img;
}

static Image MarkTexture() {
    const int S = 64;
    Image img(S, S);
    img.Shade([&](float, float y) {
        float t = y / S;
        Color c = Mix(Rgb(1, 1, 0.7f), Rgb(1, 0.6f, 0.1f), t);
        c.a = 1;
        return c;
    });
    return img;
}

// Joins the two strings as they are, so dir must end with a slash.
static bool Save(const std::string& dir, const std::string& name, const Image& img) {
    return img.SavePng(dir + name, false);
}

// Draws and saves the images one by one, then the library. Once a save fails, ok stays false and
// each later && skips both drawing and saving; files already written remain.
static bool GenerateMaterials(const std::string& gameDir) {
    std::string dir = gameDir + "/data/models/";
    bool ok = true;
    for (int n = 0; n < 10; ++n)
        for (int d = 0; d < 3; ++d) {
            char name[32];
            std::snprintf(name, sizeof(name), "box0%d%d.png", n, d);
            // The seed depends on the colour alone, 100 for the first and 163 for the last, which
            // keeps the grain steady as a brick takes damage.
            ok = ok && Save(dir, name, BrickTexture(Hex(kBrickColors[n]), d, 100 + n * 7));
        }
    ok = ok && Save(dir, "box300.png", HazardTexture());
    ok = ok && Save(dir, "chrome.png", ChromeEnvironment(Rgb(1, 1, 1)));
    ok = ok && Save(dir, "gold.png", ChromeEnvironment(Rgb(1.0f, 0.82f, 0.45f)));
    ok = ok && Save(dir, "fred.png", FredTexture());
    for (const PrizeLook& p : PrizeLooks())
        ok = ok && Save(dir, std::string(p.material) + ".png", PrizeCapsuleTexture(p));
    ok = ok && Save(dir, "racket.png", PanelTexture(0x5878A8, 0xC8D8F0, 3, true));
    ok = ok && Save(dir, "rackend.png", StripedTexture(0xF06018, 0xFFE070, 83));
    ok = ok && Save(dir, "question.png", QuestionTexture());
    ok = ok && Save(dir, "bomb.png", BombTexture());
    ok = ok && Save(dir, "s300.png", MissileTexture());
    // Bypasses Save because this texture needs true as SavePng's second argument, where Save
    // passes false. Its alpha varies with the lattice.
    ok = ok && ShieldTexture().SavePng(dir + "shield.png", true);
    ok = ok && Save(dir, "crazy.png", SwirlTexture(0xFFA0FF, 0x8010C0));
    ok = ok && Save(dir, "magnet.png", StripedTexture(0xC02830, 0xE8E8F0, 17));
    ok = ok && Save(dir, "magef.png", GlowTexture(0xA0FFFF, 0x1040C0, 4.0f));
    ok = ok && Save(dir, "portal.png", PanelTexture(0x304868, 0x90B8E8, 23, false));
    ok = ok && Save(dir, "portalef.png", SwirlTexture(0xD0FFFF, 0x2050F0));
    ok = ok && Save(dir, "robot1.png", PanelTexture(0x803020, 0xE09050, 31, true));
    ok = ok && Save(dir, "robot2.png", PanelTexture(0x306830, 0xA0E080, 37, true));
    ok = ok && Save(dir, "robot3.png", PanelTexture(0x705818, 0xF0D060, 41, true));
    ok = ok && Save(dir, "roboeye.png", EyeTexture());
    // Dark and light plate colours, paired by boss number. Both tables need an entry for each
    // value of the loop below, which matches the one in GameMaterials.
    static const uint32_t bossA[9] = {0x402050, 0x203858, 0x503018, 0x183828, 0x481818,
                                      0x303030, 0x282050, 0x205050, 0x502840};
    static const uint32_t bossB[9] = {0xC080E0, 0x70B0F0, 0xF0A050, 0x60E090, 0xF06050,
                                      0xB0B0B0, 0x9080F0, 0x60E0E0, 0xF080C0};
    for (int b = 0; b <= 8; ++b) {
        char name[32];
        std::snprintf(name, sizeof(name), "boss%d.png", b);
        ok = ok && Save(dir, name, PanelTexture(bossA[b], bossB[b], 50 + b, true));
    }
    ok = ok && Save(dir, "rotorb.png", StripedTexture(0x3050A0, 0xA0C0F0, 61));
    ok = ok && Save(dir, "dmark.png", MarkTexture());
    ok = ok && Save(dir, "flash.png", FlashTexture());

    Model3ds lib;
    lib.materials = GameMaterials();
    // Comes last, so the library is written only when every image it refers to has been saved.
    ok = ok && lib.Save(dir + "materials.3ds");
    return ok;
}

// Nothing else here calls GenerateMaterials; it is reached through this registration.
DATAGEN_REGISTER("materials", GenerateMaterials);

} // namespace datagen
