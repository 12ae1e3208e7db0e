#pragma once

#include "ui/widgets/GUIManager.h"

class cPanel;
class cUserDlg;

// The game's GUI manager: creates every dialog of the game.
class cGameGUIManager : public cGUIManager {
public:
    bool Init(const std::string& file, int& width, int& height) override;
    void ShowFloatingText(int x, int y, const std::string& text);
    void ClearFloatingText();

    cUserDlg* userDlg = nullptr; // the new-game dialog, once created
    cPanel* panel = nullptr;     // the HUD, once created
};
