// The player's settings: read from glimbar.ini at start-up, applied to the
// display, and written back (with the level progress and the thumbnail flag)
// at shut-down.
#include "game/control/Settings.h"

#include "app/IniFile.h"
#include "app/Log.h"
#include "game/control/Game.h"
#include "game/control/LevelProgress.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "render/AccessibleSettings.h"
#include "render/Background.h"

#include <cstdlib>

namespace {

// The name is relative, so LoadFromIni and SaveToIni meet the same file only when the current
// directory is the same at both calls.
constexpr char kSettingsFile[] = "glimbar.ini";
constexpr char kTestSound[] = "sound300";

// The resolution member uses the same codes that ApplySettings switches on, so a new row needs a
// code that method knows.
struct StartupMode {
    int width, height, depth, resolution;
};
// Size outranks depth: 800 x 600 at 16 bits is tried before 640 x 480 at 32.
constexpr StartupMode kStartupModes[] = {
    {800, 600, 32, 2}, {800, 600, 16, 2}, {640, 480, 32, 1}, {640, 480, 16, 1}};

// The key each bindable command is written under; SELPRIZE is index 4.
const char* const kBindingKeys[] = {"",         "LEFT",    "RIGHT",   "ACTION",
                                    "SELPRIZE", "ROTLEFT", "ROTRIGHT"};

void ReportNoDisplayMode() {
    ShowMessageBox(nullptr, "Fatal error: 640x480 not supported.", "ERROR", MessageBoxIcon::None);
}

// Empty text or text that is no number gives 0. LoadFromIni turns that 0 into a default for the
// resolution but takes it as it is for the volumes.
int AtoI(const std::string& text) {
    return std::atoi(text.c_str());
}

} // namespace

// The accepted mode is the last one passed to `change`, so it is the one left in force. The
// outputs are written only on success. A display that refuses 32 bits fails the first row and
// takes the second, which gives resolution 2 and depth 16.
bool ChooseStartupMode(const std::function<bool(int, int, int)>& change, int& resolution,
                       int& colorDepth) {
    for (const StartupMode& mode : kStartupModes) {
        if (!change(mode.width, mode.height, mode.depth))
            continue;
        g_Log.Print("LoadFromIni: %i, %i, %i turned on", mode.width, mode.height, mode.depth);
        resolution = mode.resolution;
        colorDepth = mode.depth;
        return true;
    }
    return false;
}

bool cGame::LoadFromIni() {
    cIniFile ini(kSettingsFile, INI_MODE_READ);
    gamma = 72;
    fullscreen = true;
    vsync = true;
    colorDepth = 32;
    g_BackgroundDetail = 2;

    if (ini.HasSection("VIDEO")) {
        resolution = AtoI(ini["VIDEO"]["RESOLUTION"]);
        if (resolution == 0)
            resolution = 2;
    } else {
        auto change = [this](int width, int height, int depth) {
            return engine.ChangeResolution(width, height, depth);
        };
        if (g_AccessibleSettings.GetCount() == 0 ||
            !ChooseStartupMode(change, resolution, colorDepth)) {
            ReportNoDisplayMode();
            return false;
        }
    }
    engine.ApplyResolution();
    gui.ResizeAll();

    if (ini.HasSection("SOUND")) {
        sound.SetSoundVolume(AtoI(ini["SOUND"]["SOUNDLEVEL"]));
        sound.SetMusicVolume(AtoI(ini["SOUND"]["MUSICLEVEL"]));
    } else {
        sound.SetSoundVolume(50);
        sound.SetMusicVolume(70);
    }
    if (sound.state == SOUND_READY) {
        sound.enabled = true;
        AudioStart();
    }

    difficulty = 1;
    if (ini.HasSection("DIFFICULTY")) {
        const int level = AtoI(ini["DIFFICULTY"]["DIFFLEVEL"]);
        if (level == 1 || level == 2)
            difficulty = level;
    }

    keyBindings.clear();
    keyBindings[KEY_MOUSE_MOVE] = {1, IC_MOVE_LEFT};
    keyBindings[KEY_WHEEL_FORWARD] = {1, IC_ROTATE_LEFT};
    keyBindings[KEY_WHEEL_BACKWARD] = {1, IC_ROTATE_RIGHT};
    keyBindings[KEY_MOUSE_LEFT] = {1, IC_FIRE};
    keyBindings[KEY_MOUSE_SELECT] = {1, IC_SELECT_PRIZE};

    sensitivity[0] = 60;
    if (ini.HasSection("CONTROLS1") && ini.HasSection("CONTROLS2")) {
        ini.GetInt("CONTROLS1", "SENSIVITY", sensitivity[0]);
        if (sensitivity[0] == 0)
            sensitivity[0] = 60;
    }

    players[0].name = "Player1";
    batTurning = false;
    if (ini.HasSection("OTHER")) {
        const std::string& name = ini["OTHER"]["USERNAME1"];
        if (!name.empty())
            players[0].name = ReadName(name, "the settings");
        batTurning = AtoI(ini["OTHER"]["ADVANCED"]) == 1;
    }

    ResetCamera();
    return true;
}

void cGame::ApplySettings() {
    // The window is fitted again below, after the display mode: only that
    // size needs its empty frame before the first one is drawn.
    engine.SetFullscreen(fullscreen, false);
    if (fullscreen) {
        if (resolution != 1 && resolution != 3)
            resolution = 2;
        if (resolution == 1)
            engine.ChangeResolution(640, 480, colorDepth);
        else if (resolution == 3)
            engine.ChangeResolution(1024, 768, colorDepth);
        else
            engine.ChangeResolution(800, 600, colorDepth);
    }
    // The window was placed after its context was first bound, and a mode
    // equal to the one in force switches nothing: bind the context to the
    // placed window and fit the view and the dialogs to it.
    GLContextReleaseCurrent();
    GLContextMakeCurrent(engine.window);
    engine.ApplyResolution();
    gui.ResizeAll();
    engine.SetGamma(4.0f - static_cast<float>(gamma) * 4.0f / 100.0f);
    // A driver may list the extension and still refuse the interval.
    if (g_HasSwapControl && GLSetSwapInterval(1))
        g_Log.Print("OGL: Vertical synchronization is %s\n", "ON");
}

void cGame::SaveToIni() {
    {
        cIniFile ini(kSettingsFile, INI_MODE_READWRITE);
        int detail = g_BackgroundDetail;
        if (detail < 0)
            detail = 0;
        if (detail > 3)
            detail = 3;
        ini.SetInt("VIDEO", "GAMMA", gamma);
        ini.SetInt("VIDEO", "RESOLUTION", resolution);
        ini.SetInt("VIDEO", "FULLSCREEN", fullscreen ? 1 : 0);
        ini.SetInt("VIDEO", "VSYNC", vsync ? 1 : 0);
        ini.SetInt("VIDEO", "DEPTH", colorDepth);
        ini.SetInt("VIDEO", "BACK", detail);
        ini.SetInt("SOUND", "SOUNDLEVEL", sound.soundVolume);
        ini.SetInt("SOUND", "MUSICLEVEL", sound.musicVolume);
        ini.SetInt("SOUND", "ENABLE", sound.enabled ? 1 : 0);
        ini.SetInt("DIFFICULTY", "DIFFLEVEL", difficulty);
        ini.SetInt("CONTROLS1", "SENSIVITY", sensitivity[0]);
        // The mouse speed is only read back beside this section; a file that
        // lost it would forget the speed at every start.
        ini["CONTROLS2"];
        for (const auto& [key, binding] : keyBindings) {
            const int command = binding.command;
            if (command >= IC_MOVE_LEFT && command <= IC_ROTATE_RIGHT)
                ini.SetInt("CONTROLS1", kBindingKeys[command], static_cast<int>(key));
        }
        ini["OTHER"]["USERNAME1"] = players[0].GetName();
        ini.SetInt("OTHER", "ADVANCED", batTurning ? 1 : 0);
        ini.SetInt("OTHER", "MODE", 1);
    }

    SaveProgress("data//");

    cIniFile sys("data//sys.dat", INI_MODE_READWRITE);
    sys.SetInt("info", "need_shots", needShots ? 1 : 0);
}

void cGame::SaveProgress(const std::string& data) {
    // Progress that was never read stays as it is on disk.
    if (!progressLoaded)
        return;
    WriteProgressFile(data + "mul.dat", reachedLevel[0], savedLevel[0]);
    WriteProgressFile(data + "mul1.dat", reachedLevel[1], savedLevel[1]);
}

void cGame::PlayTestSound() {
    if (!sound.enabled || sound.state != SOUND_READY)
        return;
    if (cSound* test = sound.FindSound(kTestSound))
        test->Play(true);
}

// Call this before sound is switched off: with `enabled` false it returns without stopping a
// sample that is still playing.
void cGame::StopTestSound() {
    if (!sound.enabled || sound.state != SOUND_READY)
        return;
    cSound* test = sound.FindSound(kTestSound);
    if (test && test->sample != 0)
        AudioSampleStop(test->sample);
}
