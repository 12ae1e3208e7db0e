#pragma once

#include <string>
#include <vector>

#include "ui/widgets/Draw.h"

class cGUIManager;
class cTextRender;

// The flag bits of every widget; a bit means something only to the classes
// that read it.
enum WindowFlags : unsigned {
    WF_TITLE = 0x1,           // title bar above the dialog, dragged by it
    WF_TITLE_CENTRED = 0x2,   // title text centred, else 10 pixels from the left
    WF_SLIDE = 0x20,          // slides down from the top edge when opened
    WF_DISABLED = 0x40,       // skipped by hit tests and hover; still drawn
    WF_NO_PAGE_ZONES = 0x200, // scroll bar: end zones do nothing
    WF_AUTO_CLOSE = 0x400,    // hides itself 1.5 s after opening
    WF_LATCH = 0x800,         // button stays pressed after the release
    WF_CENTRE_TEXT = 0x1000,
    WF_VERTICAL = 0x2000, // scroll bar: vertical
    WF_NO_CARET = 0x2000, // edit: no caret
    WF_OWN_CHAR_SIZE = 0x4000,
    WF_FRAMED = 0x8000,
    WF_WORD_WRAP = 0x10000,
    WF_INSET_TEXT = 0x20000,
};

// The base of every widget.  Layout is given in a virtual 1024 x 768 space
// (origin bottom-left, y up; children relative to their parent's corner);
// Resize derives the screen rectangle in pixels from it.
class cWindow {
public:
    cWindow(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
            cGUIManager* manager, cWindow* parent, unsigned texture, int fontIndex);
    virtual ~cWindow();

    cWindow(const cWindow&) = delete;
    cWindow& operator=(const cWindow&) = delete;

    virtual void Enable(const bool& on);
    virtual void Resize(int& screenWidth, int& screenHeight);
    virtual void OnMouseDown(int x, int y);
    virtual void OnMouseUp(int x, int y);
    virtual void OnMouseOther(int x, int y);
    virtual void OnKeyDown(int key);
    virtual void OnMouseMove(int x, int y);
    virtual void OnMouseDrag(int x, int y);
    virtual void SetHover();
    // Returns the previous hover and clears it.
    virtual bool ClearHover();
    virtual void OnChar(int character);
    virtual void Render();

    // False when out is null.
    bool GetScreenRect(rect* out) const;
    // Stores the manager here and in every child.
    void SetManager(cGUIManager* owner);
    void AddChild(cWindow* child);
    // Moves the window on screen and keeps the virtual position in step, so
    // that the next Resize leaves it where it was put.
    void SetScreenPos(int& x, int& y);

    // Where a control draws: its screen rectangle offset by the parent's.
    rect DrawRect() const;
    // The window's font with its requested size set to the scaled character
    // size, or null without a font.
    cTextRender* PrepareFont() const;

    cGUIManager* manager = nullptr;
    int fontIndex = -1;
    float charWidth = 20.0f;
    float baseCharWidth = 20.0f;
    float charHeight = 26.0f;
    float baseCharHeight = 26.0f;
    unsigned texture = 0;
    int id = 0;
    std::string text;
    rect virtualRect;
    rect screenRect;
    unsigned flags = 0;
    bool visible = true;
    bool hover = false;
    std::vector<cWindow*> children;
    cWindow* parent = nullptr;
};

// The font index / 2 of the manager's font list with its style set to
// index % 2, or null for -1 (or an index the list does not have).
cTextRender* PickFont(cGUIManager* manager, int fontIndex);
