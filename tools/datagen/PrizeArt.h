#pragma once

#include "datagen/Image.h"

#include <string>
#include <vector>

namespace datagen {

// How one prize looks: its material name, a short label, a symbol and the
// badge colour; good prizes are cool colours, bad ones warm.
struct PrizeLook {
    int kind;
    const char* material;
    const char* label;
    const char* symbol; // UTF-8
    uint32_t color;
    bool good;
};

const std::vector<PrizeLook>& PrizeLooks();
const PrizeLook& PrizeLookOf(int kind); // unknown kinds give the "punknown" look

enum class BadgeStyle { Normal, Dim, Lit };
// A round prize badge centred at (cx, cy) with the given diameter.
void DrawPrizeBadge(Image& img, const PrizeLook& look, float cx, float cy, float size,
                    BadgeStyle style);

} // namespace datagen
