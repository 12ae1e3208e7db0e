#pragma once

#include "ui/widgets/Window.h"

#include <string>
#include <vector>

class cScrollBar;

// A list of text lines with a selection, optionally linked both ways with a
// scroll bar (the list moves the bar's count and position, the bar moves the
// list's top line).
class cListBox : public cWindow {
public:
    cListBox(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
             cGUIManager* manager, cWindow* parent, unsigned texture, int fontIndex);

    void OnKeyDown(int key) override;
    void Render() override;

    // Appends to the last item unless the previous text ended a line.
    void AppendText(const std::string& text);
    void AppendInt(int value);
    void Clear();
    int VisibleLines();
    // Selects the line at that distance from the bottom edge, if it has one.
    void SelectAt(int offset);
    void SetSelection(int index);
    void SelectPrev();
    void SelectNext();
    void SetTop(int t);
    void ScrollDownOne();

    // The character height at the requested size; lines are 3 pixels apart.
    int LineHeight();

    bool newLinePending = true;
    int selected = 0;
    cScrollBar* scrollBar = nullptr;
    std::vector<std::string> items;
    TexRect backgroundRect;
    TexRect selectionRect;
    int top = 0;

private:
    void NotifySelect();
    void AddItem(const std::string& item);
};
