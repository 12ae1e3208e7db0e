// Seeds: data/help_text.dat
#include "FuzzSupport.h"

#include "platform/Directory.h"
#include "ui/screens/HelpDialog.h"
#include "ui/widgets/GUIManager.h"

namespace {

// A manager with the game's font and no pictures.
cGUIManager& Fonts() {
    static cGUIManager* manager = [] {
        WriteFuzzFile("gui/game.dat", "[fonts]\nfont0.png -2\n[end]\n");
        SetCurrentDirectoryPath(FuzzDirectory() + "/gui");
        auto* made = new cGUIManager;
        int width = 1024, height = 768;
        made->Init("game.dat", width, height);
        SetCurrentDirectoryPath(FuzzDirectory());
        return made;
    }();
    return *manager;
}

} // namespace

// The help texts as the game meets them: every page built (each reads its
// section of the file), laid out at the three screen sizes and drawn.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cGUIManager& gui = Fonts();
    WriteFuzzFile("help_text.dat", data, size);
    const int x = 451, y = 142, w = 521, h = 484;
    new cHelpDlg0(1, "", 0, x, y, w, h, &gui, 0, 0);
    new cHelpDlg1(2, "", 0, x, y, w, h, &gui, 0, 0);
    new cHelpDlg11(3, "", 0, x, y, w, h, &gui, 0, 0);
    new cHelpDlg12(4, "", 0, x, y, w, h, &gui, 0, 0);
    new cHelpDlg13(5, "", 0, x, y, w, h, &gui, 0, 0);
    new cHelpDlg14(6, "", 0, x, y, w, h, &gui, 0, 0);
    new cHelpDlg2(7, "", 0, x, y, w, h, &gui, 0, 0);
    new cCreditsDlg(8, "", 0, x, y, w, h, &gui, 0, 0);
    for (const auto& screen :
         {std::make_pair(640, 480), std::make_pair(800, 600), std::make_pair(1024, 768)}) {
        int sw = screen.first, sh = screen.second;
        gui.SetScreenSize(sw, sh);
        for (cDialog* page : gui.dialogs) {
            page->Resize(sw, sh);
            page->Open();
            page->Render();
        }
    }
    gui.DeleteAll();
    return 0;
}
