#include "ui/widgets/Label.h"

#include "app/Log.h"
#include "ui/widgets/Font.h"
#include "ui/widgets/GUIManager.h"

#include <algorithm>
#include <string_view>

cLabel::cLabel(int labelId, const std::string& labelText, unsigned labelFlags, int x, int y, int w,
               int h, cGUIManager* owner, cWindow* parentWindow, unsigned labelTexture, int font)
    : cWindow(labelId, labelText, labelFlags, x, y, w, h, owner, parentWindow, labelTexture, font) {
}

void cLabel::Resize(int& screenWidth, int& screenHeight) {
    cWindow::Resize(screenWidth, screenHeight);
    Layout();
}

std::vector<std::string> WrapText(const std::string& text, int n, std::size_t maxLines, bool* cut) {
    std::vector<std::string> out;
    if (cut)
        *cut = false;
    if (n < 1)
        n = 1;
    const std::size_t len = static_cast<std::size_t>(n);
    const std::size_t size = text.size();
    if (size <= len)
        return out;
    // One pass over the text: each line looks only at its own chunk, and the
    // search for a blank further on never goes back.
    std::size_t pos = 0;
    std::size_t laterBlank = 0;
    while (pos < size) {
        if (out.size() >= maxLines) {
            if (cut)
                *cut = true;
            break;
        }
        if (size - pos <= len) {
            out.push_back(text.substr(pos));
            break;
        }
        const std::string_view chunk(text.data() + pos, len);
        const std::size_t bar = chunk.find('|');
        if (bar != std::string_view::npos) {
            out.emplace_back(chunk.substr(0, bar));
            pos += bar + 1;
            continue;
        }
        if (chunk.back() == ' ') {
            out.emplace_back(chunk);
            pos += len;
            continue;
        }
        const std::size_t blank = chunk.rfind(' ');
        if (blank != std::string_view::npos) {
            out.emplace_back(chunk.substr(0, blank));
            pos += blank + 1;
            continue;
        }
        if (laterBlank <= pos)
            laterBlank = text.find(' ', pos);
        if (laterBlank == std::string::npos) {
            out.push_back(text.substr(pos));
            break;
        }
        // A word that fills the line with more words after it: break at
        // the line's end; a blank right there goes, as at other breaks.
        out.emplace_back(chunk);
        pos += text[pos + len] == ' ' ? len + 1 : len;
    }
    return out;
}

void cLabel::Layout() {
    lines.clear();
    cTextRender* font = PrepareFont();
    if (!font)
        return;
    const int screen = manager && manager->screenWidth > 0 ? manager->screenWidth : 1024;
    const std::size_t visible = VisibleLineLength(*font, screen);
    if (!(flags & WF_WORD_WRAP)) {
        // One line is drawn every frame: what lies past the screen's edge is
        // not kept.
        if (text.size() > visible) {
            g_Log.Print("GUI: a text of %zu characters is wider than the screen: cut to %zu\n",
                        text.size(), visible);
            text.resize(visible);
        }
        return;
    }
    float width = static_cast<float>(screenRect.w);
    rect extent;
    font->GetTextExtent("Ok", extent);
    // The lines the box holds, at the pitch Render draws them with (the
    // first line of a text that is not centred stands on the box's top).
    const bool centred = (flags & WF_CENTRE_TEXT) != 0;
    const int pitch = centred ? extent.h : extent.h - 2;
    const std::size_t fitting =
        pitch > 0 ? static_cast<std::size_t>(std::max(1, screenRect.h / pitch + (centred ? 0 : 1)))
                  : 1;
    bool cut = false;
    lines = WrapText(text, font->GetCharIndexAt(width), fitting, &cut);
    if (cut)
        g_Log.Print("GUI: a text of %zu characters does not fit its box: cut to %zu lines\n",
                    text.size(), lines.size());
    // A last word longer than the box stays one line; past the screen's edge
    // nothing of it is seen.
    if (!lines.empty() && lines.back().size() > visible) {
        g_Log.Print("GUI: a word of %zu characters is wider than the screen: cut to %zu\n",
                    lines.back().size(), visible);
        lines.back().resize(visible);
    }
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
