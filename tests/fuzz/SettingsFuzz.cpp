// Seeds: tests/fuzz/seeds/glimbar*.ini
#include "FuzzSupport.h"

#include "game/control/Game.h"
#include "support/FakeDisplay.h"
#include "support/TestDisplayModes.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/screens/SettingsDlg.h"

#include <cstdlib>

namespace {

struct Kept {
    int difficulty, resolution, sensitivity;
    bool batTurning;
    std::string name;
    bool operator==(const Kept& other) const {
        return difficulty == other.difficulty && resolution == other.resolution &&
               sensitivity == other.sensitivity && batTurning == other.batTurning &&
               name == other.name;
    }
};

Kept Settings() {
    return {g_Game.difficulty, g_Game.resolution, g_Game.sensitivity[0], g_Game.batTurning,
            g_Game.players[0].name};
}

} // namespace

// The settings file and sys.dat as the game meets them: glimbar.ini, then
// "\n--\n", then the bytes of data/sys.dat.  The settings are read at start
// (on a display with the game's modes), written at the end and read again,
// which must give the same choices; then shown in the settings dialog,
// taken from it and written once more.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cFakeDisplay display({Mode(640, 480, 32, 60), Mode(800, 600, 32, 60),
                                 Mode(1024, 768, 32, 60), Mode(800, 600, 16, 60)});
    static const bool ready = [] {
        UseTestDisplayModes(&display);
        UseGameGui();
        return true;
    }();
    (void)ready;
    std::vector<std::string> parts = SplitFuzzInput(data, size, 2);
    WriteFuzzFile("glimbar.ini", parts[0]);
    WriteFuzzFile("data/sys.dat", parts[1]);
    g_Game.progressLoaded = false;
    g_Game.engine.screenWidth = g_Game.engine.screenHeight = 0;
    if (!g_Game.LoadFromIni())
        return 0;
    const Kept read = Settings();
    g_Game.SaveToIni();
    g_Game.engine.screenWidth = g_Game.engine.screenHeight = 0;
    if (!g_Game.LoadFromIni() || !(Settings() == read))
        std::abort();
    cSettingsDlg* dialog = g_Game.gui.settingsDlg;
    dialog->Open();
    dialog->Render();
    dialog->Apply();
    dialog->visible = dialog->open = false;
    g_Game.SaveToIni();
    return 0;
}
