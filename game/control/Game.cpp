/*
 * Brings the whole game up, shuts it down and writes the player's files. Init runs in a fixed
 * order: engine, shared resources, theme, effects, GUI, hiscores, sound, settings, constants, then
 * the menu. File names are relative, so Init keeps switching the current directory between the
 * start directory, its data folder and the theme's folder, and each load relies on the switch
 * before it. The settingsLoaded and hiscoresLoaded flags link start-up to Free and
 * SavePlayerFiles, which skip a file whose flag is unset.
 */
#include "game/control/Game.h"

#include "app/Constants.h"
#include "app/IniFile.h"
#include "app/Log.h"
#include "app/Timer.h"
#include "app/WinMain.h"
#include "game/control/GameConstants.h"
#include "platform/Cursor.h"
#include "platform/Directory.h"
#include "platform/Window.h"
#include "render/Effect.h"
#include "render/ImagePrefetch.h"

std::string cUser::GetName() const {
    return name;
}

cGame::cGame() = default;

cGame::~cGame() {
    // Members go in reverse order, so the engine would outlive the timed-call
    // list; an effect still on its draw lists cancels its calls when deleted.
    engine.Unload();
}

int cGame::Init(WindowHandle window) {
    baseDir = GetCurrentDirectoryPath();
    {
        cIniFile constants("glimbar.set", INI_MODE_READ);
        if (constants.GetMode() != INI_MODE_NONE && constants.HasSection("other")) {
            const std::string& helpFile = constants["other"]["helpfile"];
            // Just a non-empty entry replaces g_HelpFile; a missing file or section, or an empty
            // value, leaves it as it was.
            if (!helpFile.empty())
                g_HelpFile = helpFile;
        }
    }
    g_Log.Print("\n");
    g_Log.Print("GAME: Init started - ok\n");
    ShowSystemCursor(false);

    WindowRect rect;
    // Without a usable window, the GUI size worked out further down comes from a default
    // WindowRect.
    if (!window || !WindowGetRect(window, &rect))
        rect = WindowRect();
    gui.virtualWidth = 1024;
    gui.virtualHeight = 768;

    // Leaving here means settingsLoaded is still false, so the Free that follows a failed start
    // writes no settings.
    if (!engine.Init(window))
        return INIT_ENGINE_FAILED;
    g_Log.Print("GAME:    Engine init - ok\n");

    const float diffuse[3][4] = {
        {0.8f, 0.8f, 1.0f, 1.0f}, {0.0f, 0.0f, 5.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}};
    for (int light = 0; light < 3; ++light) {
        SetupLight(light);
        SetLightDiffuse(light, diffuse[light]);
    }

    SetCurrentDirectoryPath(baseDir);
    SetCurrentDirectoryPath("data");
    // The dialogs' and the effects' pictures are decoded while the resource
    // lists load.
    std::vector<std::string> pictures = cGameGUIManager::ImageNames();
    for (const std::string& name : EffectPictureNames())
        pictures.push_back(name);
    // This has to be a named object: it lives until Init returns and so spans both resource lists,
    // where a temporary would be destroyed before the first list loads.
    const cImagePrefetch interfacePictures(pictures);
    // The pictures of the levels and of the dialogs the menu does not show
    // reach the driver when they are first drawn: the menu holds only its
    // own.
    resources.deferUploads = true;
    resources.LoadResourceList("game.dat", false);
    g_Log.Print("GAME:    Manager load - ok\n");

    const std::string themePath = baseDir + "\\data\\" + GetThemeDir(theme);
    g_Log.Print("GAME:    path: %s\n", themePath.c_str());
    // A theme folder that can't be entered skips the block, and start-up goes on with what
    // game.dat gave. After a load, the directory goes back to data because sys.dat, game.dat and
    // hs.dat are opened by bare name below.
    if (SetCurrentDirectoryPath(themePath)) {
        g_Log.Print("GAME:    Theme load - started...\n");
        resources.LoadResourceList("theme.dat", true);
        g_Log.Print("GAME:    Manager (theme) loaded - ok\n");
        ReadThemeFile();
        g_Log.Print("GAME:    Theme settings loaded - ok\n");
        LoadDebris();
        g_Log.Print("GAME:    Morph Objects prepare - ok\n");
        SetCurrentDirectoryPath(baseDir);
        SetCurrentDirectoryPath("data");
        g_Log.Print("GAME:    Theme loaded - ok\n");
    }
    // Runs after both lists, so a model that either one supplies is already in the table when the
    // check is made.
    ProvideStandInModels();

    engine.cameraAngles[0] = 0.0f;
    engine.cameraAngles[1] = -30.0f;
    engine.cameraAngles[2] = 0.0f;

    tips.Load();

    {
        cIniFile sys("sys.dat", INI_MODE_READ);
        // Exactly "0" turns this off; other text, even "00", leaves it on, and a missing file
        // keeps the default of true.
        if (sys.GetMode() != INI_MODE_NONE)
            needShots = sys["info"]["need_shots"] != "0";
    }

    LoadEffectResources(resources);
    g_Log.Print("GAME:    Effects init - ok\n");

    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    gui.Init("game.dat", width, height);
    gui.ready = true;
    g_Log.Print("GAME:    GUI init - ok\n");

    LoadHiscores("hs.dat");

    sound.Init("music.dat", window);
    g_Log.Print("GAME:    Sound init - ok\n");

    SetCurrentDirectoryPath(baseDir);
    // settingsLoaded is set only after this succeeds.
    if (!LoadFromIni())
        return INIT_NO_DISPLAY_MODE;
    settingsLoaded = true;
    g_Log.Print("GAME:    ini file load - ok\n");
    LoadGameConstants();
    g_Log.Print("GAME:    constant file load - ok\n");

    g_Timer.Start();
    sound.PlayMusic(MENU_MUSIC, true);
    g_Log.Print("GAME: Init finished - ok\n");

    ShowMainMenu();
    g_Log.Print("GAME:    Game init - ok\n");
    return INIT_OK;
}

void cGame::Free() {
    // Files are written relative to the start directory whatever directory
    // the game last switched to, and only what start-up actually read is
    // written back.
    if (!baseDir.empty())
        SetCurrentDirectoryPath(baseDir);
    if (settingsLoaded) {
        // Must come before SaveToIni, or values changed on a settings page that is still open
        // would miss the file.
        TakeOpenSettingsPage();
        SaveToIni();
    }
    ResetLevel();
    // Both directory switches are part of the condition, so hs.dat is not written when either one
    // fails.
    if (hiscoresLoaded && !baseDir.empty() && SetCurrentDirectoryPath(baseDir) &&
        SetCurrentDirectoryPath("data"))
        SaveHiscores("hs.dat");
    if (!baseDir.empty())
        SetCurrentDirectoryPath(baseDir);
    simulator.Free();
    resources.FreeAll();
    engine.Free();
    sound.Free();
    timedCalls.Clear();
    gui.DeleteAll();
}

void cGame::SavePlayerFiles() {
    // baseDir is empty until Init has run, so an earlier call does nothing.
    if (baseDir.empty() || !SetCurrentDirectoryPath(baseDir))
        return;
    if (settingsLoaded)
        SaveToIni();
    if (hiscoresLoaded)
        SaveHiscores("hs.dat");
    g_Log.Print("GAME:    the player's files are saved\n");
}
