// Seeds: data/vantor.lvs data/vantor1.lvs tests/fuzz/seeds/vantor-huge.lvs
#include "FuzzSupport.h"

#include "game/control/Game.h"
#include "game/control/LevelList.h"
#include "platform/Directory.h"
#include "render/DataFile.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/screens/LevelListCtrl.h"
#include "ui/screens/UserDlg.h"

// A level list with the two progress files: list, then "\n--\n", then the
// bytes of "mul.dat", then "\n--\n" and "mul1.dat".  Read as the game reads
// it at its first start, with the new-game dialog's grid of level groups:
// their thumbnails rendered from the list first (without a GL context the
// pictures stay blank), then its first pages drawn; and the blocks of the
// first levels.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseGameGui();
    std::vector<std::string> parts = SplitFuzzInput(data, size, 3);
    WriteFuzzFile("data/vantor.lvs", parts[0]);
    WriteFuzzFile("data/mul.dat", parts[1]);
    WriteFuzzFile("data/mul1.dat", parts[2]);
    g_Game.progressLoaded = false;
    g_Game.needShots = true;
    g_Game.baseDir = FuzzDirectory();
    SetCurrentDirectoryPath(FuzzDirectory() + "/data");
    g_Game.ReadLevelList("vantor.lvs");
    SetCurrentDirectoryPath(FuzzDirectory());

    cUserDlg* dialog = g_Game.gui.userDlg;
    cLevelListCtrl* grid = dialog->mainGrid;
    grid->groups.clear();
    grid->loaded = false;
    grid->page = 0;
    grid->LoadThumbnails("vantor.lvs", "data//levels");
    // The pass leaves its last level loaded, as the game does until the next
    // level or the end; here nothing else would free it.
    g_Game.ResetLevel();
    dialog->Open();
    for (int page = 0; page < 3; ++page) {
        dialog->Render();
        grid->NextPage();
    }
    dialog->visible = dialog->open = false;

    std::vector<std::string> lines = SplitTextLines(parts[0]);
    LevelBlock block;
    for (int level = -1; level < 3; ++level)
        ParseLevelBlock(lines, level, block);
    return 0;
}
