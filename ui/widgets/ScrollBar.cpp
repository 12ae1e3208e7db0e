/*
 * Maps between a position from 0 to count - 1 and the thumb's centre in pixels along the bar.
 * ThumbPos goes one way and DragThumb the other; stepping, dragging and direct setting store the
 * position, refresh the cached thumb and report to the parent if it is a dialog. A drag runs from
 * GrabThumb through DragThumb calls to ReleaseThumb. Since y grows upward, the vertical cases run
 * backwards: position 0 has the largest offset.
 */
#include "ui/widgets/ScrollBar.h"

#include "ui/widgets/Dialog.h"
#include "ui/widgets/ListBox.h"

// The font argument is ignored; the bar keeps index 0 whatever is passed.
cScrollBar::cScrollBar(int barId, const std::string& barText, unsigned barFlags, int x, int y,
                       int w, int h, cGUIManager* owner, cWindow* parentWindow, unsigned barTexture,
                       int)
    : cWindow(barId, barText, barFlags, x, y, w, h, owner, parentWindow, barTexture, 0) {
    fontIndex = 0;
}

void cScrollBar::SetImages(const TexRect& back, const TexRect& forward, const TexRect& track,
                           const TexRect& thumbRect) {
    backImage = back;
    forwardImage = forward;
    trackImage = track;
    thumbImage = thumbRect;
}

int cScrollBar::EndSize() const {
    return Vertical() ? screenRect.w : screenRect.h;
}

// The centre travels the extent less both end buttons and one thumb length. A vertical bar 300
// high and 16 wide has a 64-pixel thumb and 204 pixels of travel: with count 11, position 0 gives
// 252, position 5 gives 150 and position 10 gives 48.
int cScrollBar::ThumbPos() const {
    const int b = EndSize();
    const int length = 4 * b;
    const int h = screenRect.h;
    const int w = screenRect.w;
    if (Vertical()) {
        if (count == 0)
            return h - length / 2 - b;
        // A single entry has no travel, and count - 1 would be a zero divisor below.
        if (count == 1)
            return h / 2;
        return h - b - length / 2 -
               static_cast<int>(static_cast<float>(position) *
                                static_cast<float>(h - 2 * b - length) /
                                static_cast<float>(count - 1));
    }
    if (count == 0)
        return b + length / 2;
    if (count == 1)
        return w / 2;
    return b + length / 2 +
           static_cast<int>(static_cast<float>(position) * static_cast<float>(w - 2 * b - length) /
                            static_cast<float>(count - 1));
}

int cScrollBar::ZoneAt(int x, int y) const {
    const int b = EndSize();
    const int centre = thumb == -1 ? ThumbPos() : thumb;
    if (Vertical()) {
        const int v = y;
        const int h = screenRect.h;
        // The ends are tested before the thumb, so they win where the two overlap. The bottom end
        // of a vertical bar is the forward one.
        if (v >= 0 && v <= b)
            return 2;
        if (v >= h - b && v <= h)
            return 1;
        if (v >= centre - 2 * b && v <= centre + 2 * b)
            return 3;
        return 0;
    }
    const int v = x;
    const int w = screenRect.w;
    if (v >= 0 && v <= b)
        return 1;
    if (v >= w - b && v <= w)
        return 2;
    if (v >= centre - 2 * b && v <= centre + 2 * b)
        return 3;
    return 0;
}

void cScrollBar::NotifyChange(int p) {
    // The cast gives null for a null parent or one that is not a dialog, and then nothing is
    // reported.
    if (cDialog* dialog = dynamic_cast<cDialog*>(parent)) {
        int control = id;
        int at = p;
        dialog->OnScrollChange(control, at);
    }
}

bool cScrollBar::StepBack() {
    // At the limit the dialog is not told, but the thumb still snaps back to its computed place.
    if (position <= 0) {
        thumb = ThumbPos();
        return false;
    }
    if (listBox && listBox->top > 0)
        --listBox->top;
    position -= step;
    if (position < 0)
        position = 0;
    thumb = ThumbPos();
    NotifyChange(position);
    return true;
}

bool cScrollBar::StepForward() {
    if (position >= count - 1) {
        thumb = ThumbPos();
        return false;
    }
    if (listBox)
        listBox->ScrollDownOne();
    position += step;
    if (position > count - 1)
        position = count - 1;
    thumb = ThumbPos();
    NotifyChange(position);
    return true;
}

void cScrollBar::GrabThumb() {
    // With fewer than two entries there is nowhere to drag to, yet the dialog still hears of the
    // grab.
    if (count > 1)
        dragging = true;
    if (cDialog* dialog = dynamic_cast<cDialog*>(parent)) {
        int control = id;
        dialog->OnScrollBegin(control);
    }
}

// Stores p unclamped and does not touch the linked list; DragThumb sets the list's top itself.
void cScrollBar::SetPosition(int p) {
    position = p;
    thumb = ThumbPos();
    NotifyChange(p);
}

void cScrollBar::DragThumb(int x, int y) {
    const int b = EndSize();
    const int length = 4 * b;
    const int half = length / 2;
    const int extent = Vertical() ? screenRect.h : screenRect.w;
    const int v = Vertical() ? y : x;
    int p = 0;
    if (v < half + b) {
        thumb = half + b;
        p = Vertical() ? count - 1 : 0;
    } else if (v > extent - half - b) {
        thumb = extent - half - b;
        p = Vertical() ? 0 : count - 1;
    } else {
        thumb = v;
        if (count > 1) {
            const float pitch =
                static_cast<float>(extent - 2 * b - length) / static_cast<float>(count - 1);
            const float along = Vertical() ? static_cast<float>(extent - half - b - v)
                                           : static_cast<float>(v - half - b);
            // Adding 0.5 rounds to the nearest position. In the 300-pixel example the pitch is
            // 20.4: v = 140 lies 112 along and gives 5, while v = 139 lies 113 along and gives 6.
            p = static_cast<int>(along / pitch + 0.5f);
        }
        // The order matters: with count 0 the first clamp yields -1 and the second restores 0.
        if (p > count - 1)
            p = count - 1;
        if (p < 0)
            p = 0;
    }
    // The thumb follows the mouse; SetPosition would snap it to the position.
    const int dragged = thumb;
    SetPosition(p);
    thumb = dragged;
    if (listBox)
        listBox->SetTop(p);
}

void cScrollBar::JumpTo(int x, int y) {
    GrabThumb();
    DragThumb(x, y);
}

void cScrollBar::ReleaseThumb() {
    dragging = false;
    // Drops the free mouse offset kept by DragThumb, so the thumb settles on the exact place of
    // the current position.
    thumb = ThumbPos();
    if (cDialog* dialog = dynamic_cast<cDialog*>(parent)) {
        int control = id;
        dialog->OnScrollEnd(control);
    }
}

void cScrollBar::Resize(int& screenWidth, int& screenHeight) {
    cWindow::Resize(screenWidth, screenHeight);
    // The cached thumb is in pixels, so it must be recomputed after the base class has set the new
    // screen rectangle.
    thumb = ThumbPos();
}

void cScrollBar::Render() {
    if (!visible)
        return;
    GuiRenderer().BindTexture(texture);
    if (thumb == -1)
        thumb = ThumbPos();
    const rect r = DrawRect();
    const int b = EndSize();
    if (Vertical()) {
        DrawTexturedQuad(trackImage, {r.x, r.y + b, b, r.h - 2 * b});
        if (backImage.w != 0.0f)
            DrawTexturedQuad(backImage, {r.x, r.y + r.h - b, b, b});
        if (forwardImage.w != 0.0f)
            DrawTexturedQuad(forwardImage, {r.x, r.y, b, b});
        // thumb is a centre relative to the bar, so half the thumb length, 2 * b, is taken off to
        // get the quad's corner.
        if (count != 0)
            DrawTexturedQuad(thumbImage, {r.x, r.y + thumb - 2 * b, b, 4 * b});
        return;
    }
    DrawTexturedQuad(trackImage, {r.x + b, r.y, r.w - 2 * b, b});
    if (backImage.w != 0.0f)
        DrawTexturedQuad(backImage, {r.x, r.y, b, b});
    if (forwardImage.w != 0.0f)
        DrawTexturedQuad(forwardImage, {r.x + r.w - b, r.y, b, b});
    if (count != 0)
        DrawTexturedQuad(thumbImage, {r.x + thumb - 2 * b, r.y, 4 * b, b});
}
