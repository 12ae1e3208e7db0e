#pragma once

#include "ui/widgets/Dialog.h"

class cButton;
class cCheckBox;
class cEdit;
class cLabel;
class cLevelListCtrl;

// The new-game dialog: the player's name, the difficulty and the level
// grids.  With a second level set it first offers the choice of set; the
// chosen set's grid then replaces the choice, with a back button.
class cUserDlg : public cDialog {
public:
    cUserDlg(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
             unsigned texture, int fontIndex, cWindow* parent, cGUIManager* manager);

    void OnMouseDown(int x, int y) override;
    int OnCommand(int& controlId) override;
    void OnShow() override;
    void Apply() override;
    // Reads both level lists and fills their thumbnail grids.
    virtual void LoadLevelLists();

    void ShowLevelSetChoice(bool show);

    cLabel* titleLabel = nullptr;
    cLabel* nameFrame = nullptr;
    cLabel* nameCaption = nullptr;
    cEdit* nameEdit = nullptr;
    cCheckBox* easyBox = nullptr;
    cCheckBox* normalBox = nullptr;
    cCheckBox* hardBox = nullptr;
    cLabel* difficultyCaption = nullptr;
    cLevelListCtrl* mainGrid = nullptr;
    cLevelListCtrl* secondGrid = nullptr;
    cLabel* mainSetFrame = nullptr;
    cButton* mainSetButton = nullptr;
    cLabel* secondSetFrame = nullptr;
    cButton* secondSetButton = nullptr;
    cLabel* backFrame = nullptr;
    cButton* backButton = nullptr;
    bool refreshOnShow = true;

private:
    void ShowGrid(cLevelListCtrl* grid, bool show);
};
