#pragma once

#include "ui/widgets/Dialog.h"

#include <string>

class cLabel;

// How closing the message box goes on: back to play, back to the new-game
// dialog it was opened over, or back to the menu under it.
enum InfoCloseMode : int {
    ICM_RESUME = 1,
    ICM_NEW_GAME = 2,
    ICM_MENU = 3,
};

// The message box: a text (a tip, the level grid's notice) in a framed box
// centred on the screen over the line "Press any key".  Any key or a left
// click closes it.
class cInfDialog : public cDialog {
public:
    cInfDialog(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
               unsigned texture, int fontIndex, cWindow* parent, cGUIManager* manager);

    void OnKeyDown(int key) override;
    void OnOK() override;

    // Takes the text and lays the box out around it, centred on the screen.
    void ShowMessage(const std::string& message);

    cLabel* messageLabel = nullptr;
    cLabel* promptLabel = nullptr;
    cLabel* framePicture = nullptr;
    int closeMode = ICM_RESUME;
};
