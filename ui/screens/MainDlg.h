#pragma once

#include "ui/widgets/Dialog.h"

class cButton;
class cLabel;

enum MainMenuMode : int {
    MM_START = 0,   // new game, continue, settings, hiscores, help, quit
    MM_IN_GAME = 1, // resume, settings, hiscores, help, save and leave, leave
};

// The whole-screen main menu: a column of six image buttons and a picture in
// whose place the pages it opens appear.  The button whose page is open stays
// pressed until the page is closed through the menu.
class cMainDlg : public cDialog {
public:
    cMainDlg(int id, unsigned flags, int x, int y, int w, int h, cGUIManager* manager,
             cWindow* parent, unsigned texture);

    // The id, or 0 when the click was ignored.
    int OnCommand(int& controlId) override;
    void OnShow() override;
    void OnHide() override;

    // The button rows of the mode; Continue only when there is a save.
    void UpdateButtonImages();
    void CloseSubDialog();

    int mode = MM_START;
    cButton* buttons[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    cButton* latchedButton = nullptr;
    cDialog* openSubDialog = nullptr;
    cLabel* pictureLabel = nullptr;

private:
    void RunStartMenuCommand(int id);
    void RunInGameMenuCommand(int id);
    // Enters the players into the hiscore table after leaving a game and
    // shows the table when one of them got in.
    void EnterHiscores();
    cButton* ButtonById(int id) const;
    void OpenPage(int buttonId, cDialog* page);
};

// The button ids, top to bottom (there is no 1003).
constexpr int MAIN_MENU_BUTTON_IDS[6] = {1001, 1002, 1004, 1005, 1006, 1007};
