// The interface pictures of the data directory: the main menu's background,
// picture and button rows, the controls atlases, the message box, the four
// prize-icon atlases, the help pictures and the credits. Texture rectangles
// are those the dialogs use (v counted from the bottom of the picture); each
// element is drawn at the size it is shown and filtered into its place.
#include "datagen/ArtMaterials.h"
#include "datagen/Generator.h"
#include "datagen/Image.h"
#include "datagen/PrizeArt.h"
#include "datagen/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace datagen {

// Paints the interface textures in code and saves them in the data directory. Small functions
// return one element each as an Image of its own, built from signed-distance fills, glows and
// text; Place then scales the element into an atlas, at the pixel box that TexBox computes from a
// texture rectangle. Larger functions assemble whole pictures from back to front, so the order of
// their draw calls decides what covers what. GenerateInterface runs them in turn and stops at the
// first file that can't be saved. Random details come from fixed seeds, so a new run repeats them.
static const Color kCyan = Hex(0x48C8FF);
static const Color kDeep = Hex(0x08101E);

// Pixel box (top-down) of a texture rectangle (u, v, w, h) on a W x H picture.
struct Box {
    float x, y, w, h;
};
static Box TexBox(float u, float v, float w, float h, int W, int H) {
    // v is the lower edge counted from the bottom, so the top edge counted from the top is 1 - v -
    // h. On an atlas 512 pixels high with h = 0.125, v = 0.875 gives row 0 and v = 0 gives row
    // 448.
    return Box{u * W, (1.0f - v - h) * H, w * W, h * H};
}

static void Place(Image& atlas, const Image& element, const Box& b) {
    atlas.DrawScaled(element, b.x, b.y, b.w, b.h);
}

// A dark glass panel with a glowing rim, drawn over the whole picture.
static void GlassPanel(Image& img, float inset, float radius, float border, Color rim,
                       float alpha) {
    float W = float(img.Width()), H = float(img.Height());
    // The shape keeps inset pixels clear on each side. The rim below is centred on the shape's
    // edge, so inset must be at least half of border, or the picture's edge cuts the rim: inset 4
    // with border 3 leaves 2.5 pixels.
    float cx = W / 2, cy = H / 2, hw = W / 2 - inset, hh = H / 2 - inset;
    img.FillSdf(
        0, 0, W, H, [&](float x, float y) { return SdRoundRect(x, y, cx, cy, hw, hh, radius); },
        [&](float, float y, float) {
            float t = y / H;
            return WithAlpha(Mix(Hex(0x16243C), kDeep, t), alpha);
        });
    // The absolute distance less half the border is negative only in a band along the outline,
    // which turns the filled shape into a line as wide as border. Other outlines in these pictures
    // are made the same way.
    img.FillSdf(
        0, 0, W, H,
        [&](float x, float y) {
            return std::fabs(SdRoundRect(x, y, cx, cy, hw, hh, radius)) - border / 2;
        },
        [&](float, float y, float) {
            return Mix(Mix(rim, Rgb(1, 1, 1), 0.35f), Scale(rim, 0.7f), y / H);
        });
    img.FillSdf(
        0, 0, W, H,
        [&](float x, float y) {
            return std::fabs(SdRoundRect(x, y, cx, cy, hw - border * 1.5f, hh - border * 1.5f,
                                         radius * 0.8f)) -
                   0.5f;
        },
        [&](float, float, float) { return Rgb(1, 1, 1, 0.12f); });
}

static Image Starfield(int W, int H, uint32_t seed, float density) {
    Image img(W, H);
    img.Shade([&](float x, float y) {
        float n = Fbm(x / 260.0f, y / 260.0f, 6, seed);
        float m = Fbm(x / 90.0f + 5, y / 90.0f, 4, seed + 1);
        Color c = Mix(Hex(0x040810), Hex(0x0C1A38), y / H);
        // Blue shows where the broad noise n is high. The purple on the next line is multiplied by
        // a step of n as well as of m, so it gathers in and around the same clouds.
        c = Mix(c, Hex(0x2A3C8C), Smooth(0.5f, 0.85f, n) * 0.55f);
        c = Mix(c, Hex(0x6A2A7A), Smooth(0.6f, 0.9f, m) * Smooth(0.4f, 0.7f, n) * 0.4f);
        return c;
    });
    Rng rng(seed);
    int stars = int(W * H * density);
    for (int i = 0; i < stars; ++i) {
        float x = rng.Range(0, W), y = rng.Range(0, H), b = rng.Range(0.3f, 1.0f);
        img.Glow(x, y, rng.Unit() < 0.05f ? 4.0f : 1.8f, Rgb(b, b, 1.0f, 0.9f));
    }
    return img;
}

// Returned by value, so a caller can change the glow or the outline width for smaller lettering
// without affecting other titles.
static TextStyle TitleStyle() {
    TextStyle s;
    s.top = Hex(0xFFFFFF);
    s.bottom = Hex(0x7CD8FF);
    s.outline = Hex(0x0A1A3A);
    s.outlineWidth = 3;
    s.glow = Rgb(0.2f, 0.6f, 1.0f, 0.8f);
    s.glowRadius = 8;
    s.shadow = Rgb(0, 0, 0, 0.6f);
    s.shadowDy = 4;
    s.shadowBlur = 3;
    return s;
}

// A glossy brick face as seen from the front, for pictures.
static void PictureBrick(Image& img, float x, float y, float w, float h, Color c, uint32_t seed) {
    Image face = BrickTexture(c, 0, seed);
    img.FillRoundRect(x + 2, y + 3, w, h, h * 0.18f, Rgb(0, 0, 0, 0.5f));
    Image shaped{int(w), int(h)};
    shaped.DrawScaled(face, 0, 0, w, h);
    // The brick texture is a plain rectangle. Multiplying its alpha by that of a filled round
    // rectangle cuts off the corners, with the same radius as the shadow drawn above.
    Image mask{int(w), int(h)};
    mask.FillRoundRect(0, 0, w, h, h * 0.18f, Rgb(1, 1, 1, 1));
    for (int yy = 0; yy < shaped.Height(); ++yy)
        for (int xx = 0; xx < shaped.Width(); ++xx)
            shaped.At(xx, yy).a *= mask.At(xx, yy).a;
    img.Draw(shaped, int(x), int(y));
}

static void PictureBall(Image& img, float cx, float cy, float r) {
    img.Glow(cx, cy, r * 3.5f, Rgb(0.5f, 0.8f, 1.0f, 0.35f));
    img.FillSdf(
        cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return SdCircle(x, y, cx, cy, r); },
        [&](float x, float y, float) {
            // Measured from the highlight, up and left of the centre, not from the centre itself.
            // The farthest rim point lies about 1.53 r from it, which gives d = 0.9, where the
            // shading reaches its darkest colour.
            float d = std::hypot(x - (cx - r * 0.35f), y - (cy - r * 0.4f)) / (r * 1.7f);
            Color c = Mix(Rgb(1, 1, 1), Hex(0x5A7090), Smooth(0.0f, 0.9f, d));
            float rim = Smooth(0.7f, 1.0f, std::hypot(x - cx, y - cy) / r);
            return Mix(c, Hex(0xA8D8FF), rim * 0.6f);
        });
    img.Glow(cx - r * 0.35f, cy - r * 0.4f, r * 0.45f, Rgb(1, 1, 1, 0.8f));
}

static void PictureBat(Image& img, float cx, float cy, float w, float h) {
    img.Glow(cx, cy + h * 0.3f, w * 0.7f, Rgb(0.3f, 0.6f, 1.0f, 0.25f));
    img.FillRoundRect(cx - w / 2 + 2, cy - h / 2 + 4, w, h, h / 2, Rgb(0, 0, 0, 0.5f));
    img.FillSdf(
        cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2,
        [&](float x, float y) { return SdRoundRect(x, y, cx, cy, w * 0.34f, h * 0.42f, h * 0.2f); },
        [&](float, float y, float) {
            return Mix(Hex(0xE0ECFF), Hex(0x40608C), (y - (cy - h / 2)) / h);
        });
    // Runs for s = -1 and s = 1, one glowing end piece on each side. They are drawn over the ends
    // of the body: with w = 150 the body stops 51 pixels from the centre and the pieces are
    // centred at 57.
    for (int s = -1; s <= 1; s += 2) {
        float ex = cx + s * w * 0.38f;
        img.FillSdf(
            ex - h, cy - h / 2, ex + h, cy + h / 2,
            [&](float x, float y) {
                return SdRoundRect(x, y, ex, cy, h * 0.5f, h * 0.52f, h * 0.45f);
            },
            [&](float x, float y, float) {
                float d = std::hypot(x - ex + h * 0.15f, y - cy + h * 0.2f) / h;
                return Mix(Hex(0xFFF2B0), Hex(0xE04010), Clamp01(d * 1.4f));
            });
        img.Glow(ex, cy, h * 1.1f, Rgb(1, 0.5f, 0.1f, 0.4f));
    }
}

// --- main menu -------------------------------------------------------------

static Image MainBackground() {
    const int W = 1024, H = 768;
    Image img = Starfield(W, H, 3, 0.0009f);
    // Distant glow behind the logo and a floor of light at the bottom.
    img.Glow(512, 60, 520, Rgb(0.25f, 0.45f, 1.0f, 0.25f));
    // The centre lies 32 rows below the picture, so only the upper part of this glow is seen, as
    // light rising from the floor.
    img.Glow(512, 800, 700, Rgb(0.5f, 0.2f, 0.8f, 0.2f));
    // Perspective grid on the floor.
    for (int i = -12; i <= 12; ++i)
        img.Line(512 + i * 30.0f, 640, 512 + i * 140.0f, 768, 1.2f, Rgb(0.3f, 0.6f, 1.0f, 0.25f),
                 true);
    for (int j = 0; j < 6; ++j) {
        float y = 640 + 128 * (1 - std::pow(0.7f, float(j + 1))) / 0.3f * 0.3f;
        img.Line(0, y, 1024, y, 1.0f, Rgb(0.3f, 0.6f, 1.0f, 0.18f), true);
    }
    // Column of the menu buttons and the pages' panel.
    Image column(300, 420);
    // GlassPanel fills the whole image it is given, so each panel is painted in an image of its
    // own size and then laid on the background. This one covers columns 108 to 408 and rows 176 to
    // 596.
    GlassPanel(column, 4, 18, 3, kCyan, 0.72f);
    img.Draw(column, 108, 176);
    Image page(548, 516);
    GlassPanel(page, 4, 20, 3, kCyan, 0.62f);
    img.Draw(page, 438, 126);
    // Logo.
    TextStyle ts = TitleStyle();
    DrawText(img, SansBold(), "GLIMBAR", 88, 512, 58, ts, 0, 10);
    TextStyle sub;
    sub.top = sub.bottom = Hex(0x9CD4FF);
    sub.shadow = Rgb(0, 0, 0, 0.7f);
    sub.shadowDy = 2;
    sub.shadowBlur = 2;
    DrawText(img, SansCondensedBold(), "B R E A K   T H E   L I G H T", 15, 512, 108, sub);
    // Little bricks drifting in the corners.
    static const uint32_t cols[6] = {0xE8323C, 0xF58A22, 0xF4D63A, 0x3FCB5A, 0x2FCBD8, 0x9048E6};
    Rng rng(8);
    for (int i = 0; i < 4; ++i) {
        // The largest x, 40, plus the width of 60 ends at 100, left of the button column that
        // starts at 108.
        float x = rng.Range(10, 40), y = 300 + i * 95 + rng.Range(-20, 20);
        PictureBrick(img, x, y, 60, 30, Hex(cols[i % 6]), 300 + i);
    }
    TextStyle foot;
    foot.top = foot.bottom = Rgb(0.6f, 0.75f, 1.0f, 0.8f);
    DrawText(img, Sans(), "Glimbar 1.0", 13, 512, 748, foot);
    return img;
}

static Image MenuPicture() {
    const int S = 512;
    Image img = Starfield(S, S, 17, 0.0015f);
    img.Glow(256, 200, 300, Rgb(0.3f, 0.4f, 1.0f, 0.25f));
    static const uint32_t cols[10] = {0xD8DEE8, 0xE8323C, 0xF58A22, 0xF4D63A, 0x3FCB5A,
                                      0x2FCBD8, 0x3A6AF0, 0x9048E6, 0xE844AE, 0x66707E};
    // Rows of bricks, smaller and closer together toward the top.
    for (int row = 0; row < 6; ++row) {
        float scale = 0.62f + row * 0.08f;
        float bw = 64 * scale, bh = 30 * scale, y = 70 + row * 40 * scale + row * 6;
        // As many bricks as fit into 440 pixels, rounded down: in row 0 a brick with its gap takes
        // 45.7 pixels, so there are 9; row 5 has 6. The next line centres the row on column 256.
        int count = int(440 / (bw + 6));
        float x0 = 256 - count * (bw + 6) / 2;
        for (int i = 0; i < count; ++i) {
            // Leaves holes in the lower three rows, which hold 7, 6 and 6 bricks. The indexes
            // depend on these counts, so another scale or spacing can move a hole or make it
            // vanish.
            if ((row == 4 && (i == 3 || i == 4)) || (row == 5 && i == 5) || (row == 3 && i == 2))
                continue;
            // Each row starts three colours further along the table, and with at most nine bricks
            // to a row no colour repeats within it. The factor 20 in the seed exceeds the brick
            // count, so each brick has a seed of its own.
            PictureBrick(img, x0 + i * (bw + 6), y, bw, bh, Hex(cols[(row * 3 + i) % 10]),
                         500 + row * 20 + i);
        }
    }
    // Shards and a burst where the ball broke through.
    Rng rng(4);
    for (int i = 0; i < 14; ++i) {
        float x = 256 + rng.Range(-60, 60), y = 250 + rng.Range(-30, 40);
        float s = rng.Range(3, 8);
        img.FillSdf(
            x - s, y - s, x + s, y + s,
            [&](float px, float py) {
                return SdPolygon(px, py, {x - s, y + s * 0.5f, x + s * 0.6f, y - s, x + s, y + s});
            },
            [&](float, float, float) { return Hex(cols[2 + i % 3]); });
    }
    img.Glow(256, 262, 90, Rgb(1.0f, 0.7f, 0.3f, 0.55f));
    img.Glow(256, 262, 40, Rgb(1, 1, 0.8f, 0.8f));
    // The ball's trail and the ball.
    for (int i = 0; i < 30; ++i) {
        // Runs from 0 at the ball to just under 1 down and to the right, while the glow shrinks
        // from 16 toward 8 pixels and fades out. The ball is painted afterwards and covers the
        // start of the trail.
        float t = i / 30.0f;
        float x = 300 + t * 60, y = 330 + t * 100;
        img.Glow(x, y, 16 - t * 8, Rgb(0.5f, 0.8f, 1.0f, 0.25f * (1 - t)));
    }
    PictureBall(img, 300, 330, 15);
    // Falling prize capsule.
    const PrizeLook& look = PrizeLookOf(3);
    DrawPrizeBadge(img, look, 150, 380, 54, BadgeStyle::Lit);
    PictureBat(img, 300, 462, 150, 30);
    // Frame.
    img.FillSdf(
        0, 0, S, S,
        [&](float x, float y) {
            return std::fabs(SdRoundRect(x, y, 256, 256, 250, 250, 22)) - 2.5f;
        },
        [&](float, float, float) { return kCyan; });
    img.FillSdf(
        0, 0, S, S, [&](float x, float y) { return -SdRoundRect(x, y, 256, 256, 252, 252, 22); },
        [&](float, float, float) { return Rgb(0, 0, 0, 0); });
    // Outside the rounded frame the picture is transparent.
    Image out(S, S);
    // The mask reaches 254 pixels from the centre on each side and the frame line ends at 252.5,
    // so the cut leaves the line whole and clears what lies beyond the mask.
    Image mask(S, S);
    mask.FillRoundRect(2, 2, S - 4, S - 4, 22, Rgb(1, 1, 1, 1));
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            Color c = img.At(x, y);
            c.a *= mask.At(x, y).a;
            out.At(x, y) = c;
        }
    return out;
}

// One button row at its shown size (240 x 34); state 0 normal, 1 hover,
// 2 pressed; disabled rows are grey in every state.
static Image ButtonRow(const std::string& label, int state, bool disabled, float w = 240,
                       float h = 34) {
    Image img{int(w), int(h)};
    // A blank label on an enabled row returns the image with nothing drawn on it, which is how the
    // unused rows of the menu atlas stay empty.
    if (label.empty() && !disabled)
        return img;
    Color rim = disabled ? Hex(0x607080) : (state == 2 ? Hex(0xFFB040) : kCyan);
    float glow = state == 1 ? 1.0f : 0.0f;
    img.FillSdf(
        0, 0, w, h,
        [&](float x, float y) {
            // The corner radius is only one pixel less than the half height, 14 against 15 at the
            // default size, so the ends are nearly half circles.
            return SdRoundRect(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 3);
        },
        [&](float, float y, float) {
            float t = y / h;
            Color top = state == 2 ? Hex(0x3A2408) : (state == 1 ? Hex(0x2A5C9C) : Hex(0x1A3460));
            Color bot = state == 2 ? Hex(0x6A4410) : (state == 1 ? Hex(0x10284C) : Hex(0x08142A));
            if (disabled) {
                top = Hex(0x202830);
                bot = Hex(0x10141A);
            }
            return WithAlpha(Mix(top, bot, t), 0.92f);
        });
    img.FillSdf(
        0, 0, w, h,
        [&](float x, float y) {
            return std::fabs(SdRoundRect(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 3)) -
                   1.0f;
        },
        [&](float, float, float) { return rim; });
    // Gloss along the top half.
    img.FillSdf(
        0, 0, w, h / 2,
        [&](float x, float y) {
            // The larger of two distances describes the overlap of two shapes, here the inset
            // button and everything above 0.48 h. The gloss so follows the rounded ends and stops
            // just short of the middle.
            return std::max(SdRoundRect(x, y, w / 2, h / 2, w / 2 - 5, h / 2 - 5, h / 2 - 6),
                            y - h * 0.48f);
        },
        [&](float, float y, float) { return Rgb(1, 1, 1, 0.16f * (1 - y / (h / 2)) + 0.04f); });
    if (glow > 0)
        img.Glow(w / 2, h / 2, w * 0.45f, Rgb(0.3f, 0.7f, 1.0f, 0.25f));
    if (!label.empty()) {
        TextStyle ts;
        if (disabled) {
            ts.top = ts.bottom = Hex(0x7A8490);
        } else if (state == 2) {
            ts.top = Hex(0xFFF0B0);
            ts.bottom = Hex(0xFFA830);
        } else if (state == 1) {
            ts.top = Rgb(1, 1, 1);
            ts.bottom = Hex(0xB8ECFF);
            ts.glow = Rgb(0.3f, 0.7f, 1.0f, 0.9f);
            ts.glowRadius = 4;
        } else {
            ts.top = Hex(0xE8F6FF);
            ts.bottom = Hex(0x78C8F8);
        }
        ts.shadow = Rgb(0, 0, 0, 0.8f);
        ts.shadowDy = 1.5f;
        ts.shadowBlur = 1;
        // Limits the size to 0.55 of the height and the text to 0.74 of the width, 18.7 and 177.6
        // pixels for the default button. The letter spacing of 1.5 has to be the one given to
        // DrawText, or the measured width would not match the drawn one.
        float px = SansBold().FitSize(label, h * 0.55f, w * 0.74f, 1.5f);
        DrawText(img, SansBold(), label, px, w / 2, h / 2 + (state == 2 ? 1.0f : 0.0f), ts, 0,
                 1.5f);
    }
    return img;
}

static bool MenuButtons(const std::string& data) {
    // Rows from the top of the picture; v of a row = (15 - index) x 0.0625.
    const char* labels[16] = {"NEW GAME", "CONTINUE", "SETTINGS", "HISCORES",     "HELP", "CREDITS",
                              "QUIT",     "RESUME",   "",         "SAVE & LEAVE", "",     "",
                              "",         "",         "LEAVE",    "CONTINUE"};
    for (int state = 0; state < 3; ++state) {
        Image atlas(256, 512);
        for (int r = 0; r < 16; ++r) {
            // Only the last row is grey. It repeats the CONTINUE of row 1, so the atlas holds that
            // caption both live and disabled.
            bool disabled = r == 15;
            Image row = ButtonRow(labels[r], state, disabled);
            // The 240 x 34 row is stretched to 256 x 32, because sixteen rows of 32 make up the
            // atlas height. Showing it at 240 x 34 again restores its proportions.
            atlas.DrawScaled(row, 0, float(r * 32), 256, 32);
        }
        if (!atlas.SavePng(data + "but_main_" + std::to_string(state) + ".png", true))
            return false;
    }
    return true;
}

// --- controls atlases --------------------------------------------------------

static Image SmallButton(const std::string& label, int state, float w, float h) {
    return ButtonRow(label, state, false, w, h);
}

static Image Cursor() {
    Image img(32, 32);
    std::vector<float> arrow = {2, 2, 2, 25, 8, 19.5f, 12.5f, 29, 16.5f, 27, 12.3f, 18, 20, 18};
    // The first of three layers is the shadow, shifted right and down. Subtracting from a distance
    // grows the arrow and adding shrinks it: the dark layer reaches 1.2 pixels outward and the
    // bright one starts 0.4 inward, which leaves a border 1.6 pixels wide.
    img.FillSdf(
        0, 0, 32, 32, [&](float x, float y) { return SdPolygon(x - 1, y - 1.5f, arrow) - 1.5f; },
        [&](float, float, float) { return Rgb(0, 0, 0, 0.45f); });
    img.FillSdf(
        0, 0, 32, 32, [&](float x, float y) { return SdPolygon(x, y, arrow) - 1.2f; },
        [&](float, float, float) { return Hex(0x0A1830); });
    img.FillSdf(
        0, 0, 32, 32, [&](float x, float y) { return SdPolygon(x, y, arrow) + 0.4f; },
        [&](float, float y, float) { return Mix(Rgb(1, 1, 1), Hex(0x80D8FF), y / 30); });
    return img;
}

static Image Checkbox(bool ticked) {
    const float S = 38;
    Image img{int(S), int(S)};
    img.FillRoundRect(3, 3, S - 6, S - 6, 7, WithAlpha(kDeep, 0.9f));
    img.FillSdf(
        0, 0, S, S,
        [&](float x, float y) {
            return std::fabs(SdRoundRect(x, y, S / 2, S / 2, S / 2 - 4, S / 2 - 4, 6)) - 1.2f;
        },
        [&](float, float, float) { return kCyan; });
    if (ticked) {
        // The dark strokes lie one row below the green ones and are drawn first, so they show as a
        // shaded lower edge. In each pair the strokes share an end point, which closes the corner
        // of the tick.
        img.Line(10, 19, 16.5f, 26, 5, Hex(0x1A4010));
        img.Line(16.5f, 26, 28, 10, 5, Hex(0x1A4010));
        img.Line(10, 18, 16.5f, 25, 3.4f, Hex(0x80FF60));
        img.Line(16.5f, 25, 28, 9, 3.4f, Hex(0x80FF60));
        img.Glow(S / 2, S / 2, 14, Rgb(0.4f, 1.0f, 0.3f, 0.3f));
    }
    return img;
}

static Image Frame(float w, float h, float radius, float alpha) {
    Image img{int(w), int(h)};
    GlassPanel(img, 1.5f, radius, 2, kCyan, alpha);
    return img;
}

static Image EditField() {
    Image img(188, 44);
    img.FillRoundRect(3, 4, 182, 36, 8, Rgb(0.01f, 0.02f, 0.05f, 0.92f));
    img.FillSdf(
        0, 0, 188, 44,
        [&](float x, float y) { return std::fabs(SdRoundRect(x, y, 94, 22, 91, 18, 8)) - 1.0f; },
        [&](float, float y, float) { return Mix(Hex(0x305070), kCyan, y / 44); });
    img.FillRoundRect(8, 7, 172, 4, 2, Rgb(0, 0, 0, 0.5f));
    return img;
}

static Image Arrow(bool right, float w, float h) {
    Image img{int(w), int(h)};
    img.FillRoundRect(1, 1, w - 2, h - 2, 6, WithAlpha(Hex(0x1A3460), 0.9f));
    img.FillSdf(
        0, 0, w, h,
        [&](float x, float y) {
            return std::fabs(SdRoundRect(x, y, w / 2, h / 2, w / 2 - 1.5f, h / 2 - 1.5f, 6)) - 0.8f;
        },
        [&](float, float, float) { return kCyan; });
    float cx = w / 2, cy = h / 2, s = w * 0.28f;
    std::vector<float> tri =
        right ? std::vector<float>{cx - s, cy - s * 1.6f, cx + s, cy, cx - s, cy + s * 1.6f}
              : std::vector<float>{cx + s, cy - s * 1.6f, cx - s, cy, cx + s, cy + s * 1.6f};
    img.FillSdf(
        0, 0, w, h, [&](float x, float y) { return SdPolygon(x, y, tri); },
        [&](float, float y, float) { return Mix(Rgb(1, 1, 1), kCyan, y / h); });
    return img;
}

static Image Track(float w, float h) {
    Image img{int(w), int(h)};
    img.FillRoundRect(2, h / 2 - 4, w - 4, 8, 4, Rgb(0.01f, 0.02f, 0.05f, 0.95f));
    img.FillSdf(
        0, 0, w, h,
        [&](float x, float y) {
            return std::fabs(SdRoundRect(x, y, w / 2, h / 2, w / 2 - 2, 4, 4)) - 0.7f;
        },
        [&](float, float, float) { return WithAlpha(kCyan, 0.8f); });
    // Eleven marks divide the bar into ten equal steps, 8 pixels in from either end: with w = 280
    // they stand 26.4 apart, from 8 to 272. They reach down to h / 2 + 9, row 19 of a track 20
    // pixels high.
    for (int i = 0; i <= 10; ++i) {
        float x = 8 + (w - 16) * i / 10;
        img.Line(x, h / 2 + 6, x, h / 2 + 9, 1.2f, Rgb(0.5f, 0.8f, 1.0f, 0.6f));
    }
    return img;
}

static Image Thumb(float w, float h) {
    Image img{int(w), int(h)};
    img.FillSdf(
        0, 0, w, h,
        [&](float x, float y) {
            return SdRoundRect(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2);
        },
        [&](float, float y, float) { return Mix(Hex(0xFFE8A0), Hex(0xE07818), y / h); });
    img.FillSdf(
        0, 0, w, h,
        [&](float x, float y) {
            return std::fabs(SdRoundRect(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2)) -
                   0.8f;
        },
        [&](float, float, float) { return Hex(0x402008); });
    for (int i = -1; i <= 1; ++i)
        img.Line(w / 2 + i * 6, h * 0.3f, w / 2 + i * 6, h * 0.7f, 1.5f,
                 Rgb(0.4f, 0.2f, 0.05f, 0.7f));
    return img;
}

static Image PlayerFrame() {
    const float S = 140;
    Image img{int(S), int(S)};
    GlassPanel(img, 3, 16, 2.5f, kCyan, 0.6f);
    img.FillRoundRect(14, 28, S - 28, 2, 1, WithAlpha(kCyan, 0.5f));
    img.FillRoundRect(14, 60, S - 28, 2, 1, WithAlpha(kCyan, 0.5f));
    return img;
}

static Image SlotFrame() {
    const float S = 60;
    Image img{int(S), int(S)};
    GlassPanel(img, 2, 10, 2, kCyan, 0.45f);
    return img;
}

static Image LifeIcon() {
    Image img(24, 27);
    TextStyle ts;
    ts.top = Hex(0xFF8098);
    ts.bottom = Hex(0xD01838);
    ts.outline = Hex(0x300008);
    ts.outlineWidth = 1.5f;
    DrawText(img, SansBold(), "\xE2\x99\xA5", 24, 12, 14, ts);
    return img;
}

static bool Controls(const std::string& data) {
    const int W = 512, H = 256;
    Image a(W, H);
    // Takes fractions of the 512 x 256 atlas. Several elements are drawn at exactly the size of
    // their box and so keep their scale: the first frame's is 0.83984375 x 512 = 430 by 0.20703125
    // x 256 = 53.
    auto put = [&](const Image& e, float u, float v, float w, float h) {
        Place(a, e, TexBox(u, v, w, h, W, H));
    };
    put(Frame(430, 53, 11, 0.8f), 0, 0.62109375f, 0.83984375f, 0.20703125f);
    put(Frame(230, 42, 9, 0.75f), 0.390625f, 0.8359375f, 0.44921875f, 0.1640625f);
    put(EditField(), 0, 0.828125f, 0.3671875f, 0.171875f);
    put(Checkbox(false), 0.84765625f, 0.8515625f, 0.07421875f, 0.1484375f);
    put(Checkbox(true), 0.927734375f, 0.8515625f, 0.07421875f, 0.1484375f);
    const char* next = "NEXT \xE2\x96\xB6";
    const char* back = "\xE2\x97\x80 BACK";
    for (int s = 0; s < 3; ++s) {
        float u[3] = {0.01171875f, 0.203125f, 0.390625f};
        float un[3] = {0.015625f, 0.203125f, 0.390625f};
        // Drawn a little inside their rectangles: the two rows touch.
        Image n(112, 30), b(112, 30);
        // The 28 pixel button goes one row down into a 30 pixel image, which leaves a clear line
        // above and below it. The boxes of the two captions cover atlas rows 172 to 204 and 202 to
        // 234, so the two rows they share fall in these margins.
        n.Draw(SmallButton(next, s, 112, 28), 0, 1);
        b.Draw(SmallButton(back, s, 112, 28), 0, 1);
        put(n, un[s], 0.203125f, 0.18359375f, 0.125f);
        put(b, u[s], 0.0859375f, 0.18359375f, 0.125f);
    }
    put(Arrow(false, 30, 60), 0.623046875f, 0.48046875f, 0.044921875f, 0.109375f);
    put(Arrow(true, 30, 60), 0.66796875f, 0.48046875f, 0.044921875f, 0.109375f);
    put(Track(280, 20), 0.0078125f, 0.5f, 0.609375f, 0.08203125f);
    put(Thumb(80, 20), 0.73046875f, 0.5078125f, 0.15625f, 0.064453125f);
    put(PlayerFrame(), 0.71484375f, 0.0078125f, 0.28125f, 0.50390625f);
    put(LifeIcon(), 0.9296875f, 0.6015625f, 0.046875f, 0.10546875f);
    put(SlotFrame(), 0.59375f, 0.017578125f, 0.109375f, 0.19921875f);
    put(Cursor(), 0.83984375f, 0.6953125f, 0.0625f, 0.125f);
    if (!a.SavePng(data + "dlg_controls.png", true))
        return false;

    // Level-set buttons: rows 0.875/0.75/0.625 main set, 0.5/0.375/0.25 second set.
    Image b(256, 256);
    const char* sets[2] = {"MAIN LEVELS", "BONUS LEVELS"};
    for (int set = 0; set < 2; ++set)
        for (int s = 0; s < 3; ++s) {
            Image row = ButtonRow(sets[set], s, false, 311, 30);
            // Three states of 0.125 make up the 0.375 between the sets. The six rows fill the
            // upper three quarters of the picture, and the rest stays empty.
            float v = 0.875f - 0.375f * set - 0.125f * s;
            Place(b, row, TexBox(0, v, 1, 0.125f, 256, 256));
        }
    if (!b.SavePng(data + "dlg_controls1.png", true))
        return false;

    Image info(512, 256);
    GlassPanel(info, 3, 12, 3, Hex(0xFFB040), 0.88f);
    return info.SavePng(data + "dlg_info0.png", true);
}

// --- prize atlases -------------------------------------------------------------

struct Cell {
    // Lower left corner of the cell in texture fractions, as TexBox takes it. The size is not
    // stored, since each cell is 0.5 x 0.125.
    float u, v;
    int kind;
};

static bool PrizeAtlases(const std::string& data) {
    // Cells of the 2 x 8 atlases by PrizeIconRect; where two kinds share a
    // cell the first listed is drawn.  The drunk ball is shown from the
    // first atlases and the extra life from the classic one (by the head-up
    // display and the help pages alike), so each has the other's cell.  The
    // cannon's cell is also the bigger ball's, which takes no slot of the
    // head-up display during play and which the help pages list with
    // another icon: the cannon is drawn there.
    const std::vector<Cell> good = {
        {0.5f, 0.625f, 0}, {0, 0.75f, 1},      {0, 0, 2},     {0, 0.125f, 3},
        {0, 0.625f, 4},    {0.5f, 0.875f, 5},  {0, 0.25f, 6}, {0, 0.375f, 7},
        {0.5f, 0.75f, 18}, {0.5f, 0.375f, 59}, {0, 0.5f, 11}, {0, 0.875f, 12},
        {0.5f, 0.5f, 13},  {0.5f, 0.125f, 14}, {0.5f, 0, 15}, {0.5f, 0.25f, 16}};
    // Like the list above, this one names each of the sixteen cells once; kind 200 fills five of
    // them. A cell without an entry would stay blank in the atlas.
    const std::vector<Cell> classic = {
        {0.5f, 0.75f, 50}, {0, 0.375f, 51},    {0, 0.125f, 52},     {0, 0, 53},
        {0, 0.25f, 54},    {0.5f, 0.625f, 55}, {0.5f, 0.875f, 56},  {0.5f, 0.5f, 57},
        {0.5f, 0.25f, 58}, {0, 0.5f, 100},     {0, 0.625f, 200},    {0, 0.75f, 200},
        {0, 0.875f, 200},  {0.5f, 0, 200},     {0.5f, 0.125f, 200}, {0.5f, 0.375f, 10}};
    auto atlas = [&](const std::vector<Cell>& cells, BadgeStyle style, const std::string& name) {
        Image img(128, 512);
        for (const Cell& c : cells) {
            Box b = TexBox(c.u, c.v, 0.5f, 0.125f, 128, 512);
            // A 64 x 64 cell is exactly the size of its box, 0.5 x 128 by 0.125 x 512, so the
            // badge keeps its scale. An image of its own also keeps the drawing from spilling into
            // neighbouring cells.
            Image cell(64, 64);
            DrawPrizeBadge(cell, PrizeLookOf(c.kind), 32, 32, 60, style);
            Place(img, cell, b);
        }
        return img.SavePng(data + name, true);
    };
    // The first three files share one cell list, so the same rectangle finds the same prize in
    // each of them and only the style differs.
    return atlas(good, BadgeStyle::Dim, "bonus_0.png") &&
           atlas(good, BadgeStyle::Lit, "bonus_1.png") &&
           atlas(good, BadgeStyle::Normal, "bonus_2.png") &&
           atlas(classic, BadgeStyle::Normal, "bonus_classic.png");
}

// --- help pictures and credits -------------------------------------------------

static Image HelpBrickOf(const Image& face, const std::string& mark) {
    Image img(64, 64);
    img.FillRoundRect(5, 20, 56, 28, 5, Rgb(0, 0, 0, 0.5f));
    // The face is centred on (31, 31), from 3 + 56 / 2 and 17 + 28 / 2, and the mark is drawn at
    // that point. Moving the face means moving the mark too.
    img.DrawScaled(face, 3, 17, 56, 28);
    if (!mark.empty()) {
        TextStyle ts;
        ts.top = Rgb(1, 1, 1);
        ts.bottom = Hex(0xFFE080);
        ts.outline = Rgb(0, 0, 0, 0.8f);
        ts.outlineWidth = 2;
        DrawText(img, SansBold(), mark, 20, 31, 31, ts);
    }
    return img;
}

// A brick of the game's own faces, with a mark telling its kind.
static Image HelpBrick(Color c, int damage, const std::string& mark) {
    return HelpBrickOf(BrickTexture(c, damage, 700 + damage), mark);
}

static Image HelpGravitator() {
    Image img(64, 64);
    img.Glow(32, 32, 30, Rgb(0.3f, 0.8f, 1.0f, 0.5f));
    img.StrokeCircle(32, 32, 22, 3, Hex(0xC8D8E8));
    img.FillSdf(
        0, 0, 64, 64, [&](float x, float y) { return SdCircle(x, y, 32, 32, 12); },
        [&](float x, float y, float) {
            return Mix(Hex(0xFF8080), Hex(0x801018), Clamp01(std::hypot(x - 28, y - 28) / 16));
        });
    return img;
}

static Image HelpTeleport() {
    Image img(64, 64);
    img.FillSdf(
        0, 0, 64, 64, [&](float x, float y) { return SdCircle(x, y, 32, 32, 22); },
        [&](float x, float y, float) {
            float a = std::atan2(y - 32, x - 32), r = std::hypot(x - 32, y - 32) / 22;
            // The a * 3 gives three arms and the r * 8 bends them into a spiral. The factor of a
            // has to be a whole number, or a seam would show where atan2 jumps from pi to -pi.
            float k = 0.5f + 0.5f * std::sin(a * 3 + r * 8);
            return Mix(Hex(0x1030A0), Hex(0xC0F8FF), k * (1 - r));
        });
    img.StrokeCircle(32, 32, 23, 4, Hex(0x90B0D8));
    return img;
}

static Image RobotIcon(uint32_t body) {
    Image img(105, 112);
    img.Glow(52, 56, 52, Rgb(0.3f, 0.7f, 1.0f, 0.25f));
    img.Line(30, 20, 75, 20, 5, Hex(0xC0C8D0));
    img.Line(52, 20, 52, 36, 4, Hex(0xC0C8D0));
    img.FillSdf(
        0, 0, 105, 112, [&](float x, float y) { return SdRoundRect(x, y, 52, 62, 34, 24, 14); },
        [&](float, float y, float) {
            // Shades from light to dark over exactly the height of the body, which starts at row
            // 62 - 24 = 38 and is 48 rows high.
            return Mix(Mix(Hex(body), Rgb(1, 1, 1), 0.4f), Scale(Hex(body), 0.5f), (y - 38) / 48);
        });
    for (int s = -1; s <= 1; s += 2) {
        img.FillCircle(52 + s * 14, 58, 7, Hex(0x200404));
        img.FillCircle(52 + s * 14, 58, 5, Hex(0xFF4020));
        img.Glow(52 + s * 14, 58, 10, Rgb(1, 0.3f, 0.1f, 0.6f));
    }
    img.FillRoundRect(38, 72, 28, 5, 2, Hex(0x202830));
    img.Line(18, 66, 6, 86, 5, Hex(0xC0C8D0));
    img.Line(87, 66, 99, 86, 5, Hex(0xC0C8D0));
    return img;
}

static Image BossIcon() {
    Image img(106, 117);
    img.Glow(53, 58, 55, Rgb(0.8f, 0.3f, 1.0f, 0.25f));
    img.FillSdf(
        0, 0, 106, 117,
        [&](float x, float y) {
            // Subtracting 4 grows the hull by that much all round and rounds its corners. It so
            // spans rows 36 to 92, the range that the gradient below is set to.
            return SdPolygon(x, y, {8, 40, 98, 40, 80, 88, 26, 88}) - 4;
        },
        [&](float, float y, float) { return Mix(Hex(0xC080E0), Hex(0x301040), (y - 36) / 56); });
    for (int i = 0; i < 3; ++i)
        img.FillRoundRect(30 + i * 20, 86, 7, 20, 3, Hex(0x505860));
    img.FillCircle(53, 60, 10, Hex(0x200404));
    img.FillCircle(53, 60, 7, Hex(0xFF3020));
    img.Glow(53, 60, 16, Rgb(1, 0.2f, 0.1f, 0.6f));
    return img;
}

static Image BatAndBall() {
    Image img(123, 125);
    PictureBat(img, 61, 96, 100, 18);
    // The glows climb to the right and shrink from 8 to 3.6 pixels. The ball is painted after
    // them, over the start of its trail.
    for (int i = 0; i < 12; ++i)
        img.Glow(61 + i * 3.0f, 66 - i * 5.0f, 8 - i * 0.4f, Rgb(0.5f, 0.8f, 1.0f, 0.25f));
    PictureBall(img, 61, 66, 10);
    return img;
}

static bool HelpPicture(const std::string& data) {
    const int W = 512, H = 256;
    Image img(W, H);
    auto put = [&](const Image& e, float u, float v, float w, float h) {
        Place(img, e, TexBox(u, v, w, h, W, H));
    };
    put(HelpBrick(Hex(0x3A6AF0), 0, ""), 0, 0.015625f, 0.125f, 0.25f);
    put(HelpBrick(Hex(0x3FCB5A), 0, "2"), 0.125f, 0.265625f, 0.125f, 0.25f);
    put(HelpBrick(Hex(0xF58A22), 0, "3"), 0.125f, 0.015625f, 0.125f, 0.25f);
    put(HelpBrick(Hex(0x66707E), 0, "\xE2\x88\x9E"), 0, 0.265625f, 0.125f, 0.25f);
    {
        Image ex(70, 68);
        ex.Draw(HelpBrickOf(HazardTexture(), ""), 3, 0);
        put(ex, 0.255859375f, 0.265625f, 0.13671875f, 0.265625f);
        Image up(70, 68);
        // Set four rows down because this box starts at atlas row 184: the brick picture lands on
        // row 188, level with the 64 pixel cells in the lower row.
        up.Draw(HelpBrick(Hex(0xE844AE), 0, "\xE2\x96\xB2"), 3, 4);
        up.FillRoundRect(10, 19, 50, 3, 1.5f, Hex(0xFFF080));
        put(up, 0.25390625f, 0.015625f, 0.13671875f, 0.265625f);
        Image pr(70, 68);
        pr.Draw(HelpBrick(Hex(0xD8DEE8), 0, "?"), 3, 0);
        put(pr, 0.396484375f, 0.265625f, 0.13671875f, 0.265625f);
        Image key(70, 68);
        key.Draw(HelpBrick(Hex(0xF4D63A), 0, ""), 3, 4);
        key.StrokeCircle(22, 36, 6, 3, Hex(0x402808));
        key.Line(28, 36, 50, 36, 4, Hex(0x402808));
        key.Line(44, 36, 44, 42, 3, Hex(0x402808));
        put(key, 0.396484375f, 0.015625f, 0.13671875f, 0.265625f);
    }
    put(HelpGravitator(), 0.54296875f, 0.265625f, 0.125f, 0.25f);
    put(HelpTeleport(), 0.54296875f, 0.015625f, 0.125f, 0.25f);
    Image logo(158, 58);
    TextStyle ts = TitleStyle();
    ts.glowRadius = 4;
    ts.outlineWidth = 2;
    // Fitting to 140 of the 158 pixels leaves 9 on each side for the outline and the glow. The
    // spacing of 2 is given to both FitSize and DrawText, so that the measured width is the drawn
    // one.
    DrawText(logo, SansBold(), "GLIMBAR", SansBold().FitSize("GLIMBAR", 32, 140, 2), 79, 29, ts, 0,
             2);
    put(logo, 0.677734375f, 0.72265625f, 0.30859375f, 0.2265625f);
    {
        Image a(123, 125);
        // Moved up by six rows, which leaves the bottom of the picture empty. Its box ends at
        // atlas row 125, while that of the question-mark brick already starts at row 120, so the
        // overlap holds nothing of this picture.
        a.Draw(BatAndBall(), 0, -6);
        put(a, 0.431640625f, 0.51171875f, 0.240234375f, 0.48828125f);
    }
    put(RobotIcon(0x40B850), 0.216796875f, 0.5625f, 0.205078125f, 0.4375f);
    put(BossIcon(), 0, 0.54296875f, 0.20703125f, 0.45703125f);
    return img.SavePng(data + "help.png", true);
}

static bool Credits(const std::string& data) {
    // Drawn large: the page shows it at about 200 pixels square at 800x600.
    const float S = 512;
    Image img{int(S), int(S)};
    GlassPanel(img, 4, 28, 4, kCyan, 0.6f);
    TextStyle title = TitleStyle();
    title.glowRadius = 8;
    title.outlineWidth = 3;
    DrawText(img, SansBold(), "GLIMBAR", 78, S / 2, 62, title, 0, 5);
    TextStyle head;
    head.top = Hex(0xFFD890);
    head.bottom = Hex(0xF0A040);
    head.shadow = Rgb(0, 0, 0, 0.8f);
    head.shadowDy = 2;
    TextStyle body;
    body.top = body.bottom = Hex(0xF0F8FF);
    body.shadow = Rgb(0, 0, 0, 0.9f);
    body.shadowDy = 2;
    DrawText(img, SansCondensedBold(), "A 3D BRICK-BREAKING GAME", 30, S / 2, 122, head);
    for (const auto& line : {std::make_pair("Code, models, pictures, sound", 166.0f),
                             std::make_pair("and music by the Glimbar project", 200.0f)})
        DrawText(img, Sans(), line.first, Sans().FitSize(line.first, 30, S - 64), S / 2,
                 line.second, body);
    DrawText(img, SansCondensedBold(), "BUILT WITH FREE SOFTWARE", 30, S / 2, 252, head);
    const char* parts[] = {"SDL2",         "SDL2_mixer",    "Mesa / OpenGL", "GLU",
                           "libpng",       "libjpeg-turbo", "zlib",          "lib3ds",
                           "DejaVu fonts", "FreeType"};
    // One size for every name: the largest at which each fits its column.
    float size = 30;
    for (const char* part : parts)
        size = std::min(size, SansBold().FitSize(part, 30, S * 0.42f));
    // Even entries go left and odd ones right, and the whole-number i / 2 puts each pair on one
    // row: entries 6 and 7 stand at 298 + 120 = 418. The column centres are 225 pixels apart and
    // names are fitted to 215, so neighbours don't touch. The 10 must match the length of parts.
    for (int i = 0; i < 10; ++i) {
        const float x = i % 2 == 0 ? S * 0.28f : S * 0.72f;
        DrawText(img, SansBold(), parts[i], size, x, 298 + 40 * float(i / 2), body);
    }
    return img.SavePng(data + "dlg_credits.png", true);
}

static bool GenerateInterface(const std::string& gameDir) {
    std::string data = gameDir + "/data/";
    // The menu background is drawn for the 1024 x 768 screen and stored as
    // a 1024 x 1024 texture (the dialog stretches it back).
    Image bg = MainBackground().Resized(1024, 1024);
    // The background fills the whole screen, so it can be stored as JPEG, which has no alpha
    // channel. The pictures with transparent parts are saved as PNG.
    bool ok = bg.SaveJpeg(data + "dlg_main.jpg", 92);
    ok = ok && MenuPicture().SavePng(data + "dlg_pic.png", true);
    ok = ok && MenuButtons(data) && Controls(data) && PrizeAtlases(data) && HelpPicture(data) &&
         Credits(data);
    return ok;
}

DATAGEN_REGISTER("interface", GenerateInterface);

} // namespace datagen
