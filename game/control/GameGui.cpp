// The game's side of the GUI: the dialogs it opens and closes, and the input
// it hands to the GUI manager.
#include "game/control/Game.h"

#include "game/control/GuiCalls.h"
#include "ui/screens/HiscoreDlg.h"
#include "ui/screens/InfDialog.h"
#include "ui/screens/MainDlg.h"
#include "ui/screens/Panel.h"
#include "ui/screens/SettingsDlg.h"
#include "ui/screens/UserDlg.h"
#include "ui/widgets/Font.h"
#include "ui/widgets/Window.h"

namespace {

// Both flags are cleared before OnHide runs, so the handler already sees the dialog as closed. A
// null dialog is ignored, which lets the callers pass their gui pointers unchecked.
void Hide(cDialog* dialog) {
    if (!dialog)
        return;
    dialog->visible = dialog->open = false;
    dialog->OnHide();
}

void Open(cDialog* dialog) {
    if (dialog)
        dialog->Open();
}

} // namespace

// The mode is set before Open, because the same dialog serves as start menu and in-game menu.
void cGame::ShowMainMenu() {
    if (!gui.mainDlg)
        return;
    gui.mainDlg->mode = MM_START;
    gui.mainDlg->Open();
}

void cGame::OpenInGameMenu() {
    if (!gui.mainDlg)
        return;
    gui.mainDlg->mode = MM_IN_GAME;
    gui.mainDlg->Open();
}

void cGame::HideMainMenu() {
    Hide(gui.mainDlg);
}

void cGame::OpenHud() {
    Open(gui.panel);
}

void cGame::HideHud() {
    Hide(gui.panel);
}

// Goes through OnOK instead of Hide, so the box closes the way it does when the player confirms
// it.
void cGame::CloseInfoBox() {
    if (gui.infoDlg)
        gui.infoDlg->OnOK();
}

void cGame::ShowUserDialog() {
    Open(gui.userDlg);
}

void cGame::ShowSettings() {
    Open(gui.settingsDlg);
}

// Applies the page only while it is open; a closed page is left alone.
void cGame::TakeOpenSettingsPage() {
    if (gui.settingsDlg && gui.settingsDlg->open)
        gui.settingsDlg->Apply();
}

void cGame::ShowHiscores() {
    Open(gui.hiscoreDlg);
}

void GuiKeyDown(unsigned key) {
    g_Game.gui.OnKeyDown(static_cast<int>(key));
}

void GuiChar(unsigned character) {
    g_Game.gui.OnChar(static_cast<int>(character));
}

// Main and active dialog both get the move. The comparison keeps a dialog that is both from
// getting it twice.
void GuiMouseMove(int x, int y) {
    cGameGUIManager& gui = g_Game.gui;
    if (gui.mainDialog)
        gui.mainDialog->OnMouseMove(x, y);
    if (gui.activeDialog && gui.activeDialog != gui.mainDialog)
        gui.activeDialog->OnMouseMove(x, y);
}

void GuiMouseDrag(int x, int y) {
    g_Game.gui.OnMouseDrag(x, y);
}

void GuiMouseDown(int x, int y) {
    g_Game.gui.OnMouseDown(x, y);
}

void GuiMouseUp(int x, int y) {
    g_Game.gui.OnMouseUp(x, y);
}

void GuiRightMouseDown(int x, int y) {
    g_Game.gui.OnRightMouseDown(x, y);
}

void GuiSetCursor(int x, int y) {
    g_Game.gui.cursorX = x;
    g_Game.gui.cursorY = y;
}

bool GuiInputOn() {
    return g_Game.gui.ready;
}

// Gives 0 when there is no font, so ShowPrizeText then places its text as if it had no width.
int GuiTextWidth(const std::string& text) {
    cTextRender* font = PickFont(&g_Game.gui, 0);
    if (!font)
        return 0;
    rect extent;
    font->GetTextExtent(text, extent);
    return extent.w;
}
