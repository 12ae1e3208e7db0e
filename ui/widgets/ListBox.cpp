/*
 * Keeps text as a list of items, draws them from top onwards and tracks the selected one. Added
 * text goes through AddItem, which joins it to the last item or starts a new one. A selection
 * change is reported to the parent dialog, and the list writes the count, position and thumb of a
 * linked scroll bar directly.
 */
#include "ui/widgets/ListBox.h"

#include "ui/widgets/Dialog.h"
#include "ui/widgets/Font.h"
#include "ui/widgets/ScrollBar.h"

#include <cstdio>

cListBox::cListBox(int listId, const std::string& listText, unsigned listFlags, int x, int y, int w,
                   int h, cGUIManager* owner, cWindow* parentWindow, unsigned listTexture, int font)
    : cWindow(listId, listText, listFlags, x, y, w, h, owner, parentWindow, listTexture, font) {}

// newLinePending still describes the previous text here, so the Append methods change it only
// after this call. An empty list starts a new item whatever the flag says.
void cListBox::AddItem(const std::string& item) {
    if (!items.empty() && !newLinePending) {
        items.back() += item;
        return;
    }
    items.push_back(item);
    if (scrollBar) {
        ++scrollBar->count;
        scrollBar->thumb = scrollBar->ThumbPos();
    }
}

// "HP: ", then AppendInt(5), then "!\n" make the one item "HP: 5!", and the next text starts a new
// item. Only a final '\n' is cut off.
void cListBox::AppendText(const std::string& line) {
    const bool endsLine = !line.empty() && line.back() == '\n';
    AddItem(endsLine ? line.substr(0, line.size() - 1) : line);
    newLinePending = endsLine;
}

void cListBox::AppendInt(int value) {
    char number[16];
    std::snprintf(number, sizeof number, "%i", value);
    AddItem(number);
    newLinePending = false;
}

void cListBox::Clear() {
    items.clear();
    if (scrollBar) {
        scrollBar->count = 0;
        scrollBar->thumb = scrollBar->ThumbPos();
    }
}

int cListBox::LineHeight() {
    if (cTextRender* font = PrepareFont())
        return static_cast<int>(font->CharHeight());
    return static_cast<int>(charHeight);
}

int cListBox::VisibleLines() {
    return screenRect.h / (LineHeight() + 3);
}

void cListBox::Render() {
    if (!visible)
        return;
    const rect r = DrawRect();
    cGuiRenderer& renderer = GuiRenderer();
    renderer.BindTexture(texture);
    if (backgroundRect.w != 0.0f)
        DrawTexturedQuad(backgroundRect, r);
    cTextRender* font = PrepareFont();
    if (!font)
        return;
    const int th = static_cast<int>(font->CharHeight());
    int x = r.x + 10;
    // Rows go down from the upper edge while y stays inside the box: 100 high with characters 17
    // high gives rows at 70, 50, 30 and 10 above r.y.
    int y = r.y + r.h - th - 13;
    for (int i = top; i >= 0 && i < static_cast<int>(items.size()) && y >= r.y; ++i) {
        font = PrepareFont();
        int textX = x;
        int textY = y;
        font->Print(items[static_cast<std::size_t>(i)], textX, textY, true);
        if (selectionRect.w != 0.0f && i == selected) {
            // The marker comes from the list's own texture, so that is bound again after the text
            // is printed.
            renderer.BindTexture(texture);
            DrawTexturedQuad(selectionRect, {r.x - th / 2, y, th, th});
        }
        y -= th + 3;
    }
}

void cListBox::SelectAt(int offset) {
    const int line = (screenRect.h - offset) / (LineHeight() + 3);
    if (line < static_cast<int>(items.size()) - top)
        SetSelection(top + line);
}

void cListBox::NotifySelect() {
    // Without a dialog as parent nothing is reported. The locals are copies, so OnSelect cannot
    // change id or selected through its arguments.
    if (cDialog* dialog = dynamic_cast<cDialog*>(parent)) {
        int control = id;
        int index = selected;
        dialog->OnSelect(control, index);
    }
}

void cListBox::SetSelection(int index) {
    selected = index;
    NotifySelect();
}

void cListBox::OnKeyDown(int key) {
    // Any flag at all, not just WF_DISABLED, turns the keys off.
    if (flags != 0)
        return;
    if (key == 0x26)
        SelectPrev();
    else if (key == 0x28)
        SelectNext();
}

void cListBox::SelectPrev() {
    if (selected > 0) {
        --selected;
        NotifySelect();
    }
    if (selected < top)
        SetTop(selected);
}

void cListBox::SelectNext() {
    // The cast keeps the limit at -1 for an empty list; an unsigned size() - 1 would wrap to a
    // huge number.
    if (selected < static_cast<int>(items.size()) - 1) {
        ++selected;
        NotifySelect();
    }
    const int visibleLines = VisibleLines();
    if (selected > top + visibleLines)
        SetTop(selected - visibleLines + 1);
}

void cListBox::SetTop(int t) {
    top = t;
    if (!scrollBar)
        return;
    scrollBar->position = t;
    scrollBar->thumb = scrollBar->ThumbPos();
    if (cDialog* dialog = dynamic_cast<cDialog*>(scrollBar->parent)) {
        int control = scrollBar->id;
        int position = t;
        dialog->OnScrollChange(control, position);
    }
}

// Moves top without telling the bar, because StepForward calls this and updates its own position
// itself.
void cListBox::ScrollDownOne() {
    if (top < static_cast<int>(items.size()))
        ++top;
}
