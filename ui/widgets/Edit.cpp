/*
 * Keeps a string that grows and shrinks only at its end, and draws it inside the control's
 * rectangle. The parent dialog's keyChild decides whether a caret is appended; the caret belongs
 * to the drawn copy and never enters text.
 */
#include "ui/widgets/Edit.h"

#include "app/Timer.h"
#include "ui/widgets/Dialog.h"
#include "ui/widgets/Font.h"

cEdit::cEdit(int editId, const std::string& editText, unsigned editFlags, int x, int y, int w,
             int h, cGUIManager* owner, cWindow* parentWindow, unsigned editTexture, int font)
    : cWindow(editId, editText, editFlags, x, y, w, h, owner, parentWindow, editTexture, font) {}

void cEdit::Enable(const bool& on) {
    cWindow::Enable(on);
    if (on) {
        caretTime = g_Timer.GetTime();
    } else {
        caretTime = -1.0f;
        caretShown = true;
    }
}

void cEdit::OnChar(int character) {
    // Backspace is handled before the limits, so a full edit can still be shortened.
    if (character == 8) {
        if (!text.empty())
            text.pop_back();
        return;
    }
    if (character == 9 || character == 13 || character == 27)
        return;
    if (maxLength != 0) {
        if (static_cast<int>(text.size()) >= maxLength)
            return;
        if (cTextRender* font = PrepareFont()) {
            rect extent;
            // The two extra characters reserve room for the new one and the caret. With 16 pixel
            // glyphs and no spacing, five characters measure 7 * 16 = 112, so a box 112 wide
            // refuses a sixth.
            font->GetTextExtent(text + "__", extent);
            if (extent.w >= screenRect.w)
                return;
        }
    }
    text += static_cast<char>(character);
}

void cEdit::Render() {
    if (!visible)
        return;
    const rect r = DrawRect();
    GuiRenderer().BindTexture(texture);
    if (backgroundRect.w != 0.0f)
        DrawTexturedQuad(backgroundRect, r);
    std::string shown = text;
    const cDialog* dialog = dynamic_cast<const cDialog*>(parent);
    if (dialog && dialog->keyChild == this && !(flags & WF_NO_CARET)) {
        const float now = g_Timer.GetTime();
        if (caretTime + 0.4f < now) {
            caretShown = !caretShown;
            caretTime = now;
        }
        // The blank is as wide as the underscore, so centred text does not shift while the caret
        // blinks.
        shown += caretShown ? "_" : " ";
    }
    cTextRender* font = PrepareFont();
    if (!font)
        return;
    rect extent;
    font->GetTextExtent(shown, extent);
    int x = (flags & WF_CENTRE_TEXT) ? r.x + (r.w - extent.w) / 2 : r.x + 5;
    int y = r.y + (r.h - extent.h) / 2;
    font->Print(shown, x, y, true);
}
