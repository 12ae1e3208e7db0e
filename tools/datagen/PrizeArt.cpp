/*
 * Keeps one fixed table of prize looks and paints an entry as a round badge into a picture the
 * caller owns. PrizeLookOf turns a kind number into a table entry, and DrawPrizeBadge takes its
 * colour, symbol and label from that entry. Painting runs from back to front, because each step
 * goes over the pixels already there: shadow, body and rings, plate, symbol, label, gloss. Nearly
 * all measures are fractions of the diameter, so one routine serves different sizes.
 */
#include "datagen/PrizeArt.h"

#include "datagen/Text.h"

#include <algorithm>
#include <cmath>

namespace datagen {

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. Kinds have gaps (18 is followed by 50), so a position in the table is not a kind.
// "punknown" must stay the last entry, since PrizeLookOf falls back on back().
const std::vector<PrizeLook>& PrizeLooks() {
    static const std::vector<PrizeLook> looks = {
        {0, "pslow", "SLOW", "\xE2\x97\x80", 0x38B8F0, true},        // U+25C0
        {1, "pmagnet", "MAGNET", "\xE2\x88\xA9", 0x4878F8, true},    // U+2229
        {2, "ptriple", "TRIPLE", "\xE2\x81\x82", 0x30C8A0, true},    // drawn as three balls
        {3, "pzoom", "ENLARGE", "\xE2\x87\x94", 0x40D060, true},     // U+21D4
        {4, "pgun", "GUN", "\xE2\x80\xA2", 0x5080C0, true},          // drawn as bullets
        {5, "phoming", "SEEKER", "\xE2\x97\x8E", 0x30A8E0, true},    // U+25CE
        {6, "procket", "ROCKET", "\xE2\x87\x91", 0x4890F0, true},    // U+21D1
        {7, "pshield", "SHIELD", "\xE2\x9C\xAA", 0x20C0C8, true},    // U+272A
        {8, "pbigball", "BIG BALL", "\xE2\x97\x8F", 0x58C850, true}, // U+25CF
        {9, "p10", "POINTS", "10", 0xE0B830, true},
        {10, "plife", "LIFE", "\xE2\x99\xA5", 0xF05070, true},          // U+2665
        {11, "pflash", "DRUMFIRE", "\xE2\x9C\xB8", 0xF0A020, true},     // U+2738
        {12, "pmonmany", "GIFTS", "\xE2\x98\xBB", 0x60C0F0, true},      // U+263B
        {13, "pbrick", "BRICKS", "\xE2\x96\xA6", 0x70A0F0, true},       // U+25A6
        {14, "pexball", "EXPLODE", "\xE2\x98\xA2", 0xF08030, true},     // U+2622
        {15, "pwall", "REFLECT", "\xE2\x95\x90", 0x40B0E8, true},       // U+2550
        {16, "pflame", "FLAME", "\xE2\x99\xA8", 0xF06028, true},        // U+2668
        {17, "pfollow", "ATTRACT", "\xE2\x87\x93", 0x50D0B0, true},     // U+21D3
        {18, "pmortar", "CANNON", "\xE2\x8A\x99", 0x6090D0, true},      // U+2299
        {50, "pfast", "FAST", "\xC2\xBB", 0xE84038, false},             // U+00BB
        {51, "pattack", "ROBOTS", "\xE2\x98\xA0", 0xD03850, false},     // U+2620
        {52, "psmall", "SMALL", "\xE2\x80\xA2", 0xE05848, false},       // U+2022
        {53, "prepair", "REPAIR", "\xE2\x9A\x92", 0xC85040, false},     // U+2692
        {54, "pbomb", "BOMBS", "\xE2\x9C\xB1", 0xD84830, false},        // U+2731
        {55, "pcrazy", "CRAZY", "\xE2\x9C\xB4", 0xD040C0, false},       // U+2734
        {56, "pinvisib", "INVISIBLE", "\xE2\x97\x8C", 0x9050D0, false}, // U+25CC
        {57, "pwink", "BLINK", "\xE2\x97\x90", 0xB048C8, false},        // U+25D0
        {58, "punstab", "DRUNK BAT", "\xE2\x89\x88", 0xE06040, false},  // U+2248
        {59, "pzigzag", "DRUNK BALL", "\xE2\x88\xBF", 0xE87838, false}, // U+223F
        {100, "pnext", "NEXT", "\xE2\x9E\x9C", 0xF8D040, true},         // U+279C
        {200, "punknown", "MYSTERY", "?", 0x909aa8, true},
    };
    return looks;
}

const PrizeLook& PrizeLookOf(int kind) {
    for (const PrizeLook& l : PrizeLooks())
        if (l.kind == kind)
            return l;
    return PrizeLooks().back();
}

// Centred on (x, y), 0.18 s wide and 0.4 s high; the corner radius is half the width, which makes
// both ends round.
static void Bullet(Image& img, float x, float y, float s, const Color& c) {
    img.FillRoundRect(x - s * 0.09f, y - s * 0.2f, s * 0.18f, s * 0.4f, s * 0.09f, c);
}

// Several choices below test look.kind directly (2, 4, 6, 8, 9, 16, 18 and 52), so renumbering a
// prize in the table means changing them here too.
void DrawPrizeBadge(Image& img, const PrizeLook& look, float cx, float cy, float size,
                    BadgeStyle style) {
    float r = size * 0.47f;
    Color base = Hex(look.color);
    if (style == BadgeStyle::Dim) {
        float grey = (base.r + base.g + base.b) / 3;
        base = Mix(Rgb(grey, grey, grey), base, 0.25f);
        base = Scale(base, 0.55f);
    }
    Color dark = Scale(base, 0.35f), light = Mix(base, Rgb(1, 1, 1), 0.55f);
    float alpha = style == BadgeStyle::Dim ? 0.75f : 1.0f;
    // Drop shadow, rim, body with a radial gradient, inner ring, gloss.
    img.FillSdf(
        cx - r - 3, cy - r - 1, cx + r + 3, cy + r + 4,
        [&](float x, float y) { return SdCircle(x, y, cx + size * 0.02f, cy + size * 0.04f, r); },
        [&](float, float, float) { return Rgb(0, 0, 0, 0.45f * alpha); });
    img.FillSdf(
        cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return SdCircle(x, y, cx, cy, r); },
        [&](float x, float y, float) {
            // The light centre sits up and to the left. The farthest point of the rim is about
            // 1.46 r away from it, giving t = 0.91, so the body does not quite reach the full dark
            // colour.
            float t = Clamp01(std::hypot(x - (cx - r * 0.3f), y - (cy - r * 0.35f)) / (r * 1.6f));
            return WithAlpha(Mix(light, dark, t), alpha);
        });
    img.StrokeCircle(cx, cy, r - size * 0.035f, size * 0.035f,
                     WithAlpha(Scale(base, 0.2f), 0.8f * alpha));
    img.StrokeCircle(cx, cy, r - size * 0.075f, size * 0.02f, WithAlpha(light, 0.6f * alpha));
    // Added before the symbol and label, so that the glow brightens the body without washing out
    // the text.
    if (style == BadgeStyle::Lit)
        img.Glow(cx, cy, r * 1.05f, WithAlpha(light, 0.35f));
    // A weapon's badge carries its ammunition count in the head-up display,
    // written from the lower left: its lower part is a dark plate kept free
    // for the count, the caption goes to the top and the symbol between.
    const bool counted = look.kind == 4 || look.kind == 6 || look.kind == 16 || look.kind == 18;
    const float plateTop = cy + size * 0.13f;
    if (counted) {
        img.FillSdf(
            cx - r, plateTop, cx + r, cy + r,
            [&](float x, float y) {
                // The maximum of two distances is their intersection: inside the circle and also
                // below plateTop, as y grows downwards.
                return std::max(SdCircle(x, y, cx, cy, r - size * 0.035f), plateTop - y);
            },
            [&](float, float, float) { return Rgb(0.02f, 0.04f, 0.1f, 0.62f * alpha); });
    }
    const float symScale = counted ? 0.62f : 1.0f;
    // Symbol.
    Color ink = style == BadgeStyle::Dim ? Rgb(0.8f, 0.8f, 0.8f, 0.8f) : Rgb(1, 1, 1);
    Color outline = Rgb(0, 0, 0, 0.55f * alpha);
    float symCy = counted ? cy - size * 0.025f : cy - size * 0.06f;
    if (look.kind == 2) {
        for (int i = 0; i < 3; ++i) {
            // The angles are -90, 30 and 150 degrees, which puts one ball on top and two below.
            // The table's symbol is not used for this kind, nor for kind 4.
            float a = -1.5708f + i * 2.0944f;
            float bx = cx + std::cos(a) * size * 0.15f,
                  by = symCy + std::sin(a) * size * 0.15f + size * 0.02f;
            img.FillCircle(bx, by, size * 0.105f, outline);
            img.FillCircle(bx, by, size * 0.085f, ink);
        }
    } else if (look.kind == 4) {
        const float s = size * symScale;
        for (int i = -1; i <= 1; ++i) {
            // Outline and ink alternate bullet by bullet on purpose. Bullets are 0.18 s wide but
            // only 0.16 s apart, so they overlap; the next outline, drawn over the previous ink,
            // leaves a dark seam between them.
            Bullet(img, cx + i * s * 0.16f, symCy + 1, s * 1.15f, outline);
            Bullet(img, cx + i * s * 0.16f, symCy, s, ink);
        }
    } else {
        TextStyle ts;
        ts.top = ink;
        ts.bottom = Mix(ink, light, 0.3f);
        ts.outline = outline;
        ts.outlineWidth = std::max(1.0f, size * 0.025f);
        float px = look.kind == 9 ? size * 0.36f : size * 0.42f;
        if (look.kind == 8)
            px = size * 0.5f;
        if (look.kind == 52)
            px = size * 0.6f;
        // The scale applies to both the size and the width limit: at size 100 a rocket asks for 26
        // pixels within a width of about 39, against 42 and 63 for an uncounted badge.
        px = SansBold().FitSize(look.symbol, px * symScale, r * 1.35f * symScale);
        DrawText(img, SansBold(), look.symbol, px, cx, symCy, ts);
    }
    // Label along the bottom of the badge.
    TextStyle ls;
    ls.top = ls.bottom =
        style == BadgeStyle::Dim ? Rgb(0.85f, 0.85f, 0.85f, 0.8f) : Rgb(1, 1, 0.92f);
    ls.outline = Rgb(0, 0, 0, 0.7f * alpha);
    ls.outlineWidth = 1.0f;
    float lpx = SansCondensedBold().FitSize(look.label, size * (counted ? 0.14f : 0.17f),
                                            counted ? r * 1.3f : r * 1.6f);
    DrawText(img, SansCondensedBold(), look.label, lpx, cx,
             counted ? cy - r * 0.56f : cy + r * 0.62f, ls);
    // Gloss on the upper half.
    img.FillSdf(
        cx - r, cy - r, cx + r, cy,
        [&](float x, float y) {
            // Intersects the badge's inner disc with a larger circle centred below it, whose top
            // lies at cy - 0.45 r. On the centre column the gloss therefore starts there, not at
            // the rim, and the box ends it near cy.
            return std::max(SdCircle(x, y, cx, cy, r * 0.86f),
                            SdCircle(x, y, cx, cy + r * 0.9f, r * 1.35f));
        },
        [&](float, float y, float) {
            // Opacity before alpha rises from 0.044 at the centre line to about 0.14 at the top of
            // that arc.
            return Rgb(1, 1, 1, 0.22f * alpha * Clamp01((cy - y) / r + 0.2f));
        });
}

} // namespace datagen
