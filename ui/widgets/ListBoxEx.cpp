/*
 * Draws a column of equally sized rows, each with an optional background, an optional icon and one
 * line of text. Resize has to run for a new screen size before drawing, because it turns the
 * virtual row size into the pixels that Render and DrawItem use. It also shortens over-long texts
 * in place.
 */
#include "ui/widgets/ListBoxEx.h"

#include "app/Log.h"
#include "ui/widgets/Font.h"

cListBoxEx::cListBoxEx(int listId, const std::string& listText, unsigned listFlags, int x, int y,
                       int w, int h, cGUIManager* owner, cWindow* parentWindow,
                       unsigned listTexture, int font, int width, int height)
    : cWindow(listId, listText, listFlags, x, y, w, h, owner, parentWindow, listTexture, font),
      itemWidthVirtual(width), itemHeightVirtual(height), itemWidth(width), itemHeight(height) {}

void cListBoxEx::Resize(int& screenWidth, int& screenHeight) {
    cWindow::Resize(screenWidth, screenHeight);
    // Scaled from the virtual size each time, so repeated resizes do not pile up rounding: a
    // virtual width of 32 on a 1280-pixel screen gives 40.
    itemWidth = static_cast<int>(static_cast<float>(itemWidthVirtual) *
                                 static_cast<float>(screenWidth) / 1024.0f);
    itemHeight = static_cast<int>(static_cast<float>(itemHeightVirtual) *
                                  static_cast<float>(screenHeight) / 768.0f);
    // Each item's text is one line drawn every frame: what lies past the
    // screen's edge is not kept.
    cTextRender* font = PrepareFont();
    if (!font)
        return;
    const std::size_t visible = VisibleLineLength(*font, screenWidth);
    for (ListItemEx& item : items) {
        if (item.text.size() <= visible)
            continue;
        g_Log.Print("GUI: a text of %zu characters is wider than the screen: cut to %zu\n",
                    item.text.size(), visible);
        // This changes the stored text, so a later resize to a wider screen does not bring the
        // tail back.
        item.text.resize(visible);
    }
}

void cListBoxEx::Render() {
    if (!visible)
        return;
    const rect r = DrawRect();
    int y = r.y;
    // y grows upward, so the walk starts with the last item at the bottom edge and ends with the
    // first on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        DrawItem(*it, r.x, y);
        y += itemHeight;
    }
}

void cListBoxEx::DrawItem(const ListItemEx& item, int x, int y) {
    const rect cell = {x, y, itemWidth, itemHeight};
    cGuiRenderer& renderer = GuiRenderer();
    if (item.backgroundTexture != 0) {
        renderer.BindTexture(item.backgroundTexture);
        DrawTexturedQuad(item.backgroundRect, cell);
    }
    if (showIcons && item.iconRect.w != 0.0f) {
        renderer.BindTexture(item.iconTexture);
        DrawTexturedQuad(item.iconRect, cell);
    }
    cTextRender* font = PrepareFont();
    if (!font)
        return;
    rect extent;
    font->GetTextExtent(item.text, extent);
    // The text moves one cell right even when this row has no icon, which keeps the texts aligned.
    int textX = showIcons ? x + itemWidth : x;
    int textY = y + (itemHeight - extent.h) / 2;
    font->Print(item.text, textX, textY, (flags & WF_OWN_CHAR_SIZE) != 0);
}
