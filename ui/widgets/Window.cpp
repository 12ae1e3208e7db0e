/*
 * Holds a tree of windows, each with a rectangle in the virtual 1024 by 768 screen and one in
 * pixels. Resize derives the pixel rectangle from the virtual one and goes on to the children,
 * DrawRect adds the parent's position for drawing, and PrepareFont readies one of the manager's
 * fonts for text. The input and drawing handlers here are empty, so a subclass overrides only
 * those it needs.
 */
#include "ui/widgets/Window.h"

#include "ui/widgets/Font.h"
#include "ui/widgets/GUIManager.h"

#include <algorithm>

cWindow::cWindow(int windowId, const std::string& windowText, unsigned windowFlags, int x, int y,
                 int w, int h, cGUIManager* owner, cWindow* parentWindow, unsigned windowTexture,
                 int font)
    : manager(owner), fontIndex(font), texture(windowTexture), id(windowId), text(windowText),
      flags(windowFlags), parent(parentWindow) {
    virtualRect = {x, y, w, h};
    screenRect = virtualRect;
    // The parent takes ownership here: its destructor deletes the child, so a child must be made
    // with new and not be deleted elsewhere. Texture 0 and font -1 take the parent's values once;
    // later changes there do not follow.
    if (parent) {
        parent->AddChild(this);
        if (texture == 0)
            texture = parent->texture;
        if (fontIndex == -1)
            fontIndex = parent->fontIndex;
    }
}

cWindow::~cWindow() {
    for (cWindow* child : children)
        delete child;
    children.clear();
}

void cWindow::Enable(const bool& on) {
    if (on)
        flags &= ~WF_DISABLED;
    else
        flags |= WF_DISABLED;
}

void cWindow::Resize(int& screenWidth, int& screenHeight) {
    const float sx = static_cast<float>(screenWidth) / 1024.0f;
    const float sy = static_cast<float>(screenHeight) / 768.0f;
    // A virtual x of 512 becomes 640 on a screen 1280 wide. Starting from virtualRect each time
    // keeps repeated resizes from piling up rounding.
    screenRect.x = static_cast<int>(static_cast<float>(virtualRect.x) * sx);
    screenRect.y = static_cast<int>(static_cast<float>(virtualRect.y) * sy);
    screenRect.w = static_cast<int>(static_cast<float>(virtualRect.w) * sx);
    screenRect.h = static_cast<int>(static_cast<float>(virtualRect.h) * sy);
    if (flags & WF_OWN_CHAR_SIZE) {
        charWidth = baseCharWidth * sx;
        charHeight = baseCharHeight * sy;
    } else {
        charWidth = 20.0f * sx;
        charHeight = 26.0f * sy;
    }
    for (cWindow* child : children)
        child->Resize(screenWidth, screenHeight);
}

void cWindow::OnMouseDown(int, int) {}
void cWindow::OnMouseUp(int, int) {}
void cWindow::OnMouseOther(int, int) {}
void cWindow::OnKeyDown(int) {}
void cWindow::OnMouseMove(int, int) {}
void cWindow::OnMouseDrag(int, int) {}

void cWindow::SetHover() {
    hover = true;
}

bool cWindow::ClearHover() {
    const bool was = hover;
    hover = false;
    return was;
}

void cWindow::OnChar(int) {}
void cWindow::Render() {}

bool cWindow::GetScreenRect(rect* out) const {
    if (!out)
        return false;
    *out = screenRect;
    return true;
}

void cWindow::SetManager(cGUIManager* owner) {
    manager = owner;
    for (cWindow* child : children)
        child->SetManager(owner);
}

void cWindow::AddChild(cWindow* child) {
    // A child listed twice would be deleted twice by the destructor.
    if (std::find(children.begin(), children.end(), child) == children.end())
        children.push_back(child);
}

void cWindow::SetScreenPos(int& x, int& y) {
    screenRect.x = x;
    screenRect.y = y;
    // virtualRect moves along, or the next Resize would put the window back. The scale comes from
    // the sizes: 250 pixels for 200 virtual is 1.25, so x = 500 is stored as 400. A zero size
    // leaves the virtual position alone, as there is no scale to divide by.
    if (virtualRect.w != 0) {
        const float ratio = static_cast<float>(screenRect.w) / static_cast<float>(virtualRect.w);
        if (ratio != 0.0f)
            virtualRect.x = static_cast<int>(static_cast<float>(x) / ratio);
    }
    if (virtualRect.h != 0) {
        const float ratio = static_cast<float>(screenRect.h) / static_cast<float>(virtualRect.h);
        if (ratio != 0.0f)
            virtualRect.y = static_cast<int>(static_cast<float>(y) / ratio);
    }
}

// Adds the position of the direct parent only, one level up.
rect cWindow::DrawRect() const {
    rect r = screenRect;
    if (parent) {
        r.x += parent->screenRect.x;
        r.y += parent->screenRect.y;
    }
    return r;
}

// The font object is shared, so another window may have left its own character size in it; call
// this before measuring or printing.
cTextRender* cWindow::PrepareFont() const {
    cTextRender* font = PickFont(manager, fontIndex);
    if (font) {
        font->charWidth = charWidth;
        font->charHeight = charHeight;
    }
    return font;
}

cTextRender* PickFont(cGUIManager* manager, int fontIndex) {
    if (!manager || fontIndex < 0)
        return nullptr;
    // The index holds font and style together: 5 is font 2 with style 1. Negative values have
    // returned above, so -1 does not reach the shift.
    const std::size_t font = static_cast<std::size_t>(fontIndex >> 1);
    if (font >= manager->fonts.size() || !manager->fonts[font])
        return nullptr;
    cTextRender* picked = manager->fonts[font];
    picked->style = fontIndex % 2;
    return picked;
}
