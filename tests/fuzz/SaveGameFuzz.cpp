// Seeds: data/vantor.lvs data/vantor1.lvs tests/fuzz/seeds/autosave.dat
#include "FuzzSupport.h"

#include "game/control/Game.h"
#include "game/control/LevelList.h"
#include "platform/Directory.h"
#include "render/DataFile.h"

// A save as the game meets it: continued (the level block read and the
// level built and started), then saved again and the level left.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadGameResources();
    const std::string start = MakeStartDirectory("game", {});
    WriteFuzzFile("game/data/save/autosave.dat", data, size);
    g_Game.baseDir = start;
    g_Game.mainLevelSet = true;
    g_Game.playerCount = 1;
    g_Game.difficulty = 1;
    g_Game.state = GS_MENU;
    StartFuzzClock();
    for (cUser& user : g_Game.players) {
        user.name = "Player";
        user.score = 0;
        user.lives = 3;
        user.monsterKillsLeft = 15;
        user.prizes.clear();
    }
    // Each input starts in the theme it names: switching themes reloads the
    // theme's models and pictures, which the theme targets cover.
    g_Game.theme = 0;
    LevelBlock block;
    if (ParseLevelBlock(SplitTextLines(std::string(reinterpret_cast<const char*>(data), size)), -1,
                        block) &&
        block.hasTheme)
        g_Game.theme = block.theme;
    g_Game.Continue();
    if (g_Game.state == GS_PLAYING)
        g_Game.AutoSave();
    g_Game.ResetLevel();
    g_Game.state = GS_MENU;
    SetCurrentDirectoryPath(FuzzDirectory());
    return 0;
}
