#pragma once

#include "app/TimedCall.h"
#include "ui/widgets/GUIManager.h"

#include <string>

class cConsole;
class cCreditsDlg;
class cHelpDialog;
class cHelpDlg0;
class cHelpDlg1;
class cHelpDlg11;
class cHelpDlg12;
class cHelpDlg13;
class cHelpDlg14;
class cHelpDlg2;
class cHiscoreDlg;
class cInfDialog;
class cMainDlg;
class cPanel;
class cSettingsDlg;
class cUserDlg;

// The dialog ids.
enum DialogId : int {
    DLG_CONSOLE = 1002,
    DLG_HUD = 2001,
    DLG_MAIN_MENU = 2003,
    DLG_SETTINGS = 2004,
    DLG_HISCORES = 2009,
    DLG_NEW_GAME = 2011,
    DLG_CREDITS = 2016,
    DLG_HELP0 = 2017,
    DLG_HELP1 = 2018,
    DLG_HELP2 = 2019,
    DLG_INFO = 2021,
    DLG_HELP11 = 2024,
    DLG_HELP12 = 2025,
    DLG_HELP13 = 2026,
    DLG_HELP14 = 2027,
};

// The game's GUI manager: loads the dialog images, creates every dialog of
// the game, closes the in-game menu on Esc or a right click, and shows the
// floating prize text over the play field.
class cGameGUIManager : public cGUIManager {
public:
    cGameGUIManager() = default;
    ~cGameGUIManager() override;

    bool Init(const std::string& file, int& width, int& height) override;
    void OnKeyDown(int key) override;
    void OnRightMouseDown(int x, int y) override;
    void RenderOverlay() override;

    void ShowFloatingText(int x, int y, const std::string& text);
    void ClearFloatingText();
    void MoveFloatingText(int dx, int dy);

    void CreateConsole(unsigned texture);
    // The GL name of the first frame of the image, loaded on first use.
    // `deferred`: a picture that the main menu does not show, uploaded only
    // when first drawn.
    bool FindImage(const std::string& name, unsigned& texture, bool deferred = false);
    // The files of the dialogs' pictures, loaded by Init.
    static std::vector<std::string> ImageNames();
    // Whether the loaded picture has no alpha channel.
    static bool IsOpaqueImage(const std::string& name);
    void LinkHelpPages(cHelpDialog* page, cHelpDialog* previous, cHelpDialog* next);

    unsigned mainImage = 0;
    unsigned buttonImages[3] = {0, 0, 0};
    unsigned controlsImage = 0;
    unsigned controls1Image = 0;
    unsigned hudImage = 0;                  // never loaded: the HUD names its images itself
    unsigned bonusImages[4] = {0, 0, 0, 0}; // bonus_0, _1, _2, bonus_classic
    unsigned creditsImage = 0;
    unsigned picImage = 0;
    unsigned helpImage = 0;
    unsigned infoImage = 0;

    cPanel* panel = nullptr;
    cConsole* console = nullptr;
    cMainDlg* mainDlg = nullptr;
    cSettingsDlg* settingsDlg = nullptr;
    cHiscoreDlg* hiscoreDlg = nullptr;
    cUserDlg* userDlg = nullptr;
    cInfDialog* infoDlg = nullptr;
    cCreditsDlg* creditsDlg = nullptr;
    cHelpDlg0* helpDlg0 = nullptr;
    cHelpDlg1* helpDlg1 = nullptr;
    cHelpDlg11* helpDlg11 = nullptr;
    cHelpDlg12* helpDlg12 = nullptr;
    cHelpDlg13* helpDlg13 = nullptr;
    cHelpDlg14* helpDlg14 = nullptr;
    cHelpDlg2* helpDlg2 = nullptr;

    int floatingX = 0;
    int floatingY = 0;
    std::string floatingText;
    TimedCallHandle driftCall;

private:
    // Esc and the right button close the in-game menu and resume play.
    void CloseInGameMenu();
};
