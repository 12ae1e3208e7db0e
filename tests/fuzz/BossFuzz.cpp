// Seeds: data/boss*.set
#include "FuzzSupport.h"

#include "game/control/Game.h"
#include "game/control/GameTick.h"
#include "platform/Directory.h"
#include "support/NoDrawEngine.h"

namespace {

// Two bosses of the file over a row of bricks.
const char kLevels[] = "[levels]\n1\n[delta_level]\n10\n[end]\n"
                       "L=0\nTh=0\nBack=back0\nBoss=1 1\n"
                       "br{\n2,1,30.00,50.00,0.00,-1,-1,1\n2,1,70.00,50.00,0.00,-1,-1,1\n}br\n";

} // namespace

// A boss file as the game meets it: read by the level loader for the two
// bosses of a level, which is then played for eight seconds of game time,
// the ball served again and again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadGameResources();
    const std::string start = MakeStartDirectory("boss", {"vantor.lvs", "boss1.set"});
    WriteFuzzFile("boss/data/vantor.lvs", kLevels);
    WriteFuzzFile("boss/data/boss1.set", data, size);
    g_Game.baseDir = start;
    g_Game.mainLevelSet = true;
    g_Game.playerCount = 1;
    g_Game.difficulty = 1;
    g_Game.theme = 0;
    g_Game.level = -1;
    for (cUser& user : g_Game.players) {
        user.score = 0;
        user.lives = 50;
        user.monsterKillsLeft = 15;
        user.prizes.clear();
    }
    StartFuzzClock();
    if (g_Game.LoadLevel(0, "", false)) {
        g_Game.state = GS_PLAYING;
        g_Game.phase = GP_PLAY;
        cNoDrawEngine engine;
        cGameSimulator simulator(g_Game.simulator);
        for (int frame = 0; frame < 400 && g_Game.phase == GP_PLAY; ++frame) {
            if (frame % 25 == 0) {
                g_Game.BatFirePress(1);
                g_Game.BatFireRelease(1);
            }
            AdvanceFuzzClock(0.02);
            RunTick(g_Game, engine, simulator);
        }
    }
    g_Game.ResetLevel();
    g_Game.state = GS_MENU;
    g_Game.phase = GP_PLAY;
    SetCurrentDirectoryPath(FuzzDirectory());
    return 0;
}
