#pragma once

#include "ui/widgets/Window.h"

class cListBox;

// A scroll bar (also a slider): two end buttons, a track and a thumb four
// end buttons long.  WF_VERTICAL makes it vertical, position 0 at the top.
class cScrollBar : public cWindow {
public:
    cScrollBar(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
               cGUIManager* manager, cWindow* parent, unsigned texture, int fontIndex);

    void Resize(int& screenWidth, int& screenHeight) override;
    void Render() override;

    void SetImages(const TexRect& back, const TexRect& forward, const TexRect& track,
                   const TexRect& thumbImage);
    // Thumb centre in bar pixels for the position.
    int ThumbPos() const;
    // 0 nothing, 1 back end, 2 forward end, 3 thumb.
    int ZoneAt(int x, int y) const;
    bool StepBack();
    bool StepForward();
    void GrabThumb();
    void SetPosition(int p);
    void DragThumb(int x, int y);
    // Grabs the thumb and drags it to a point of the bar.
    void JumpTo(int x, int y);
    void ReleaseThumb();

    // End-button size: the bar's thickness.
    int EndSize() const;
    bool Vertical() const { return (flags & WF_VERTICAL) != 0; }

    bool dragging = false;
    cListBox* listBox = nullptr;
    int thumb = -1; // -1 = compute before drawing
    TexRect backImage;
    TexRect forwardImage;
    TexRect trackImage;
    TexRect thumbImage;
    int count = 0;
    int position = 0;
    int step = 1;

private:
    void NotifyChange(int p);
};
