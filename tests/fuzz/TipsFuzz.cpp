// Seeds: data/tips.dat
#include "FuzzSupport.h"

#include "app/IniFile.h"
#include "game/control/Game.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/screens/InfDialog.h"

// The tips file as the game meets it: read at start, then every tip the
// game asks for and every key the file holds shown in the message box over
// the menus, laid out and drawn.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseGameGui();
    WriteFuzzFile("tips.dat", data, size);
    cTipManager& tips = g_Game.tips;
    tips.pendingKey.clear();
    tips.shownKeys.clear();
    tips.file.GetSections().clear();
    tips.Load();
    tips.SwitchOn(true);
    std::vector<std::string> keys = {"tip0", "tip1", "tip3", "locked"};
    if (tips.file.GetMode() != INI_MODE_NONE && tips.file.HasSection("tips"))
        for (const auto& entry : tips.file["tips"])
            keys.push_back(entry.first);
    for (const std::string& key : keys) {
        g_Game.state = GS_MENU;
        tips.RequestTip(key.c_str());
        tips.Update();
        if (g_Game.infoBoxShown) {
            g_Game.gui.infoDlg->Render();
            g_Game.gui.infoDlg->visible = g_Game.gui.infoDlg->open = false;
            g_Game.infoBoxShown = false;
        }
    }
    return 0;
}
