#pragma once

#include "ui/widgets/Dialog.h"

// The new-game dialog with the two level grids.
class cUserDlg : public cDialog {
public:
    using cDialog::cDialog;

    // Reads both level lists and fills their thumbnail grids.
    void LoadLevelLists();
};
