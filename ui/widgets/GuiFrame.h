#pragma once

#include "ui/widgets/Draw.h"

#include <functional>
#include <string>
#include <vector>

// One frame of the GUI's drawing, kept as the list of its calls: it is drawn
// on a renderer afterwards, and compared with the frame on the screen, so that
// a menu that shows nothing new need not be drawn again.
class cGuiFrame : public cGuiRenderer {
public:
    // Forgets what was recorded, then records what draw() draws through
    // GuiRenderer().  Glyph lists are GL objects, not drawing: the renderer in
    // use before still makes them at once.
    void Record(const std::function<void()>& draw);
    // Makes the recorded calls on target, in their order.
    void DrawOn(cGuiRenderer& target) const;
    // The same calls with the same values: the same picture, as long as the
    // textures they bind hold the same pixels.
    bool SameAs(const cGuiFrame& other) const;
    // The smallest rectangle that holds every quad recorded (empty, 0 x 0,
    // for none); false when a call draws where no rectangle says (text).
    bool Bounds(rect& out) const;

    void BindTexture(unsigned name) override;
    void Quads(const TexRect* tex, const rect* area, int count) override;
    void OpaqueQuads(const TexRect* tex, const rect* area, int count) override;
    void ColouredQuad(const rect& area, const float* rgba) override;
    void PushColour(const float* rgba) override;
    void PopColour() override;
    unsigned BuildGlyphLists(float glyphWidth, float glyphHeight, int spacing) override;
    void Glyphs(const cTextRender& font, unsigned listBase, const std::string& text, int x, int y,
                float sx, float sy) override;
    void BeginGui() override;
    void EndGui() override;

private:
    enum class Op : unsigned char {
        Bind,
        Quads,
        OpaqueQuads,
        ColouredQuad,
        PushColour,
        PopColour,
        Glyphs,
        Begin,
        End
    };
    // What one call needs; the unused fields stay zero, so that two equal
    // calls compare equal field by field.
    struct Call {
        Op op = Op::Bind;
        unsigned name = 0; // texture, or first glyph list
        int first = 0;     // first quad, or first byte of the text
        int count = 0;     // quads, or bytes of the text
        float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const cTextRender* font = nullptr;
        int x = 0;
        int y = 0;
        float sx = 0.0f;
        float sy = 0.0f;
    };
    static bool Same(const Call& a, const Call& b);
    void AddQuads(Op op, const TexRect* tex, const rect* area, int count);
    void AddColour(Op op, const float* rgba, const rect* area);

    std::vector<Call> m_Calls;
    std::vector<TexRect> m_Tex;
    std::vector<rect> m_Areas;
    std::string m_Text;
    cGuiRenderer* m_Lists = nullptr; // makes glyph lists while recording
};
