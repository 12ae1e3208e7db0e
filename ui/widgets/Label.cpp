/*
 * Draws a label's text over an optional background, on one line or wrapped. Resize sets the pixel
 * size first and then calls Layout, which stores the broken lines that Render and GetTextHeight
 * use later. When there are no stored lines, both fall back to the text as one line.
 */
#include "ui/widgets/Label.h"

#include "ui/widgets/Font.h"

cLabel::cLabel(int labelId, const std::string& labelText, unsigned labelFlags, int x, int y, int w,
               int h, cGUIManager* owner, cWindow* parentWindow, unsigned labelTexture, int font)
    : cWindow(labelId, labelText, labelFlags, x, y, w, h, owner, parentWindow, labelTexture, font) {
}

void cLabel::Resize(int& screenWidth, int& screenHeight) {
    cWindow::Resize(screenWidth, screenHeight);
    Layout();
}

// Returns no lines when the text fits in n characters. Otherwise each pass looks at the next n
// characters, first for '|', then for a blank. With n = 5, "ab cdefg" gives "ab" and "cdefg", and
// the blank at the break is dropped.
std::vector<std::string> WrapText(const std::string& text, int n) {
    std::vector<std::string> out;
    if (n < 1)
        n = 1;
    const std::string::size_type len = static_cast<std::string::size_type>(n);
    if (text.size() <= len)
        return out;
    std::string rest = text;
    while (!rest.empty()) {
        if (rest.size() <= len) {
            out.push_back(rest);
            break;
        }
        const std::string chunk = rest.substr(0, len);
        const std::string::size_type bar = chunk.find('|');
        if (bar != std::string::npos) {
            out.push_back(chunk.substr(0, bar));
            rest = rest.substr(bar + 1);
        } else if (chunk.back() == ' ') {
            out.push_back(chunk);
            rest = rest.substr(len);
        } else if (chunk.find(' ') != std::string::npos) {
            const std::string::size_type blank = chunk.rfind(' ');
            out.push_back(chunk.substr(0, blank));
            rest = rest.substr(blank + 1);
        } else if (rest.find(' ') == std::string::npos) {
            out.push_back(rest);
            break;
        } else {
            // A word that fills the line with more words after it: break at
            // the line's end; a blank right there goes, as at other breaks.
            out.push_back(chunk);
            // rest is longer than len here, so rest[len] exists. With n = 3, "abcd ef" gives
            // "abc", "d" and "ef".
            rest = rest.substr(rest[len] == ' ' ? len + 1 : len);
        }
    }
    return out;
}

// Needs the final screenRect.w and character size, so it runs after cWindow::Resize. lines holds
// copies: after a change to text it must run again, or Render goes on drawing the old lines.
void cLabel::Layout() {
    lines.clear();
    if (!(flags & WF_WORD_WRAP))
        return;
    cTextRender* font = PrepareFont();
    if (!font)
        return;
    float width = static_cast<float>(screenRect.w);
    lines = WrapText(text, font->GetCharIndexAt(width));
}

int cLabel::GetTextHeight() {
    if (!(flags & WF_WORD_WRAP))
        return screenRect.h;
    // A text short enough to stand unwrapped is drawn as one line.
    const int count = !lines.empty() ? static_cast<int>(lines.size()) : text.empty() ? 0 : 1;
    if (count == 0)
        return 0;
    cTextRender* font = PrepareFont();
    if (!font)
        return 0;
    rect extent;
    font->GetTextExtent("Ok", extent);
    return count * extent.h;
}

void cLabel::Render() {
    if (!visible)
        return;
    const rect r = DrawRect();
    GuiRenderer().BindTexture(texture);
    if (backgroundRect.w != 0.0f) {
        if (flags & WF_FRAMED)
            DrawFramedQuad(backgroundRect, r, 13, 0.05078125f);
        else
            DrawTexturedQuad(backgroundRect, r);
    }
    cTextRender* font = PrepareFont();
    if (!font)
        return;
    const bool scale = (flags & WF_OWN_CHAR_SIZE) != 0;
    rect extent;
    if ((flags & WF_WORD_WRAP) && !lines.empty()) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            font = PrepareFont();
            font->GetTextExtent(lines[i], extent);
            const int line = static_cast<int>(i);
            int x = r.x;
            int y = 0;
            if (flags & WF_CENTRE_TEXT) {
                x = r.x + (r.w - extent.w) / 2;
                y = r.y + r.h - (line + 1) * extent.h;
            } else {
                y = r.y + r.h - line * (extent.h - 2);
            }
            font->Print(lines[i], x, y, scale);
        }
        return;
    }
    font->GetTextExtent(text, extent);
    int x = r.x;
    int y = r.y + (r.h - extent.h) / 2;
    // Centring wins when both flags are set. The inset replaces the vertical centring too: in a
    // label of 210 by 55 the text starts 27 pixels right and 5 up.
    if (flags & WF_CENTRE_TEXT) {
        x = r.x + (r.w - extent.w) / 2;
    } else if (flags & WF_INSET_TEXT) {
        x = r.x + static_cast<int>(0.13f * static_cast<float>(r.w));
        y = r.y + static_cast<int>(0.1f * static_cast<float>(r.h));
    }
    font->Print(text, x, y, scale);
}
