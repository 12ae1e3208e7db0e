#include "ui/screens/InfDialog.h"

#include "game/control/Game.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/screens/UserDlg.h"
#include "ui/widgets/Label.h"

namespace {

int Scaled(int size, double factor) {
    return static_cast<int>(size * factor);
}

} // namespace

cInfDialog::cInfDialog(int dialogId, const std::string& dialogText, unsigned dialogFlags, int x,
                       int y, int w, int h, unsigned dialogTexture, int font, cWindow* parentWindow,
                       cGUIManager* owner)
    : cDialog(dialogId, dialogText, dialogFlags, x, y, w, h, dialogTexture, font, parentWindow,
              owner) {
    framePicture = new cLabel(0, "", WF_FRAMED, 0, 0, w, h, owner, this, texture, fontIndex);
    framePicture->backgroundRect = {0.0f, 0.0f, 1.0f, 1.0f};
    const int inset = Scaled(w, 0.019607844);
    messageLabel = new cLabel(0, "", WF_WORD_WRAP | WF_OWN_CHAR_SIZE | WF_CENTRE_TEXT, inset, 0,
                              w - 2 * inset, h, owner, this, 0, fontIndex);
    promptLabel =
        new cLabel(0, "Press any key", WF_OWN_CHAR_SIZE | WF_CENTRE_TEXT, inset,
                   Scaled(h, 0.041666668), w, Scaled(h, 0.0375), owner, this, 0, fontIndex);
    promptLabel->baseCharWidth = promptLabel->charWidth = 15.0f;
    promptLabel->baseCharHeight = promptLabel->charHeight = 18.0f;
}

// Text must be set and laid out before it is measured. With sh 768, a prompt 18 high and a text
// 100 high, a is 32 and e is 100 + 18 + 96 = 214; the prompt starts at 32 and the text at 82,
// leaving 32 free above it.
void cInfDialog::ShowMessage(const std::string& message) {
    int sw = manager ? manager->screenWidth : screenRect.w;
    int sh = manager ? manager->screenHeight : screenRect.h;
    // Every message starts from the box's own layout, not from the sizes the
    // previous message left: the prompt's height and the text's wrap width
    // are the same for each message.
    Resize(sw, sh);
    messageLabel->text = message;
    messageLabel->Layout();
    const int dw = screenRect.w;
    const int a = Scaled(sh, 0.041666668);
    const int b = promptLabel->GetTextHeight();
    const int c = messageLabel->GetTextHeight();
    const int e = c + b + 3 * a;
    screenRect = {(sw - dw) / 2, (sh - e) / 2, dw, e};
    messageLabel->screenRect = {Scaled(dw, 0.019607844), b + 2 * a, dw, c};
    promptLabel->screenRect = {0, a, dw, Scaled(e, 0.0375)};
    const int m = Scaled(dw, 0.019607844);
    const int n = Scaled(e, 0.047916666);
    // Negative offsets let the frame overhang the box by m at each side and about n at top and
    // bottom.
    framePicture->screenRect = {-m, -n + Scaled(sh, 0.0020833334), dw + 2 * m, e + 2 * n};
}

void cInfDialog::OnKeyDown(int) {
    g_Game.infoBoxShown = false;
    OnOK();
}

void cInfDialog::OnOK() {
    Apply();
    visible = open = false;
    OnHide();
    if (closeMode == ICM_RESUME) {
        g_Game.HideMenuAndResume(false);
    } else if (closeMode == ICM_NEW_GAME) {
        // Reopened as it was: the typed name, the difficulty and the grid
        // page stay.
        auto* gui = dynamic_cast<cGameGUIManager*>(manager);
        cUserDlg* userDlg = gui ? gui->userDlg : nullptr;
        if (!userDlg)
            return;
        userDlg->refreshOnShow = false;
        userDlg->Open();
        userDlg->refreshOnShow = true;
    } else if (closeMode == ICM_MENU && manager) {
        // The keys go back to the menu the box was shown over.
        manager->activeDialog = manager->mainDialog;
    }
}
