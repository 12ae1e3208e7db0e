/*
 * Holds the widgets' shared drawing helpers and the choice of renderer. Each helper fetches the
 * renderer through GuiRenderer at the call, so one installed by SetGuiRenderer takes effect from
 * the next draw. The pointer is not owned: it must outlive its use.
 */
#include "ui/widgets/Draw.h"

#include <algorithm>

namespace {
cGuiRenderer* g_Renderer = nullptr;
}

rect Union(const rect& a, const rect& b) {
    if (a.w <= 0 || a.h <= 0)
        return b;
    if (b.w <= 0 || b.h <= 0)
        return a;
    const int left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), top = std::max(a.y + a.h, b.y + b.h);
    return {left, bottom, right - left, top - bottom};
}

cGuiRenderer& GuiRenderer() {
    return g_Renderer ? *g_Renderer : OpenGLGuiRenderer();
}

void SetGuiRenderer(cGuiRenderer* renderer) {
    g_Renderer = renderer;
}

cGuiRenderer* InstalledGuiRenderer() {
    return g_Renderer;
}

void DrawTexturedQuad(const TexRect& tex, const rect& area) {
    GuiRenderer().Quads(&tex, &area, 1);
}

void DrawOpaqueQuad(const TexRect& tex, const rect& area) {
    GuiRenderer().OpaqueQuads(&tex, &area, 1);
}

// With a height of 100 and e = 10 the bands are 10, 80 and 10 high. An area lower than 2 * e would
// give the middle band a negative height.
void DrawFramedQuad(const TexRect& tex, const rect& area, int e, float t) {
    const TexRect texs[3] = {{tex.u, tex.v + tex.h - t, tex.w, t},
                             {tex.u, tex.v + t, tex.w, tex.h - 2.0f * t},
                             {tex.u, tex.v, tex.w, t}};
    const rect areas[3] = {{area.x, area.y + area.h - e, area.w, e},
                           {area.x, area.y + e, area.w, area.h - 2 * e},
                           {area.x, area.y, area.w, e}};
    GuiRenderer().Quads(texs, areas, 3);
}

void DrawColouredQuad(const rect& area, float r, float g, float b, float a) {
    const float rgba[4] = {r, g, b, a};
    GuiRenderer().ColouredQuad(area, rgba);
}

// With x = 10 and w = 5, the columns 10 to 15 all count.
bool PointInRect(int x, int y, const rect& area) {
    return x >= area.x && y >= area.y && x <= area.x + area.w && y <= area.y + area.h;
}
