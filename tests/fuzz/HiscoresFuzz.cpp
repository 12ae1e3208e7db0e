// Seeds: tests/fuzz/seeds/hs.txt>inverted
#include "FuzzSupport.h"

#include "game/control/Game.h"
#include "ui/widgets/ListBox.h"

#include <cstdlib>

namespace {

bool SameTable(const std::vector<cHiscoreEntry>& a, const std::vector<cHiscoreEntry>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].difficulty != b[i].difficulty ||
            a[i].score != b[i].score)
            return false;
    return true;
}

} // namespace

// The hiscore file as the game meets it: loaded, shown in the dialog's two
// lists, a game's score entered, saved and read back, which must give the
// same table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("hs.dat", data, size);
    g_Game.baseDir.clear();
    g_Game.gameHiscores.clear();
    g_Game.LoadHiscores("hs.dat");
    cListBox names(0, "", 0, 0, 0, 300, 300, nullptr, nullptr, 0, -1);
    cListBox scores(0, "", 0, 0, 0, 300, 300, nullptr, nullptr, 0, -1);
    g_Game.FillHiscoreLists(names, scores);
    g_Game.EnterHiscore(cHiscoreEntry("Fuzz@#$er", 1, 25000));
    g_Game.EnterHiscore(cHiscoreEntry("Fuzz@#$er", 1, 26000));
    g_Game.FillHiscoreLists(names, scores);
    const std::vector<cHiscoreEntry> table = g_Game.hiscores;
    if (!g_Game.SaveHiscores("hs.dat"))
        std::abort();
    g_Game.LoadHiscores("hs.dat");
    if (!SameTable(table, g_Game.hiscores))
        std::abort();
    return 0;
}
