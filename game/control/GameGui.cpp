// The game's side of the GUI step of start-up: the main menu it opens.
#include "game/control/Game.h"

#include "ui/screens/MainDlg.h"

void cGame::ShowMainMenu() {
    if (!gui.mainDlg)
        return;
    gui.mainDlg->mode = MM_START;
    gui.mainDlg->Open();
}
