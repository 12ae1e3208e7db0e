/*
 * Routes mouse and key events to the dialogs, moves and animates them, and draws them. A press
 * chooses the active dialog, which then receives keys, characters and releases, while the main
 * dialog sees presses and releases before it. A press on a title bar sets the dragged dialog,
 * OnMouseDrag moves it, and the release lets it go. One animation runs at a time, advanced from
 * the timer at the start of RenderDialogs. RenderDialogs opens the GUI's drawing state and
 * RenderTop closes it, so they belong together in that order. The registered dialogs and the fonts
 * are owned here and freed by DeleteAll.
 */
#include "ui/widgets/GUIManager.h"

#include "app/Log.h"
#include "app/Timer.h"
#include "game/control/Game.h"
#include "render/DataFile.h"
#include "ui/widgets/Dialog.h"
#include "ui/widgets/Font.h"

#include <algorithm>

namespace {

// The bar sits on top of the rectangle, as y grows upwards, and its edges count: with y 100, h 200
// and titleHeight 20 it spans y 300 to 320.
bool InTitleBar(const cDialog& d, int x, int y) {
    const rect& r = d.screenRect;
    return x >= r.x && x <= r.x + r.w && y >= r.y + r.h && y <= r.y + r.h + d.titleHeight;
}

} // namespace

cGUIManager::~cGUIManager() {
    DeleteAll();
}

void cGUIManager::OnMouseDown(int x, int y) {
    if (mainDialog)
        mainDialog->OnMouseDown(x, y);
    if (activeDialog && activeDialog->open) {
        if ((activeDialog->flags & WF_TITLE) && InTitleBar(*activeDialog, x, y)) {
            draggedDialog = activeDialog;
            // Keeps the grabbed point under the pointer: a press at x 130 on a dialog at 100
            // stores 30, and a drag to 150 then puts the dialog at 120.
            dragOffsetX = x - activeDialog->screenRect.x;
            dragOffsetY = y - activeDialog->screenRect.y;
            return;
        }
        if (PointInRect(x, y, activeDialog->screenRect))
            activeDialog->OnMouseDown(x, y);
        // An open active dialog is modal: a press outside it ends here and reaches no other dialog
        // in the list.
        return;
    }
    for (cDialog* dialog : dialogs) {
        if ((dialog->flags & WF_TITLE) && InTitleBar(*dialog, x, y))
            draggedDialog = dialog;
        if (PointInRect(x, y, dialog->screenRect)) {
            activeDialog = dialog;
            dialog->OnMouseDown(x, y);
            return;
        }
    }
}

void cGUIManager::OnMouseUp(int x, int y) {
    if (mainDialog)
        mainDialog->OnMouseUp(x, y);
    dragOffsetX = dragOffsetY = 0;
    draggedDialog = nullptr;
    if (activeDialog)
        activeDialog->OnMouseUp(x, y);
}

void cGUIManager::OnRightMouseDown(int, int) {}
void cGUIManager::OnMouseOther(int, int) {}

void cGUIManager::OnKeyDown(int key) {
    if (activeDialog)
        activeDialog->OnKeyDown(key);
}

void cGUIManager::OnChar(int character) {
    if (activeDialog)
        activeDialog->OnChar(character);
}

// Fonts are appended in list order, so a second call adds to the first one's. A list that opens
// but names no font still gives true.
bool cGUIManager::Init(const std::string& file, int&, int&) {
    std::vector<std::string> lines;
    if (!ReadTextLines(file, lines)) {
        g_Log.Print("GUI: cannot open the font list %s\n", file.c_str());
        return false;
    }
    for (const FontEntry& entry : ParseFontSection(lines))
        fonts.push_back(new cTextRender(entry.texture, 16.0f, 16.0f, entry.spacing));
    return true;
}

void cGUIManager::SetScreenSize(int& width, int& height) {
    screenWidth = width;
    screenHeight = height;
}

void cGUIManager::RenderOverlay() {}

void cGUIManager::AddDialog(cDialog* dialog) {
    if (!dialog)
        return;
    dialog->SetManager(this);
    activeDialog = dialog;
    // Adding a dialog again only makes it active; a second entry would make DeleteAll delete it
    // twice.
    if (std::find(dialogs.begin(), dialogs.end(), dialog) == dialogs.end())
        dialogs.push_back(dialog);
}

void cGUIManager::DeleteAll() {
    // The list is emptied first: a dialog's destructor must not find itself
    // (or a deleted sibling) in it.
    std::vector<cDialog*> doomed;
    doomed.swap(dialogs);
    for (cDialog* dialog : doomed)
        delete dialog;
    // These may still point at dialogs just deleted. With them and both lists cleared, a further
    // call, such as the destructor's, finds nothing to free.
    mainDialog = activeDialog = draggedDialog = animatedDialog = nullptr;
    animationStart = -1.0f;
    for (cTextRender* font : fonts)
        delete font;
    fonts.clear();
}

void cGUIManager::ResizeAll() {
    int width = g_Game.engine.viewportWidth;
    int height = g_Game.engine.viewportHeight;
    for (cDialog* dialog : dialogs)
        dialog->Resize(width, height);
}

void cGUIManager::OnMouseDrag(int x, int y) {
    if (draggedDialog) {
        int nx = x - dragOffsetX;
        int ny = y - dragOffsetY;
        draggedDialog->SetScreenPos(nx, ny);
    } else if (activeDialog) {
        activeDialog->OnMouseDrag(x, y);
    }
}

bool cGUIManager::StartDialogAnimation(cDialog* d) {
    if (!d || !(d->flags & (WF_SLIDE | WF_AUTO_CLOSE)))
        return false;
    // There is one animation slot. A self-closing dialog still waiting in it is closed now,
    // because its timer is about to be replaced.
    if (animatedDialog && (animatedDialog->flags & WF_AUTO_CLOSE)) {
        animatedDialog->visible = animatedDialog->open = false;
        animatedDialog->OnHide();
        animatedDialog = nullptr;
        animationStart = -1.0f;
    }
    animationStart = g_Timer.GetTime();
    animatedDialog = d;
    if (d->flags & WF_SLIDE) {
        slideStartY = d->screenRect.y;
        // Dialogs slide in from above. On a screen 768 high, a dialog 200 high opens to y 568, its
        // top at the screen's edge, and closes to y 768, just out of sight.
        slideTargetY = d->open ? screenHeight - d->screenRect.h : screenHeight;
    }
    return true;
}

void cGUIManager::UpdateDialogAnimation() {
    cDialog* d = animatedDialog;
    if (!d || !(d->flags & (WF_SLIDE | WF_AUTO_CLOSE)))
        return;
    const float t = g_Timer.GetTime() - animationStart;
    if (d->flags & WF_SLIDE) {
        // The position follows from the elapsed time, not from the number of frames. Opening from
        // 768 to 568, t = 0.5 gives 250 and so y 518, which is held at 568 and ends the slide.
        const int moved = static_cast<int>(t * 500.0f);
        if (d->open) {
            d->screenRect.y = slideStartY - moved;
            if (d->screenRect.y < slideTargetY) {
                d->screenRect.y = slideTargetY;
                animationStart = -1.0f;
                animatedDialog = nullptr;
            }
        } else {
            d->screenRect.y = slideStartY + moved;
            if (d->screenRect.y > slideTargetY) {
                d->screenRect.y = slideTargetY;
                animationStart = -1.0f;
                // Hidden only now, since a dialog made invisible earlier would vanish instead of
                // sliding out.
                d->visible = false;
                animatedDialog = nullptr;
            }
        }
        return;
    }
    if (t > 1.5f) {
        animationStart = -1.0f;
        // The slot is emptied before SetVisible, so an animation started from within that call
        // would not be wiped out.
        animatedDialog = nullptr;
        d->SetVisible(false);
    }
}

// Answers true only when sure. An animated dialog is ruled out because the next animation step may
// move or hide it after this test.
bool cGUIManager::HidesScreen() const {
    const cDialog* d = mainDialog;
    if (!d || !d->visible || !d->opaquePicture || d->backgroundRect.w == 0.0f ||
        d == animatedDialog || screenWidth <= 0 || screenHeight <= 0)
        return false;
    const rect& r = d->screenRect;
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= screenWidth && r.y + r.h >= screenHeight;
}

void cGUIManager::Render() {
    RenderDialogs();
    RenderTop();
}

void cGUIManager::RenderDialogs() {
    // Runs before the drawing, so each dialog appears at this frame's position.
    UpdateDialogAnimation();
    GuiRenderer().BeginGui();
    for (cDialog* dialog : dialogs)
        dialog->Render();
}

void cGUIManager::RenderTop() {
    cGuiRenderer& renderer = GuiRenderer();
    if (cursorShown && !g_Game.infoBoxShown) {
        renderer.BindTexture(cursorTexture);
        // A rectangle's y is its bottom edge, so the picture hangs below the pointer: cursorY 100
        // covers y 68 to 100.
        DrawTexturedQuad({0.83984375f, 0.6953125f, 0.0625f, 0.125f},
                         {cursorX, cursorY - 32, 32, 32});
    }
    RenderOverlay();
    renderer.EndGui();
}
