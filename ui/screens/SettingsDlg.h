#pragma once

#include "ui/widgets/Dialog.h"

class cCheckBox;
class cLabel;
class cScrollBar;

// The settings page of the main menu: sound and music volumes, mouse speed,
// bat turning and the display resolution.  The volumes follow the bars while
// they move (the sound bar plays the test sound while it is dragged), bat
// turning and the resolution change at the click; everything is written back
// into the game when the page is hidden.
class cSettingsDlg : public cDialog {
public:
    cSettingsDlg(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
                 unsigned texture, int fontIndex, cWindow* parent, cGUIManager* manager);

    void OnScrollBegin(int& controlId) override;
    void OnScrollEnd(int& controlId) override;
    void OnScrollChange(int& controlId, int& position) override;
    int OnCommand(int& controlId) override;
    void OnShow() override;
    void Apply() override;
    void OnHide() override;

    cLabel* titleLabel = nullptr;
    cLabel* frame = nullptr;
    cLabel* soundCaption = nullptr;
    cLabel* musicCaption = nullptr;
    cScrollBar* soundBar = nullptr;
    cScrollBar* musicBar = nullptr;
    cLabel* mouseCaption = nullptr;
    cScrollBar* mouseBar = nullptr;
    cCheckBox* batTurningBox = nullptr;
    cLabel* resolutionCaption = nullptr;
    cCheckBox* resolutionBoxes[3] = {nullptr, nullptr, nullptr}; // 640, 800, 1024

private:
    // A resolution box was clicked: switch to its mode or put the ticks back.
    void ChooseResolution(int index);
};
