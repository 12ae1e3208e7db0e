/*
 * Runs the whole-screen main menu in two guises, before a game and during one, with the same six
 * buttons redrawn from other atlas rows and their ids given other meanings. A click reaches
 * OnCommand, which closes the page on view and hands the id to the handler of the current mode;
 * that handler latches the button, records the page and has it opened. The latched button and the
 * recorded page are shared state, which CloseSubDialog releases together.
 */
#include "ui/screens/MainDlg.h"

#include "game/control/Game.h"
#include "platform/Messages.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/screens/HelpDialog.h"
#include "ui/screens/HiscoreDlg.h"
#include "ui/screens/SettingsDlg.h"
#include "ui/screens/UserDlg.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"

namespace {

int Scaled(int size, double factor) {
    return static_cast<int>(size * factor);
}

cGameGUIManager* GameGui(cGUIManager* manager) {
    return dynamic_cast<cGameGUIManager*>(manager);
}

// Rows of the button atlas by mode (start menu, in-game menu), top button
// first.  Continue shows row 0.0 while there is no save to continue.
// What the message box says when save and leave could not write the save.
constexpr char kNotSavedNotice[] =
    "The game could not be saved. Check that the folder data/save can be written. "
    "Your game goes on from this menu.";

// Rows are a sixteenth of the atlas high, so 0.9375 is the row at 15/16. Settings, hiscores and
// help use the same rows in both modes, one place earlier in a game: 0.8125 is index 2 here and
// index 1 below.
constexpr float START_ROWS[6] = {0.9375f, 0.875f, 0.8125f, 0.75f, 0.6875f, 0.5625f};
constexpr float IN_GAME_ROWS[6] = {0.5f, 0.8125f, 0.75f, 0.6875f, 0.375f, 0.0625f};

} // namespace

cMainDlg::cMainDlg(int dialogId, unsigned dialogFlags, int x, int y, int w, int h,
                   cGUIManager* owner, cWindow* parentWindow, unsigned dialogTexture)
    : cDialog(dialogId, "", dialogFlags, x, y, w, h, dialogTexture, -1, parentWindow, owner) {
    const cGameGUIManager* gui = GameGui(owner);
    const int buttonX = Scaled(w, 0.134765625);
    const int buttonW = Scaled(w, 0.234375);
    const int buttonH = Scaled(h, 0.044921875);
    // For h = 768 the first button lies at y = 526 and the step is 64, so the sixth lies at 526 -
    // 5 * 64 = 206.
    const int firstY = Scaled(h, 0.68505859375);
    const int step = Scaled(h, 0.083984375);
    for (int k = 0; k < 6; ++k) {
        const int id = MAIN_MENU_BUTTON_IDS[k];
        cButton* button =
            new cButton(id, "", id == 1007 ? 0u : unsigned(WF_LATCH), buttonX, firstY - k * step,
                        buttonW, buttonH, owner, this, texture, -1);
        if (gui) {
            button->normalTexture = gui->buttonImages[0];
            button->hoverTexture = gui->buttonImages[1];
            button->pressedTexture = gui->buttonImages[2];
        }
        buttons[k] = button;
    }
    pictureLabel = new cLabel(0, "", 0, Scaled(w, 0.4443359375), Scaled(h, 0.1748046875),
                              Scaled(w, 0.5029296875), Scaled(h, 0.6669921875), owner, this,
                              gui ? gui->picImage : 0, 0);
    pictureLabel->backgroundRect = {0.0f, 0.0f, 1.0f, 1.0f};
}

cButton* cMainDlg::ButtonById(int id) const {
    for (int k = 0; k < 6; ++k) {
        if (MAIN_MENU_BUTTON_IDS[k] == id)
            return buttons[k];
    }
    return nullptr;
}

void cMainDlg::UpdateButtonImages() {
    if (mode != MM_START && mode != MM_IN_GAME)
        return;
    // In a game index 1 is settings, which must stay usable without a save, so the save is looked
    // up only for the start menu.
    const bool canContinue = mode == MM_IN_GAME || g_Game.HasAutoSave();
    for (int k = 0; k < 6; ++k) {
        float v = mode == MM_START ? START_ROWS[k] : IN_GAME_ROWS[k];
        if (mode == MM_START && k == 1 && !canContinue)
            v = 0.0f;
        const TexRect row = {0.0f, v, 1.0f, 0.0625f};
        buttons[k]->SetStateRects(row, row, row);
    }
    buttons[1]->Enable(canContinue);
}

void cMainDlg::OnShow() {
    UpdateButtonImages();
    pictureLabel->visible = true;
}

void cMainDlg::OnHide() {
    CloseSubDialog();
}

void cMainDlg::CloseSubDialog() {
    // The latch is released even when no page is recorded, as after Continue, which latches its
    // button with a null page.
    if (latchedButton) {
        latchedButton->pressed = false;
        latchedButton = nullptr;
    }
    if (!openSubDialog)
        return;
    cDialog* page = openSubDialog;
    page->open = false;
    if (manager) {
        if (manager->activeDialog == page)
            manager->activeDialog = nullptr;
        manager->StartDialogAnimation(page);
    }
    // Cleared again after the animation call, so the page is hidden and closed whatever that call
    // did to the flags.
    page->visible = page->open = false;
    page->OnHide();
    openSubDialog = nullptr;
}

int cMainDlg::OnCommand(int& controlId) {
    // A second click on the latched button is ignored; going on would close its page and open it
    // afresh.
    if (latchedButton && latchedButton->id == controlId)
        return 0;
    CloseSubDialog();
    if (mode == MM_START)
        RunStartMenuCommand(controlId);
    else
        RunInGameMenuCommand(controlId);
    return controlId;
}

void cMainDlg::OpenPage(int buttonId, cDialog* page) {
    latchedButton = ButtonById(buttonId);
    openSubDialog = page;
}

void cMainDlg::RunStartMenuCommand(int id) {
    cGameGUIManager* gui = GameGui(manager);
    switch (id) {
    case 1001:
        OpenPage(id, gui ? gui->userDlg : nullptr);
        g_Game.ShowUserDialog();
        break;
    case 1002:
        OpenPage(id, nullptr);
        g_Game.Continue();
        break;
    case 1004:
        OpenPage(id, gui ? gui->settingsDlg : nullptr);
        g_Game.ShowSettings();
        break;
    case 1005:
        OpenPage(id, gui ? gui->hiscoreDlg : nullptr);
        g_Game.ShowHiscores();
        break;
    case 1006:
        OpenPage(id, gui ? gui->helpDlg0 : nullptr);
        if (openSubDialog)
            openSubDialog->Open();
        break;
    case 1007:
        PostQuitMessage(0);
        break;
    default:
        break;
    }
    pictureLabel->visible = false;
}

void cMainDlg::RunInGameMenuCommand(int id) {
    cGameGUIManager* gui = GameGui(manager);
    switch (id) {
    case 1001:
        // Resume has a latching button but no page. latchedButton does not point to it here, so
        // CloseSubDialog would miss it and its pressed state is undone by hand.
        buttons[0]->pressed = false;
        visible = open = false;
        OnHide();
        g_Game.HideMenuAndResume(true);
        break;
    case 1002:
        OpenPage(id, gui ? gui->settingsDlg : nullptr);
        g_Game.ShowSettings();
        break;
    case 1004:
        OpenPage(id, gui ? gui->hiscoreDlg : nullptr);
        g_Game.ShowHiscores();
        break;
    case 1005:
        OpenPage(id, gui ? gui->helpDlg0 : nullptr);
        if (openSubDialog)
            openSubDialog->Open();
        break;
    case 1006:
        // OnCommand has already closed any page, so latching and closing at once only lets the
        // clicked button spring back.
        latchedButton = ButtonById(id);
        CloseSubDialog();
        if (!g_Game.AutoSave()) {
            // Leaving now would lose the game since the last save: the player
            // stays in this menu and hears why.
            pictureLabel->visible = true;
            g_Game.ShowMenuNotice(kNotSavedNotice);
            return;
        }
        // The mode changes first because EnterHiscores latches 1005, which is hiscores in the
        // start menu but help in a game.
        mode = MM_START;
        Open();
        EnterHiscores();
        return;
    case 1007:
        latchedButton = ButtonById(id);
        CloseSubDialog();
        // The level index counts from zero, so index 4 is stored as 5. Slot 0 belongs to the main
        // set, slot 1 to the other.
        g_Game.savedLevel[g_Game.mainLevelSet ? 0 : 1] = g_Game.level + 1;
        mode = MM_START;
        Open();
        EnterHiscores();
        return;
    default:
        return;
    }
    pictureLabel->visible = false;
}

void cMainDlg::EnterHiscores() {
    // -1 stands for no entry in the table. It is set before the players are entered, so that a
    // result from an earlier game cannot open the page.
    g_Game.newestHiscore = -1;
    const cUser& first = g_Game.players[0];
    g_Game.EnterHiscore(cHiscoreEntry(first.GetName(), g_Game.difficulty, first.score));
    if (g_Game.bats[1]) {
        const cUser& second = g_Game.players[1];
        g_Game.EnterHiscore(cHiscoreEntry(second.GetName(), g_Game.difficulty, second.score));
    }
    cGameGUIManager* gui = GameGui(manager);
    if (g_Game.newestHiscore == -1 || !gui || !gui->hiscoreDlg) {
        pictureLabel->visible = true;
        return;
    }
    latchedButton = ButtonById(1005);
    latchedButton->pressed = true;
    openSubDialog = gui->hiscoreDlg;
    openSubDialog->Open();
    pictureLabel->visible = false;
}
