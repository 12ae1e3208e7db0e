#pragma once

#include "ui/widgets/Dialog.h"

class cLabel;
class cListBox;

// The hiscore table page of the main menu: names and scores side by side,
// the entry added last selected.
class cHiscoreDlg : public cDialog {
public:
    cHiscoreDlg(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
                unsigned texture, int fontIndex, cWindow* parent, cGUIManager* manager);

    // The arrow keys scroll both lists together.
    void OnKeyDown(int key) override;
    // Refills both lists from the game's table.
    void OnShow() override;

    cListBox* nameList = nullptr;
    cListBox* scoreList = nullptr;
    cLabel* titlePicture = nullptr;
};
