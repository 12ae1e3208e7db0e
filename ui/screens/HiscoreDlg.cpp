#include "ui/screens/HiscoreDlg.h"

#include "game/control/Game.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/ListBox.h"

namespace {

int Scaled(int size, double factor) {
    return static_cast<int>(size * factor);
}

// A list whose characters are a little narrower than the default 20 x 26,
// so that a name line ("10. " + eight characters + six blanks + "Normal")
// ends before the score list begins.
class cHiscoreList : public cListBox {
public:
    using cListBox::cListBox;
    void Resize(int& screenWidth, int& screenHeight) override {
        cListBox::Resize(screenWidth, screenHeight);
        charWidth = 17.0f * static_cast<float>(screenWidth) / 1024.0f;
    }
};

} // namespace

cHiscoreDlg::cHiscoreDlg(int dialogId, const std::string& dialogText, unsigned dialogFlags, int x,
                         int y, int w, int h, unsigned dialogTexture, int font,
                         cWindow* parentWindow, cGUIManager* owner)
    : cDialog(dialogId, dialogText, dialogFlags, x, y, w, h, dialogTexture, font, parentWindow,
              owner) {
    auto* gui = dynamic_cast<cGameGUIManager*>(owner);
    titlePicture =
        new cLabel(1005, "", 0, Scaled(w, 0.30392158), Scaled(h, 0.9166667), Scaled(w, 0.39215687),
                   Scaled(h, 0.06666667), owner, this, gui ? gui->buttonImages[2] : 0, fontIndex);
    titlePicture->backgroundRect = {0.109375f, 0.75f, 0.78125f, 0.0625f};
    nameList = new cHiscoreList(1001, "", 0, Scaled(w, 0.0627451), Scaled(h, 0.125),
                                Scaled(w, 0.44705883), Scaled(h, 0.75), owner, this, texture, 1);
    nameList->selectionRect = {0.9296875f, 0.6015625f, 0.046875f, 0.10546875f};
    // Wider than the room left of the dialog's edge: drawn and hit-tested so.
    scoreList = new cHiscoreList(1002, "", 0, Scaled(w, 0.7137255), Scaled(h, 0.125),
                                 Scaled(w, 0.44705883), Scaled(h, 0.75), owner, this, texture, 1);
}

void cHiscoreDlg::OnShow() {
    g_Game.FillHiscoreLists(*nameList, *scoreList);
    nameList->SetSelection(g_Game.newestHiscore);
}

void cHiscoreDlg::OnKeyDown(int key) {
    nameList->OnKeyDown(key);
    scoreList->OnKeyDown(key);
}
