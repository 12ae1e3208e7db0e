// The settings file: what start-up reads from glimbar.ini, the display mode
// it falls back to, and what shut-down writes back (with the level progress
// and the thumbnail flag of sys.dat).
#include "game/control/Settings.h"
#include "app/IniFile.h"
#include "game/control/Game.h"
#include "render/Background.h"
#include "support/FakeDisplay.h"
#include "support/TempDirectory.h"
#include "support/TestDisplayModes.h"
#include "unit/sound/FakeAudioBackend.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

// Runs the loading, applying and saving of the settings against real files in a temporary
// directory, with the global g_Game as the object under test. Each test writes its input files,
// calls LoadFromIni, ApplySettings or SaveToIni, then checks g_Game, the fake display's list of
// mode changes or the text left on disk. ChooseStartupMode alone is tried through a callback,
// without a display or a file. Because g_Game outlives every test, SetUp puts back the sound
// state, the screen size and the progress flag; other fields keep what an earlier test left, so a
// test that depends on one sets it itself.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Enter();
        dir.Write("data/sys.dat", "");
        g_Game.sound.state = SOUND_NOT_INITIALISED;
        g_Game.sound.enabled = false;
        // Zero fits no display mode, so no test starts with the screen size an earlier one
        // switched to.
        g_Game.engine.screenWidth = g_Game.engine.screenHeight = 0;
        // With this flag off a save leaves the level progress files alone; the progress tests turn
        // it on themselves.
        g_Game.progressLoaded = false;
    }
    TempDirectory dir;
    FakeAudioBackend audio;
};

TEST_F(SettingsTest, ReadsWhatTheFileSaysAndTheBuiltInChoicesForTheRest) {
    // Each row gives a file and the values it must load as. A missing, empty or zero RESOLUTION
    // gives 2, and DIFFLEVEL 0 or 9 gives 1. SENSIVITY=33 counts in the first row, which has a
    // [CONTROLS2] header, but gives 60 in the row without one; a speed of 0 gives 60 even with the
    // header. ADVANCED turns the bat turning on for 1 but not for 2.
    const struct {
        const char* file;
        int resolution, soundVolume, musicVolume, difficulty, sensitivity;
        const char* name;
        bool batTurning;
    } cases[] = {
        {"[VIDEO]\nRESOLUTION=3\n[SOUND]\nSOUNDLEVEL=20\nMUSICLEVEL=90\n[DIFFICULTY]\nDIFFLEVEL=2\n"
         "[CONTROLS1]\nSENSIVITY=33\n[CONTROLS2]\n[OTHER]\nUSERNAME1=Ann\nADVANCED=1\n",
         3, 20, 90, 2, 33, "Ann", true},
        {"[VIDEO]\nRESOLUTION=0\n", 2, 50, 70, 1, 60, "Player1", false},
        {"[VIDEO]\nRESOLUTION=\n[DIFFICULTY]\nDIFFLEVEL=0\n", 2, 50, 70, 1, 60, "Player1", false},
        // Taken as read; applying the settings turns it into 800 x 600.
        {"[VIDEO]\nRESOLUTION=5\n[DIFFICULTY]\nDIFFLEVEL=9\n", 5, 50, 70, 1, 60, "Player1", false},
        {"[VIDEO]\nRESOLUTION=1\n[CONTROLS1]\nSENSIVITY=33\n", 1, 50, 70, 1, 60, "Player1", false},
        {"[VIDEO]\nRESOLUTION=1\n[CONTROLS1]\nSENSIVITY=0\n[CONTROLS2]\n", 1, 50, 70, 1, 60,
         "Player1", false},
        {"[VIDEO]\nRESOLUTION=2\n[OTHER]\nUSERNAME1=\nADVANCED=2\n", 2, 50, 70, 1, 60, "Player1",
         false},
        // The name field takes eight characters; a longer name is cut there.
        {"[VIDEO]\nRESOLUTION=2\n[OTHER]\nUSERNAME1=Maximilian the Great\n", 2, 50, 70, 1, 60,
         "Maximili", false},
        // Volumes outside 0..100 are ignored by the sound manager.
        {"[VIDEO]\nRESOLUTION=2\n[SOUND]\nSOUNDLEVEL=150\nMUSICLEVEL=0\n", 2, 50, 0, 1, 60,
         "Player1", false},
    };
    // The check after this loop compares the file with cases[8], the last row, so a row added at
    // the end needs that index moved along.
    for (const auto& c : cases) {
        dir.Write("glimbar.ini", c.file);
        // The seeds here and below are values the load has to replace. The volume is the
        // exception: SOUNDLEVEL=150 must leave this 50 standing.
        g_Game.sound.SetSoundVolume(50);
        g_Game.batTurning = true;
        g_Game.difficulty = 0;
        g_Game.gamma = 0;
        // A binding the settings do not know. The size check of 5 further down holds only if
        // loading drops the old bindings instead of adding to them.
        g_Game.keyBindings[7] = {2, IC_FIRE};
        ASSERT_TRUE(g_Game.LoadFromIni()) << c.file;
        EXPECT_EQ(g_Game.resolution, c.resolution) << c.file;
        EXPECT_EQ(g_Game.colorDepth, 32) << c.file;
        EXPECT_EQ(g_Game.sound.soundVolume, c.soundVolume) << c.file;
        EXPECT_EQ(g_Game.sound.musicVolume, c.musicVolume) << c.file;
        EXPECT_EQ(g_Game.difficulty, c.difficulty) << c.file;
        EXPECT_EQ(g_Game.sensitivity[0], c.sensitivity) << c.file;
        EXPECT_EQ(g_Game.players[0].name, c.name) << c.file;
        EXPECT_EQ(g_Game.batTurning, c.batTurning) << c.file;
        // Always, whatever the file says.
        EXPECT_EQ(g_Game.gamma, 72);
        EXPECT_TRUE(g_Game.fullscreen);
        EXPECT_TRUE(g_Game.vsync);
        EXPECT_EQ(g_BackgroundDetail, 2);
        EXPECT_FLOAT_EQ(g_Game.engine.cameraPos[2], -95.0f);
        ASSERT_EQ(g_Game.keyBindings.size(), 5u);
        // Paired by index with the commands below. SaveToIni writes the same numbers under
        // [CONTROLS1], for example LEFT=100000 and ACTION=100001.
        const unsigned codes[] = {100000, 100001, 100002, 100003, 100004};
        const InputCommand commands[] = {IC_MOVE_LEFT, IC_FIRE, IC_SELECT_PRIZE, IC_ROTATE_LEFT,
                                         IC_ROTATE_RIGHT};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(g_Game.keyBindings.at(codes[i]).player, 1);
            EXPECT_EQ(g_Game.keyBindings.at(codes[i]).command, commands[i]);
        }
    }
    // The file is only read.
    EXPECT_EQ(dir.Read("glimbar.ini"), cases[8].file);
}

TEST_F(SettingsTest, StartsTheSoundOnlyWhenTheManagerIsReady) {
    dir.Write("glimbar.ini", "[VIDEO]\nRESOLUTION=2\n");
    ASSERT_TRUE(g_Game.LoadFromIni());
    EXPECT_FALSE(g_Game.sound.enabled);
    g_Game.sound.state = SOUND_READY;
    // Emptied so that the last entry can only come from the second load.
    audio.log.clear();
    ASSERT_TRUE(g_Game.LoadFromIni());
    EXPECT_TRUE(g_Game.sound.enabled);
    EXPECT_EQ(audio.log.back(), "Start");
    // g_Game lives on after this test's audio backend is gone, so the manager must not stay marked
    // as ready.
    g_Game.sound.state = SOUND_NOT_INITIALISED;
    g_Game.sound.enabled = false;
}

TEST_F(SettingsTest, WithoutAVideoSectionTheFirstModeTheDisplayTakesIsChosen) {
    // 800 x 600 at 32 bits stands last here and is still chosen: the order of preference is the
    // game's, not the display's.
    cFakeDisplay display({Mode(640, 480, 16, 60), Mode(640, 480, 32, 60), Mode(800, 600, 16, 60),
                          Mode(800, 600, 32, 60)});
    UseTestDisplayModes(&display);
    // A missing file: the fallback, then the built-in choices.
    ASSERT_TRUE(g_Game.LoadFromIni());
    EXPECT_EQ(g_Game.resolution, 2);
    EXPECT_EQ(g_Game.colorDepth, 32);
    ASSERT_EQ(display.changed.size(), 1u);
    EXPECT_EQ(display.changed[0].width, 800);
    EXPECT_EQ(g_Game.engine.screenWidth, 800);
    EXPECT_EQ(g_Game.engine.screenHeight, 600);
    EXPECT_EQ(g_Game.engine.screenDepth, 32);
    EXPECT_EQ(g_Game.sound.soundVolume, 50);
    EXPECT_EQ(g_Game.sound.musicVolume, 70);

    // One refused mode after the other gives the next one.
    display.changed.clear();
    // The list of changes holds refused attempts too. Both 800 x 600 modes fail, the third
    // attempt, 640 x 480 at 32 bits, is taken, and so three entries are expected with the last one
    // 640 wide.
    display.refuseChange = {Mode(800, 600, 32, 60), Mode(800, 600, 16, 60)};
    // The first load left 800 x 600 here; the second one has to start without a mode again.
    g_Game.engine.screenWidth = g_Game.engine.screenHeight = 0;
    ASSERT_TRUE(g_Game.LoadFromIni());
    EXPECT_EQ(g_Game.resolution, 1);
    EXPECT_EQ(g_Game.colorDepth, 32);
    ASSERT_EQ(display.changed.size(), 3u);
    EXPECT_EQ(display.changed[2].width, 640);
}

TEST_F(SettingsTest, ApplyingSwitchesToTheModeOfTheSettingAndAnUnknownOneBecomes800) {
    cFakeDisplay display({Mode(640, 480, 32, 60), Mode(800, 600, 32, 60), Mode(1024, 768, 32, 60)});
    UseTestDisplayModes(&display);
    // Here 0 reaches ApplySettings directly and becomes 2, as 5 does. Loading already replaces a 0
    // from the file but passes a 5 through, so this step has to catch it.
    const struct {
        int resolution, width, expected;
    } cases[] = {{1, 640, 1}, {3, 1024, 3}, {2, 800, 2}, {5, 800, 2}, {0, 800, 2}};
    for (const auto& c : cases) {
        // The last three rows all end at 800 x 600. Clearing the size keeps a row from starting in
        // the very mode it asks for, as each must show exactly one change.
        g_Game.engine.screenWidth = g_Game.engine.screenHeight = 0;
        display.changed.clear();
        g_Game.fullscreen = true;
        g_Game.colorDepth = 32;
        g_Game.gamma = 72;
        g_Game.resolution = c.resolution;
        g_Game.ApplySettings();
        EXPECT_EQ(g_Game.resolution, c.expected) << c.resolution;
        ASSERT_EQ(display.changed.size(), 1u) << c.resolution;
        EXPECT_EQ(display.changed[0].width, c.width) << c.resolution;
        EXPECT_EQ(g_Game.engine.screenWidth, c.width) << c.resolution;
    }
    g_Game.fullscreen = false;
}

TEST_F(SettingsTest, FallbackTriesTheFourModesInOrder) {
    struct Asked {
        int width, height, depth;
    };
    const struct {
        int accepted; // index of the first mode taken, -1 none
        int resolution, depth;
    } cases[] = {{0, 2, 32}, {1, 2, 16}, {2, 1, 32}, {3, 1, 16}, {-1, 0, 0}};
    const Asked order[] = {{800, 600, 32}, {800, 600, 16}, {640, 480, 32}, {640, 480, 16}};
    for (const auto& c : cases) {
        std::vector<Asked> asked;
        // Accepts only the call whose index equals c.accepted. For 2, the first two calls are
        // refused and the third, 640 x 480 at 32 bits, is taken, giving resolution 1 and depth 32.
        // An index of -1 matches no call, so all four modes are asked for.
        auto change = [&](int w, int h, int d) {
            asked.push_back({w, h, d});
            return static_cast<int>(asked.size()) - 1 == c.accepted;
        };
        int resolution = 0, depth = 0;
        EXPECT_EQ(ChooseStartupMode(change, resolution, depth), c.accepted >= 0);
        EXPECT_EQ(resolution, c.resolution);
        EXPECT_EQ(depth, c.depth);
        const std::size_t tried = c.accepted >= 0 ? c.accepted + 1 : 4;
        // Has to stop the test on a mismatch, since the loop below indexes asked up to this count.
        // It also shows that no mode is asked for after one was accepted.
        ASSERT_EQ(asked.size(), tried);
        for (std::size_t i = 0; i < tried; ++i) {
            EXPECT_EQ(asked[i].width, order[i].width);
            EXPECT_EQ(asked[i].height, order[i].height);
            EXPECT_EQ(asked[i].depth, order[i].depth);
        }
    }
}

TEST_F(SettingsTest, SaveWritesEveryKeyAndKeepsTheRestOfTheFiles) {
    // The [VIDEO] section is present, so the load does not go through the mode fallback; as it has
    // no RESOLUTION, 2 is used and later saved.
    dir.Write("glimbar.ini", "[VIDEO]\nGAMMA=10\nFULLSCREEN=0\nVSYNC=0\n[OTHER]\nMODE=7\n"
                             "[CONTROLS2]\nSENSIVITY=5\n[MINE]\nKEY=kept\n");
    dir.Write("data/sys.dat", "[info]\naccelerate_warning=1\nneed_shots=1\n");
    ASSERT_TRUE(g_Game.LoadFromIni());
    g_Game.sound.SetSoundVolume(35);
    g_Game.sound.SetMusicVolume(100);
    g_Game.difficulty = 2;
    g_Game.sensitivity[0] = 44;
    g_Game.players[0].name = "Zed";
    g_Game.batTurning = true;
    g_Game.needShots = false;
    g_Game.SaveToIni();
    // The saved text has its sections and keys in alphabetical order, whatever their order before.
    // GAMMA=10, FULLSCREEN=0, VSYNC=0 and MODE=7 are overwritten with 72, 1, 1 and 1, while [MINE]
    // and the speed under [CONTROLS2] pass through untouched.
    EXPECT_EQ(dir.Read("glimbar.ini"), "; Vantor ini-file\n; Glimbar by Tesmora\n\n"
                                       "[CONTROLS1]\nACTION=100001\nLEFT=100000\nROTLEFT=100003\n"
                                       "ROTRIGHT=100004\nSELPRIZE=100002\nSENSIVITY=44\n\n"
                                       "[CONTROLS2]\nSENSIVITY=5\n\n"
                                       "[DIFFICULTY]\nDIFFLEVEL=2\n\n"
                                       "[MINE]\nKEY=kept\n\n"
                                       "[OTHER]\nADVANCED=1\nMODE=1\nUSERNAME1=Zed\n\n"
                                       "[SOUND]\nENABLE=0\nMUSICLEVEL=100\nSOUNDLEVEL=35\n\n"
                                       "[VIDEO]\nBACK=2\nDEPTH=32\nFULLSCREEN=1\nGAMMA=72\n"
                                       "RESOLUTION=2\nVSYNC=1\n\n");
    EXPECT_EQ(dir.Read("data/sys.dat"), "; Vantor ini-file\n; Glimbar by Tesmora\n\n"
                                        "[info]\naccelerate_warning=1\nneed_shots=0\n\n");

    // Read back on the next start.
    g_Game.difficulty = 0;
    g_Game.batTurning = false;
    g_Game.players[0].name.clear();
    g_Game.sound.SetSoundVolume(50);
    ASSERT_TRUE(g_Game.LoadFromIni());
    EXPECT_EQ(g_Game.difficulty, 2);
    EXPECT_TRUE(g_Game.batTurning);
    EXPECT_EQ(g_Game.players[0].name, "Zed");
    EXPECT_EQ(g_Game.sound.soundVolume, 35);
    EXPECT_EQ(g_Game.sensitivity[0], 44); // the file was delivered with CONTROLS2
    EXPECT_EQ(g_Game.resolution, 2);
    // SetUp does not reset this flag, so the test puts it back for those that follow.
    g_Game.needShots = true;
}

// The mouse speed is read back only beside CONTROLS2: the game directory
// ships the section, and a file that lost it gets it back at the next save.
TEST_F(SettingsTest, TheMouseSpeedSurvivesWithTheShippedFileAndOneThatLostItsSection) {
    cFakeDisplay display({Mode(640, 480, 32, 60), Mode(800, 600, 32, 60)});
    UseTestDisplayModes(&display);
    std::ifstream shippedFile(std::filesystem::path(GLIMBAR_GAME_DIR) / "glimbar.ini");
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of a string.
    const std::string shipped((std::istreambuf_iterator<char>(shippedFile)),
                              std::istreambuf_iterator<char>());
    ASSERT_FALSE(shipped.empty()) << "the game directory holds no glimbar.ini";
    EXPECT_EQ(shipped.find("[VIDEO]"), std::string::npos) << "a fresh start would not choose";
    // The second text lacks [CONTROLS2], so its first load gives 60 as the built-in speed, not as
    // the value read. The save in the inner loop must add the section, or 100 and 17 would come
    // back as 60.
    for (const std::string& start : {shipped, std::string("[CONTROLS1]\nSENSIVITY=60\n")}) {
        dir.Write("glimbar.ini", start);
        g_Game.engine.screenWidth = g_Game.engine.screenHeight = 0;
        display.changed.clear();
        ASSERT_TRUE(g_Game.LoadFromIni());
        EXPECT_EQ(display.changed.size(), 1u) << "the mode fallback did not run";
        EXPECT_EQ(g_Game.sensitivity[0], 60);
        for (const int speed : {100, 17}) {
            g_Game.sensitivity[0] = speed;
            g_Game.SaveToIni();
            // Neither speed is 0, so a match after the load can only come from the file.
            g_Game.sensitivity[0] = 0;
            ASSERT_TRUE(g_Game.LoadFromIni());
            EXPECT_EQ(g_Game.sensitivity[0], speed) << start;
        }
    }
}

TEST_F(SettingsTest, ProgressIsWrittenOnlyWhenItWasRead) {
    dir.Write("glimbar.ini", "[VIDEO]\nRESOLUTION=2\n");
    dir.Write("data/mul.dat", "old");
    ASSERT_TRUE(g_Game.LoadFromIni());
    g_Game.reachedLevel[0] = 9;
    g_Game.SaveToIni();
    EXPECT_EQ(dir.Read("data/mul.dat"), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data/mul1.dat"));

    g_Game.progressLoaded = true;
    // Each file holds two 32-bit numbers, the reached level and then the saved one, lowest byte
    // first: 0x01020304 becomes 04 03 02 01 and -2 becomes fe ff ff ff. Index 0 goes to mul.dat
    // and index 1 to mul1.dat.
    g_Game.reachedLevel[0] = 0x01020304;
    g_Game.savedLevel[0] = -2;
    g_Game.reachedLevel[1] = 12;
    g_Game.savedLevel[1] = 3;
    g_Game.SaveToIni();
    EXPECT_EQ(dir.Read("data/mul.dat"), std::string("\x04\x03\x02\x01\xfe\xff\xff\xff", 8));
    // The length is given because the text contains zero bytes; without it the string would end
    // after the first byte.
    EXPECT_EQ(dir.Read("data/mul1.dat"), std::string("\x0c\0\0\0\x03\0\0\0", 8));
}

TEST_F(SettingsTest, AWriteThatFailsLeavesTheOldFiles) {
    const std::string oldIni = "[VIDEO]\nRESOLUTION=3\n[OTHER]\nUSERNAME1=Old\n";
    const std::string oldProgress("\x05\0\0\0\x02\0\0\0", 8);
    dir.Write("glimbar.ini", oldIni);
    dir.Write("data/mul.dat", oldProgress);
    dir.Write("data/sys.dat", "[info]\nneed_shots=0\naccelerate_warning=1\n");
    const std::string oldSys = dir.Read("data/sys.dat");
    ASSERT_TRUE(g_Game.LoadFromIni());
    g_Game.players[0].name = "New";
    // Without this the save would skip mul.dat, and its unchanged content would prove nothing.
    g_Game.progressLoaded = true;
    g_Game.reachedLevel[0] = 7;

    // Every write stops after a few bytes, as on a full disk.
    struct sigaction ignore {
    }, previous{};
    // Writing past the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with an error that SaveToIni can handle.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit limit{}, before{};
    getrlimit(RLIMIT_FSIZE, &before);
    limit = before;
    // Only the soft limit is lowered, so the process may raise it again afterwards. It applies to
    // every file the process writes, so nothing but the save runs while it is in force.
    limit.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    g_Game.SaveToIni();
    // The limit is lifted before the signal handling is put back; in the other order a write in
    // between could end the test program.
    setrlimit(RLIMIT_FSIZE, &before);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_EQ(dir.Read("glimbar.ini"), oldIni);
    EXPECT_EQ(dir.Read("data/mul.dat"), oldProgress);
    EXPECT_EQ(dir.Read("data/sys.dat"), oldSys);
    // No temporary file is left beside them.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "data")) {
        (void)entry;
        ++entries;
    }
    // The two are mul.dat and sys.dat. The failed save must not leave a new mul1.dat here either.
    EXPECT_EQ(entries, 2);
}

} // namespace
