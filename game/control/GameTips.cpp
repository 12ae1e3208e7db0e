// The message box over the game: a tip during play pauses it until the box
// is closed; over the menus the box returns to the new-game dialog.
#include "game/control/Game.h"

#include "ui/screens/InfDialog.h"

void cGame::ShowTip(const std::string& text) {
    const GameState entered = state;
    infoBoxShown = true;
    if (state == GS_PLAYING) {
        for (int player = 1; player <= 2; ++player) {
            BatEndMove(player, 0.0f);
            BatEndRotation(player, 0.0f);
            BatFireRelease(player);
        }
        // The engine goes on drawing its animations behind the box.
        Pause(false);
        state = GS_MENU;
    }
    gui.cursorShown = false;
    if (!gui.infoDlg)
        return;
    gui.infoDlg->ShowMessage(text);
    gui.infoDlg->closeMode = entered;
    gui.infoDlg->Open();
}

void cGame::ShowMenuNotice(const std::string& text) {
    ShowTip(text);
    if (gui.infoDlg)
        gui.infoDlg->closeMode = ICM_MENU;
}
