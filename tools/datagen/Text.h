#pragma once

#include "datagen/Image.h"

#include <string>
#include <vector>

namespace datagen {

// A coverage mask of a line of text; the pen started at x = originX and the
// baseline lies on row baseline.
struct TextMask {
    int w = 0, h = 0;
    std::vector<float> a;
    int originX = 0, baseline = 0;
    int inkTop = 0, inkBottom = 0; // rows holding ink
    float advance = 0;
    float At(int x, int y) const {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : a[size_t(y) * w + x];
    }
};

struct TextStyle {
    Color top = Rgb(1, 1, 1), bottom = Rgb(1, 1, 1); // vertical fill gradient
    Color outline;
    float outlineWidth = 0;
    Color shadow;
    float shadowDx = 0, shadowDy = 0, shadowBlur = 0;
    Color glow;
    float glowRadius = 0;
};

// One face of the DejaVu family from Debian's fonts-dejavu-core, rendered
// through FreeType.
class FontFace {
public:
    explicit FontFace(const std::string& fileName);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool Ok() const { return face_ != nullptr; }
    TextMask Render(const std::string& utf8, float pixelSize, float tracking = 0);
    float Width(const std::string& utf8, float pixelSize, float tracking = 0);
    // The largest size up to pixelSize at which the text fits into width.
    float FitSize(const std::string& utf8, float pixelSize, float width, float tracking = 0);

private:
    void* library_ = nullptr;
    void* face_ = nullptr;
};

std::vector<uint32_t> DecodeUtf8(const std::string& s);

// Draws one line of text; (x, cy) is the anchor: align -1 left edge, 0 centre,
// 1 right edge; cy is the middle of the ink.
void DrawText(Image& img, FontFace& font, const std::string& text, float pixelSize, float x,
              float cy, const TextStyle& style, int align = 0, float tracking = 0);

FontFace& SansBold();
FontFace& Sans();
FontFace& SansCondensedBold();

} // namespace datagen
