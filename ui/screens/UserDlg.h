#pragma once

// The new-game dialog with the two level grids.
class cUserDlg {
public:
    // Reads both level lists and fills their thumbnail grids.
    void LoadLevelLists();
};
