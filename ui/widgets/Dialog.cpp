/*
 * Routes input to a dialog's child controls, draws the dialog and runs its opening and closing. A
 * press stores the control it hits in pressedChild and keyChild; the release completes the click
 * on pressedChild and calls OnCommand, drags go to a pressed scroll bar, and keys go to keyChild.
 * Child rectangles are relative to the dialog's bottom-left corner, so mouse positions are
 * converted first. Derived dialogs add their behaviour by overriding the empty hooks at the end.
 */
#include "ui/widgets/Dialog.h"

#include "game/control/Game.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/Font.h"
#include "ui/widgets/GUIManager.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/ScrollBar.h"

namespace {

void PlayClick() {
    g_Game.sound.PlaySound("sound000", false);
}

} // namespace

cDialog::cDialog(int dialogId, const std::string& dialogText, unsigned dialogFlags, int x, int y,
                 int w, int h, unsigned dialogTexture, int font, cWindow* parentWindow,
                 cGUIManager* owner)
    : cWindow(dialogId, dialogText, dialogFlags, x, y, w, h, owner, parentWindow, dialogTexture,
              font) {
    visible = false;
    // The derived constructor has not run yet, so a virtual call made from AddDialog would reach
    // cDialog's version.
    if (owner)
        owner->AddDialog(this);
}

void cDialog::OnMouseDown(int x, int y) {
    if (children.empty())
        return;
    const int px = x - screenRect.x;
    const int py = y - screenRect.y;
    // Render draws the children front to back of the list, so the walk from the end meets the
    // topmost first. Children of none of the types below, such as plain labels, let the press
    // through to what lies under them.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        cWindow* child = *it;
        // A hidden control must not take presses meant for what is shown
        // under it.
        if ((child->flags & WF_DISABLED) || !child->visible)
            continue;
        if (!PointInRect(px, py, child->screenRect))
            continue;
        // Must come before the cButton test, since a check box is a button too. Otherwise the
        // press would set pressed to true and the release would flip it to false, and an unticked
        // box could never be ticked.
        if (dynamic_cast<cCheckBox*>(child)) {
            pressedChild = keyChild = child;
            return;
        }
        if (cButton* button = dynamic_cast<cButton*>(child)) {
            pressedChild = keyChild = child;
            button->pressed = true;
            return;
        }
        if (dynamic_cast<cEdit*>(child)) {
            pressedChild = keyChild = child;
            return;
        }
        if (cListBox* list = dynamic_cast<cListBox*>(child)) {
            pressedChild = keyChild = child;
            list->SelectAt(py - list->screenRect.y);
            return;
        }
        if (cScrollBar* bar = dynamic_cast<cScrollBar*>(child)) {
            pressedChild = keyChild = child;
            const int bx = px - bar->screenRect.x;
            const int by = py - bar->screenRect.y;
            // A slider has no end buttons: a press anywhere off its thumb
            // takes the thumb there, and holding the button drags it on.
            const bool slider = (bar->flags & WF_NO_PAGE_ZONES) != 0;
            // Zones 1 and 2 step the bar back and forward, 3 is the thumb; any other zone matters
            // only to a slider.
            switch (bar->ZoneAt(bx, by)) {
            case 1:
                if (slider)
                    bar->JumpTo(bx, by);
                else
                    bar->StepBack();
                break;
            case 2:
                if (slider)
                    bar->JumpTo(bx, by);
                else
                    bar->StepForward();
                break;
            case 3:
                bar->GrabThumb();
                break;
            default:
                if (slider)
                    bar->JumpTo(bx, by);
                break;
            }
            return;
        }
    }
}

// The position is not used: the release completes the click wherever the pointer is by then.
void cDialog::OnMouseUp(int, int) {
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        cWindow* child = *it;
        if (child != pressedChild)
            continue;
        if (cCheckBox* box = dynamic_cast<cCheckBox*>(child)) {
            // Flipped before OnCommand, so that handlers read the new state; cUserDlg relies on
            // this.
            box->pressed = !box->pressed;
            PlayClick();
            // OnCommand takes a reference and may change the value, so it gets a copy and the
            // control keeps its id.
            int command = box->id;
            OnCommand(command);
            pressedChild = nullptr;
        } else if (cButton* button = dynamic_cast<cButton*>(child)) {
            // A latching button stays down after the click.
            if (!(button->flags & WF_LATCH))
                button->pressed = false;
            button->hover = false;
            PlayClick();
            int command = button->id;
            OnCommand(command);
            pressedChild = nullptr;
        }
        break;
    }
    // The cast also covers a null pressedChild, as after a button click.
    if (cScrollBar* bar = dynamic_cast<cScrollBar*>(pressedChild))
        bar->ReleaseThumb();
}

void cDialog::OnKeyDown(int key) {
    if (keyChild)
        keyChild->OnKeyDown(key);
}

void cDialog::OnMouseMove(int x, int y) {
    const int px = x - screenRect.x;
    const int py = y - screenRect.y;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        cWindow* child = *it;
        // A disabled control is skipped altogether and keeps its hover state, while a hidden one
        // loses it. Unlike a press, hovering does not stop at the topmost child.
        if (child->flags & WF_DISABLED)
            continue;
        if (child->visible && PointInRect(px, py, child->screenRect))
            child->SetHover();
        else
            child->ClearHover();
    }
}

void cDialog::OnMouseDrag(int x, int y) {
    cScrollBar* bar = dynamic_cast<cScrollBar*>(pressedChild);
    // Both corners are taken off: x = 250 with the dialog at 100 and the bar at 40 gives 110.
    // There is no bounds test, so the drag goes on outside the bar.
    if (bar && bar->dragging)
        bar->DragThumb(x - screenRect.x - bar->screenRect.x, y - screenRect.y - bar->screenRect.y);
}

void cDialog::OnChar(int character) {
    if (keyChild)
        keyChild->OnChar(character);
}

void cDialog::Render() {
    if (!visible)
        return;
    cGuiRenderer& renderer = GuiRenderer();
    renderer.BindTexture(texture);
    if (backgroundRect.w != 0.0f) {
        if (opaquePicture)
            DrawOpaqueQuad(backgroundRect, screenRect);
        else
            DrawTexturedQuad(backgroundRect, screenRect);
    }
    // The title bar lies above screenRect, not inside it. Its quad uses the texture bound above
    // and so comes before the text, since Print binds the font's own texture.
    if (flags & WF_TITLE) {
        DrawTexturedQuad(titleRect,
                         {screenRect.x, screenRect.y + screenRect.h, screenRect.w, titleHeight});
        if (cTextRender* font = PrepareFont()) {
            rect extent;
            font->GetTextExtent(text, extent);
            int x = (flags & WF_TITLE_CENTRED) ? screenRect.x + (screenRect.w - extent.w) / 2
                                               : screenRect.x + 10;
            int y = screenRect.y + screenRect.h + (titleHeight - extent.h) / 2;
            font->Print(text, x, y, true);
        }
    }
    for (cWindow* child : children)
        child->Render();
}

void cDialog::OnScrollBegin(int&) {}
void cDialog::OnScrollEnd(int&) {}
void cDialog::OnScrollChange(int&, int&) {}
void cDialog::OnSelect(int&, int&) {}

int cDialog::OnCommand(int& controlId) {
    return controlId;
}

void cDialog::OnShow() {}

// Apply runs before OnHide, so an OnHide override sees the accepted values; OnCancel skips Apply.
void cDialog::OnOK() {
    Apply();
    visible = open = false;
    OnHide();
}

void cDialog::OnCancel() {
    visible = open = false;
    OnHide();
}

void cDialog::Apply() {}
void cDialog::OnHide() {}

// Hiding calls OnHide even when the dialog was already hidden.
void cDialog::SetVisible(const bool& v) {
    visible = v;
    if (!v) {
        open = false;
        OnHide();
    }
}

// The flags are set before OnShow, so an override finds the dialog already open. Without a manager
// it opens with no activation or animation.
void cDialog::Open() {
    open = visible = true;
    OnShow();
    if (manager) {
        manager->activeDialog = this;
        manager->StartDialogAnimation(this);
    }
}

void cDialog::SetTextureRects(const TexRect& title, const TexRect& background) {
    titleRect = title;
    backgroundRect = background;
}
