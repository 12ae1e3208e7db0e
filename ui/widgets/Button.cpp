/*
 * Draws push buttons and check boxes. Both Render methods skip hidden controls, draw the image for
 * the current state first and then print the text over it. The state flags are only read here, so
 * whoever handles input must set them before drawing.
 */
#include "ui/widgets/Button.h"

#include "ui/widgets/Font.h"

cButton::cButton(int buttonId, const std::string& buttonText, unsigned buttonFlags, int x, int y,
                 int w, int h, cGUIManager* owner, cWindow* parentWindow, unsigned buttonTexture,
                 int font)
    : cWindow(buttonId, buttonText, buttonFlags, x, y, w, h, owner, parentWindow, buttonTexture,
              font) {}

void cButton::SetStateRects(const TexRect& normal, const TexRect& hovered, const TexRect& down) {
    normalRect = normal;
    hoverRect = hovered;
    pressedRect = down;
}

void cButton::Render() {
    if (!visible)
        return;
    const rect r = DrawRect();
    unsigned image = normalTexture;
    const TexRect* tex = &normalRect;
    // Pressed is tested before hover, so a button held down under the pointer shows its pressed
    // look.
    if (pressed) {
        image = pressedTexture;
        tex = &pressedRect;
    } else if (hover) {
        image = hoverTexture;
        tex = &hoverRect;
    }
    GuiRenderer().BindTexture(image);
    // A rectangle of zero width means the state has no image; the text is still printed.
    if (tex->w != 0.0f) {
        if (flags & WF_FRAMED)
            DrawFramedQuad(*tex, r, 13, 0.05078125f);
        else
            DrawTexturedQuad(*tex, r);
    }
    if (text.empty())
        return;
    if (cTextRender* font = PrepareFont()) {
        rect extent;
        font->GetTextExtent(text, extent);
        int x = r.x + (r.w - extent.w) / 2;
        int y = r.y + (r.h - extent.h) / 2;
        font->Print(text, x, y, true);
    }
}

void cCheckBox::Render() {
    if (!visible)
        return;
    const rect r = DrawRect();
    GuiRenderer().BindTexture(texture);
    const TexRect& image = pressed ? normalRect : hoverRect;
    // The image is a square as wide as the control is high, set at the left edge.
    if (image.w != 0.0f)
        DrawTexturedQuad(image, {r.x, r.y, r.h, r.h});
    if (cTextRender* font = PrepareFont()) {
        rect extent;
        font->GetTextExtent(text, extent);
        // Centred text uses the space right of the square; otherwise it ends at the right edge.
        // With r.x = 0, r.w = 120, r.h = 40 and text 60 wide, x is 40 + 20 / 2 = 50 or 120 - 60 =
        // 60.
        int x = (flags & WF_CENTRE_TEXT) ? r.x + r.h + (r.w - r.h - extent.w) / 2
                                         : r.x + r.w - extent.w;
        int y = r.y + (r.h - extent.h) / 2;
        font->Print(text, x, y, true);
    }
}
