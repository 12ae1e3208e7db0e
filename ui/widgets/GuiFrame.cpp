/*
 * Takes the place of the renderer while the GUI draws, and stores each call to be replayed or
 * compared later. A call holds its plain values itself but refers by index to shared arrays of
 * texture rectangles, areas and text bytes. The two rectangle arrays grow in step, so one index
 * serves both. Record fills them from empty, after which DrawOn, SameAs and Bounds only read them.
 */
#include "ui/widgets/GuiFrame.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Compared exactly: the slightest difference makes the frames differ, which costs a redraw but
// never leaves an old picture standing.
bool SameTex(const TexRect& a, const TexRect& b) {
    return a.u == b.u && a.v == b.v && a.w == b.w && a.h == b.h;
}

bool SameArea(const rect& a, const rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

void cGuiFrame::Record(const std::function<void()>& draw) {
    m_Calls.clear();
    m_Tex.clear();
    m_Areas.clear();
    m_Text.clear();
    // Must be fetched before this frame is installed; otherwise GuiRenderer() would give the frame
    // itself, and BuildGlyphLists would call itself without end.
    m_Lists = &GuiRenderer();
    cGuiRenderer* before = InstalledGuiRenderer();
    SetGuiRenderer(this);
    draw();
    SetGuiRenderer(before);
    m_Lists = nullptr;
}

// Changes nothing in the frame, so the same recording can be drawn any number of times.
void cGuiFrame::DrawOn(cGuiRenderer& target) const {
    for (const Call& c : m_Calls) {
        switch (c.op) {
        case Op::Bind:
            target.BindTexture(c.name);
            break;
        case Op::Quads:
            // AddQuads stores no call without quads, so first is a valid index here.
            target.Quads(&m_Tex[c.first], &m_Areas[c.first], c.count);
            break;
        case Op::OpaqueQuads:
            target.OpaqueQuads(&m_Tex[c.first], &m_Areas[c.first], c.count);
            break;
        case Op::ColouredQuad:
            target.ColouredQuad(m_Areas[c.first], c.rgba);
            break;
        case Op::PushColour:
            target.PushColour(c.rgba);
            break;
        case Op::PopColour:
            target.PopColour();
            break;
        case Op::Glyphs:
            // The font was recorded as a pointer, so it must still exist when the frame is drawn.
            target.Glyphs(*c.font, c.name, m_Text.substr(c.first, c.count), c.x, c.y, c.sx, c.sy);
            break;
        case Op::Begin:
            target.BeginGui();
            break;
        case Op::End:
            target.EndGui();
            break;
        }
    }
}

// Comparing first is sound because both frames fill their arrays from empty in call order: equal
// calls up to here mean equal indices.
bool cGuiFrame::Same(const Call& a, const Call& b) {
    return a.op == b.op && a.name == b.name && a.first == b.first && a.count == b.count &&
           std::equal(a.rgba, a.rgba + 4, b.rgba) && a.font == b.font && a.x == b.x && a.y == b.y &&
           a.sx == b.sx && a.sy == b.sy;
}

// The calls alone are not enough: a quad that only moved leaves its call unchanged and shows up in
// m_Areas. The lengths are compared too, so a frame that merely begins like the other is not
// equal.
bool cGuiFrame::SameAs(const cGuiFrame& other) const {
    return m_Text == other.m_Text &&
           std::equal(m_Calls.begin(), m_Calls.end(), other.m_Calls.begin(), other.m_Calls.end(),
                      Same) &&
           std::equal(m_Tex.begin(), m_Tex.end(), other.m_Tex.begin(), other.m_Tex.end(),
                      SameTex) &&
           std::equal(m_Areas.begin(), m_Areas.end(), other.m_Areas.begin(), other.m_Areas.end(),
                      SameArea);
}

// out is reset first, so it is 0 x 0 when text makes the answer false.
bool cGuiFrame::Bounds(rect& out) const {
    out = rect();
    if (std::any_of(m_Calls.begin(), m_Calls.end(),
                    [](const Call& c) { return c.op == Op::Glyphs; }))
        return false;
    for (const rect& r : m_Areas) {
        // A quad may be given mirrored, from its right or top edge.
        const int x0 = std::min(r.x, r.x + r.w), y0 = std::min(r.y, r.y + r.h);
        // A quad at x 50 with w -20 counts as x 30, w 20.
        out = Union(out, {x0, y0, std::abs(r.w), std::abs(r.h)});
    }
    return true;
}

void cGuiFrame::AddQuads(Op op, const TexRect* tex, const rect* area, int count) {
    if (count <= 0)
        return;
    Call c;
    c.op = op;
    // Taken before the arrays grow: after three quads, a call with two more gets first 3 and count
    // 2. The rectangles are copied, so the caller's arrays may go once this returns.
    c.first = static_cast<int>(m_Tex.size());
    c.count = count;
    m_Tex.insert(m_Tex.end(), tex, tex + count);
    m_Areas.insert(m_Areas.end(), area, area + count);
    m_Calls.push_back(c);
}

// area is null for a colour change, which draws nothing and so adds no rectangle.
void cGuiFrame::AddColour(Op op, const float* rgba, const rect* area) {
    Call c;
    c.op = op;
    std::copy(rgba, rgba + 4, c.rgba);
    if (area) {
        c.first = static_cast<int>(m_Areas.size());
        m_Areas.push_back(*area);
        // Quads find their texture rectangle at the index of their area.
        m_Tex.push_back(TexRect());
    }
    m_Calls.push_back(c);
}

// Only the name is kept; work a renderer does on binding, such as the OpenGL one's deferred
// upload, waits for DrawOn.
void cGuiFrame::BindTexture(unsigned name) {
    Call c;
    c.op = Op::Bind;
    c.name = name;
    m_Calls.push_back(c);
}

void cGuiFrame::Quads(const TexRect* tex, const rect* area, int count) {
    AddQuads(Op::Quads, tex, area, count);
}

void cGuiFrame::OpaqueQuads(const TexRect* tex, const rect* area, int count) {
    AddQuads(Op::OpaqueQuads, tex, area, count);
}

void cGuiFrame::ColouredQuad(const rect& area, const float* rgba) {
    AddColour(Op::ColouredQuad, rgba, &area);
}

void cGuiFrame::PushColour(const float* rgba) {
    AddColour(Op::PushColour, rgba, nullptr);
}

void cGuiFrame::PopColour() {
    Call c;
    c.op = Op::PopColour;
    m_Calls.push_back(c);
}

unsigned cGuiFrame::BuildGlyphLists(float glyphWidth, float glyphHeight, int spacing) {
    // Outside Record m_Lists is null, and the OpenGL renderer makes the lists.
    cGuiRenderer& lists = m_Lists ? *m_Lists : OpenGLGuiRenderer();
    return lists.BuildGlyphLists(glyphWidth, glyphHeight, spacing);
}

void cGuiFrame::Glyphs(const cTextRender& font, unsigned listBase, const std::string& text, int x,
                       int y, float sx, float sy) {
    Call c;
    c.op = Op::Glyphs;
    c.name = listBase;
    // The texts stand end to end in m_Text, without separators, so first and count alone mark this
    // one. An empty text is still recorded, with count 0.
    c.first = static_cast<int>(m_Text.size());
    c.count = static_cast<int>(text.size());
    c.font = &font;
    c.x = x;
    c.y = y;
    c.sx = sx;
    c.sy = sy;
    m_Text += text;
    m_Calls.push_back(c);
}

// Recorded like any drawing call, so the replay switches the target's state at the same points.
void cGuiFrame::BeginGui() {
    Call c;
    c.op = Op::Begin;
    m_Calls.push_back(c);
}

void cGuiFrame::EndGui() {
    Call c;
    c.op = Op::End;
    m_Calls.push_back(c);
}
