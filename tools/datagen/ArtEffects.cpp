// Effect textures in the data directory: three explosion animations, the
// fire and the lightning animations (.ifl lists with their frames in
// data/fx/), the particle and the flame-thrower sprites.
#include "datagen/Generator.h"
#include "datagen/Image.h"
#include "datagen/Model3ds.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace datagen {

// Computes the effect frames and sprites in code, mostly with a shading function that turns a
// pixel's position into colour and alpha. The explosions run a time t from 0 to 1 and fade as it
// passes, the flame scrolls through one whole noise period so that it can loop, and the lightning
// seeds its random numbers anew for each frame. GenerateEffects hands the drawing functions to
// Animation, which saves the numbered frames and then the list that names them; after the first
// failed save nothing more is drawn.
static const float kPi = 3.14159265358979f;

// Heat 0..1 to a fire colour: smoke, red, orange, yellow, white.
static Color FireRamp(float h) {
    static const Color stops[5] = {Rgb(0.16f, 0.14f, 0.13f), Rgb(0.75f, 0.12f, 0.03f),
                                   Rgb(1.0f, 0.5f, 0.08f), Rgb(1.0f, 0.88f, 0.3f),
                                   Rgb(1, 1, 0.95f)};
    h = Clamp01(h) * 4;
    // Heat 1 gives h = 4; the limit of 3 keeps stops[i + 1] inside the table and puts the full
    // weight on the last colour. Heat 0.6 gives h = 2.4, so i = 2 and the result lies 0.4 of the
    // way from orange to yellow.
    int i = std::min(3, int(h));
    return Mix(stops[i], stops[i + 1], h - i);
}

static Image Fireball(int frame, int frames, uint32_t seed) {
    const int S = 128;
    // Reaches exactly 1 in the last frame, where the alpha fade below ends at nothing. At least
    // two frames are needed, since one would divide zero by zero.
    float t = float(frame) / (frames - 1);
    Image img(S, S);
    // The square root opens the ball fast and then slows it: at t = 0.25 the radius is already
    // 0.61 of the half width, at t = 1 it is 0.92.
    float radius = 0.3f + 0.62f * std::sqrt(t);
    img.Shade([&](float x, float y) {
        float dx = (x - S / 2.0f) / (S / 2.0f), dy = (y - S / 2.0f) / (S / 2.0f);
        float r = std::hypot(dx, dy);
        float n = Fbm(dx * 3.2f + 10, dy * 3.2f + t * 1.5f + 10, 5, seed);
        float d = r / radius + (n - 0.5f) * 0.7f;
        float heat = (1.0f - d) * 1.6f * (1.0f - t * 0.85f) + (n - 0.5f) * 0.4f;
        Color c = FireRamp(heat);
        float a = Smooth(1.0f, 0.7f, d) * (1.0f - Smooth(0.65f, 1.0f, t));
        c.a = Clamp01(a * (0.55f + 0.6f * Clamp01(heat + 0.3f)));
        return c;
    });
    return img;
}

static Image Shockwave(int frame, int frames) {
    const int S = 128;
    float t = float(frame) / (frames - 1);
    Image img(S, S);
    float ring = 0.15f + 0.8f * t;
    img.Shade([&](float x, float y) {
        float dx = (x - S / 2.0f) / (S / 2.0f), dy = (y - S / 2.0f) / (S / 2.0f);
        float r = std::hypot(dx, dy), a = std::atan2(dy, dx);
        float band = std::exp(-std::pow((r - ring) / (0.05f + 0.08f * t), 2.0f));
        float flash = std::exp(-r * r / (0.04f + 0.2f * t)) * (1.0f - t) * (1.0f - t);
        // The absolute cosine of 6a peaks twelve times in a turn, and the power of 24 narrows the
        // peaks to thin rays. The t term turns them a little from frame to frame.
        float rays = std::pow(std::fabs(std::cos(a * 6 + t * 2)), 24.0f) *
                     Smooth(ring + 0.1f, 0.0f, r) * (1 - t);
        float k = Clamp01(band * (1.0f - t * 0.7f) + flash * 1.5f + rays * 0.6f);
        Color c =
            Mix(Rgb(0.25f, 0.55f, 1.0f), Rgb(0.9f, 0.97f, 1.0f), Clamp01(flash * 2 + band * 0.5f));
        c.a = k;
        return c;
    });
    return img;
}

static Image PlasmaBurst(int frame, int frames, uint32_t seed) {
    const int S = 128;
    float t = float(frame) / (frames - 1);
    Image img(S, S);
    float radius = 0.25f + 0.7f * std::sqrt(t);
    img.Shade([&](float x, float y) {
        float dx = (x - S / 2.0f) / (S / 2.0f), dy = (y - S / 2.0f) / (S / 2.0f);
        float r = std::hypot(dx, dy), a = std::atan2(dy, dx);
        // Nine lobes pull the edge in to as little as half the radius; the noise shifts their
        // phase, so they come out uneven.
        float spikes = 0.75f + 0.25f * std::cos(a * 9 + Noise2(a * 2, t * 3, seed) * 4);
        float n = Fbm(dx * 4 + 3, dy * 4 - t * 2, 4, seed + 9);
        float d = r / (radius * spikes) + (n - 0.5f) * 0.4f;
        float heat = (1.0f - d) * (1.0f - t * 0.8f) * 1.5f;
        Color c = Mix(Rgb(0.35f, 0.05f, 0.6f), Rgb(0.35f, 1.0f, 0.45f), Clamp01(heat));
        c = Mix(c, Rgb(1, 1, 0.9f), Clamp01(heat - 0.7f) * 2.5f);
        c.a = Clamp01(Smooth(1.0f, 0.75f, d) * (1.0f - Smooth(0.6f, 1.0f, t)) * (0.6f + heat));
        return c;
    });
    return img;
}

static Image Flame(int frame, int frames) {
    const int W = 64, H = 128;
    Image img(W, H);
    const int period = 4;
    // Divides by frames, not frames - 1: with 16 frames each step scrolls 0.25, and a seventeenth
    // would reach 4, a full period, and repeat the first. The loop so has neither a jump nor a
    // doubled frame.
    float scroll = float(frame) / frames * period;
    img.Shade([&](float x, float y) {
        float u = (x - W / 2.0f) / (W / 2.0f);
        float v = 1.0f - y / H; // 0 at the bottom, 1 at the top
        float n = FbmTile(x / W * 2.0f, v * period - scroll + 16.0f, period, 4, 61);
        float width = 0.9f * (1.0f - v * 0.7f) + 0.1f;
        // The noise offset is scaled by v, so the flame stands still at its foot and sways more
        // toward the tip.
        float shape = 1.0f - std::fabs(u + (n - 0.5f) * 0.5f * v) / width;
        float heat = shape * 1.4f - v * 0.75f + (n - 0.5f) * 0.8f;
        Color c = FireRamp(0.35f + heat * 0.8f);
        c.a = Clamp01(heat * 2.5f) * Smooth(0.0f, 0.08f, v);
        return c;
    });
    return img;
}

static Image Lightning(int frame) {
    const int S = 128;
    Image img(S, S);
    Rng rng(900 + frame * 17);
    for (int bolt = 0; bolt < 5; ++bolt) {
        float a = rng.Range(0, 2 * kPi), r = S * 0.36f;
        float px = S / 2.0f + std::cos(a) * r, py = S / 2.0f + std::sin(a) * r;
        int steps = 8;
        for (int s = 0; s < steps; ++s) {
            a += rng.Range(0.12f, 0.3f);
            float rr = r + rng.Range(-10, 10);
            float nx = S / 2.0f + std::cos(a) * rr, ny = S / 2.0f + std::sin(a) * rr;
            // The wide, faint stroke goes first so that the thin, bright one lies on top of it as
            // its core.
            img.Line(px, py, nx, ny, 6, Rgb(0.2f, 0.5f, 1.0f, 0.35f), true);
            img.Line(px, py, nx, ny, 2.2f, Rgb(0.85f, 0.95f, 1.0f, 1.0f), true);
            px = nx;
            py = ny;
        }
    }
    img.Shade([&](float x, float y) {
        Color c = img.At(int(x), int(y));
        float d = std::hypot(x - S / 2.0f, y - S / 2.0f) / (S / 2.0f);
        // The peak at 0.72 of the half width is the circle the bolts wander around, 0.36 of the
        // full size. This pass has to follow the bolts, because it reads their pixels back and
        // replaces only those fainter than the halo.
        float halo = std::exp(-std::pow((d - 0.72f) / 0.12f, 2.0f)) * 0.25f;
        if (c.a < halo) {
            c = Rgb(0.3f, 0.6f, 1.0f, halo);
        }
        return c;
    });
    return img;
}

static Image Sprite(Color inner, Color outer, int size) {
    Image img(size, size);
    img.Shade([&](float x, float y) {
        float d = std::hypot(x - size / 2.0f, y - size / 2.0f) / (size / 2.0f);
        Color c = Mix(inner, outer, Clamp01(d));
        float k = Clamp01(1.0f - d);
        c.a = k * k * (3 - 2 * k);
        return c;
    });
    return img;
}

static bool Animation(const std::string& gameDir, const std::string& list, const std::string& stem,
                      int frames, const std::function<Image(int)>& draw) {
    std::vector<std::string> names;
    for (int f = 0; f < frames; ++f) {
        char name[64];
        std::snprintf(name, sizeof(name), "fx/%s_%02d.png", stem.c_str(), f);
        // Returning before SaveIfl means that no list is written that names a frame which could
        // not be saved.
        if (!draw(f).SavePng(gameDir + "/data/" + name, true))
            return false;
        names.push_back(name);
    }
    return SaveIfl(gameDir + "/data/" + list, names);
}

static bool GenerateEffects(const std::string& gameDir) {
    const int n = 16;
    bool ok =
        Animation(gameDir, "explosiv.ifl", "expl", n, [&](int f) { return Fireball(f, n, 5); });
    ok = ok &&
         Animation(gameDir, "explosiva.ifl", "expa", n, [&](int f) { return Shockwave(f, n); });
    ok = ok && Animation(gameDir, "explosivb.ifl", "expb", n,
                         [&](int f) { return PlasmaBurst(f, n, 19); });
    ok = ok && Animation(gameDir, "fire.ifl", "fire", n, [&](int f) { return Flame(f, n); });
    ok = ok && Animation(gameDir, "lighting.ifl", "ltng", 8, [&](int f) { return Lightning(f); });
    ok = ok && Sprite(Rgb(1, 1, 1), Rgb(1, 1, 1), 32).SavePng(gameDir + "/data/part.png", true);
    ok = ok && Sprite(Rgb(1, 0.95f, 0.6f), Rgb(1, 0.35f, 0.05f), 32)
                   .SavePng(gameDir + "/data/flame.png", true);
    return ok;
}

DATAGEN_REGISTER("effects", GenerateEffects);

} // namespace datagen
