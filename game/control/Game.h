#pragma once

#include "app/TimedCall.h"
#include "app/Timing.h"
#include "game/control/GameState.h"
#include "game/control/Hiscore.h"
#include "game/control/LevelObjectRecord.h"
#include "game/control/TipManager.h"
#include "game/control/User.h"
#include "game/physics/Simulator.h"
#include "render/Engine.h"
#include "render/ResourceManager.h"
#include "sound/SoundManager.h"
#include "ui/screens/GameGUIManager.h"

#include <list>
#include <map>
#include <string>
#include <vector>

class cBall;
class cBrick;
class cGravitator;
class cListBox;
class cParticle;
class cTeleport;
class cEffect;
class cGameObject;
class cModel;
class cPhisicObject;
class cRacket;

// The running game: owns the players, the bats, the level and its objects,
// and every subsystem object that lives as long as the program.  There is
// exactly one, g_Game.
class cGame {
public:
    cGame();
    ~cGame();

    cGame(const cGame&) = delete;
    cGame& operator=(const cGame&) = delete;

    // Start-up on the main window; returns an InitResult.
    int Init(WindowHandle window);
    // Shut-down; also runs after a failed Init.
    void Free();
    // Writes the player's files (settings with the level progress and
    // sys.dat, hiscores) that start-up read, touching no window or GL
    // state: the game may be ending without its display.
    void SavePlayerFiles();

    // One frame: clock, drawing, GUI, level phases, objects, physics, timed calls.
    void Tick();

    // Input, routed by the window procedure.
    void OnKeyDown(unsigned key);
    void OnKeyUp(unsigned key);
    void OnChar(unsigned character);
    void OnMouseMove(unsigned buttons, int x, int y);
    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnRButtonDown(int x, int y);
    void OnMouseWheel(int delta);

    // Game states and the level end.
    void Pause(bool freeze);
    void HideMenuAndResume(bool restartMusic);
    // The main menu's pages.
    void ShowUserDialog();
    void ShowSettings();
    // The settings page takes its values when it closes; an end of the game
    // while it is open takes them too.
    void TakeOpenSettingsPage();
    void ShowHiscores();
    bool ResetLevel();
    void CheckLevelEnd();
    void UpdateEndSequence(int player, float& now);
    void UpdateBatExchange(float& now);
    void LevelEvents(float& now, float dt);
    void UpdateShake(float& now);
    void DrawBullets();

    // Object creation and the object list.  AddObject gives the object a
    // render instance of the model, a body and its place in objects; it
    // returns false, registering nothing, when the model is not loaded (the
    // caller then still owns the object).
    cModel* GetModel(int index);
    bool AddObject(cGameObject* object, int modelIndex, int bodyId, int shape, unsigned flags,
                   float x, float y, float z, float vx, float vy, float vz, float mass, bool moving,
                   cEffect* effect);
    bool AddObjectAt(cGameObject* object, int modelIndex, int bodyId, int shape, unsigned flags,
                     const float* position, const float* velocity, float mass, bool moving,
                     cEffect* effect);
    void RemoveDeadObjects();
    bool IsBrickAlive(const cBrick* brick);
    // The trails DrawBullets draws: per drawn bullet two segments, front to
    // centre and centre to back, as x, y, z of their four end points.
    std::vector<float> GetBulletLines() const;

    // Rules the play-field objects report to.
    void ApplyPrize(int kind, cUser* player);
    void OnBallLost(cRacket* bat, bool hit);
    void OnBrickHit(int player, cBrick* brick, float now);
    void EndLevel(bool won);
    void DropNextLevelPrize();

    // Input: the bats' side.
    void MoveBatByMouse(int player, float dx);
    void BatBeginMove(int player, float direction);
    void BatEndMove(int player, float direction);
    void BatBeginRotation(int player, float direction);
    void BatEndRotation(int player, float direction);
    void BatFirePress(int player);
    void BatFireRelease(int player);
    bool FindBinding(unsigned key, KeyBinding& binding) const;
    bool IsEndSequenceRunning(int player) const;
    void MoveCamera(float yaw, float pitch, float roll);

    // Game states and the level end.
    void SetState(GameState newState);
    void Resume();
    void ShowInGameMenu();
    void StartGame(int levelIndex);
    void StartEndSequence(int player);
    bool NextLevel();
    void ClearPendingContacts();

    // Players, scoring and prizes.
    void ShowPrizeMessage(int player, int kind);
    void ShowPrizeText(int player, const std::string& text, bool centred);
    void DestroyAllBricks();
    void StartBatExchange();
    void AddFloorWall();
    void RemoveFloorWall();
    bool IsOutsideField(const float* point, float margin) const;
    int GetFieldSide(const float* point, float margin) const;
    // A new ball held by the bat, on its top face.
    cBall* GiveHeldBall(cRacket* bat);

    // Level lists and level loading.
    std::string GetLevelListName() const;
    // Reads the list's header and both sets' progress; false when the list
    // cannot be read.
    bool ReadLevelList(const std::string& path);
    // Renders the thumbnails of a level set into the directory; false when
    // the list cannot be opened.
    bool MakeLevelThumbnails(const std::string& listName, const std::string& directory);
    // Shows the text in the message box.
    void ShowTip(const std::string& text);
    // Shows the text in the message box over the menu; closing it returns
    // to the menu as it stands.
    void ShowMenuNotice(const std::string& text);
    bool LoadLevel(int levelIndex, const std::string& saveName, bool preview);
    // worldPosition: x and y are world coordinates (a rebuilt brick's spot);
    // otherwise the record's percentages are used.
    cBrick* CreateBrick(const LevelObjectRecord& record, float x, float y, bool worldPosition);
    cGravitator* CreateGravitator(const LevelObjectRecord& record);
    cTeleport* CreateTeleport(const LevelObjectRecord& record);
    // False when no boss was made (life 0, no model, unreadable settings).
    bool LoadBoss(const float* position, int life, int bossId);

    // Camera and screen shake.
    void ResetCamera();
    void StartShake(float now);

    // Themes.
    void LoadTheme();
    // Puts a built-in stand-in in the model table for the bat or the ball
    // when its model is missing or cannot be drawn, with a log line.
    void ProvideStandInModels();

    // Level events.
    bool OpenFrame(float now);
    bool CloseFrame(float now);
    void SpawnRobot0(float now);
    void SpawnRobot1(float now);
    void SpawnRobot2(float now);
    void ExplodeBrick(cBrick* brick);
    void UpdateBrickChain(float now);
    int GetBossLifeTotal() const;
    void UpdateBossLifeBar();

    // The end-of-level sequence.
    std::list<cParticle*> fireworks;
    float fireworksStart = -1.0f;
    float fireworksRadius = 20.0f;
    bool lastLevelWon = false;
    float endDuration = 0.0f;
    int burstCount = 0;
    int debrisCount = 0;
    int burstColour = 0;
    float burstSide = 1.0f;

    // Settings, themes and hiscores.
    // False only when no display mode can be set (the box has been shown).
    bool LoadFromIni();
    void ApplySettings();
    void SaveToIni();
    // Writes both level sets' progress files (when they were read) into the
    // data directory named with its path separator.
    void SaveProgress(const std::string& data);
    // The settings dialog's looping volume test sound.
    void PlayTestSound();
    void StopTestSound();
    std::string GetThemeDir(int themeNumber);
    void ReadThemeFile();
    // The hiscore file lies in the data directory.
    void LoadHiscores(const std::string& fileName);
    bool SaveHiscores(const std::string& fileName);
    void AddHiscore(const cHiscoreEntry& entry);
    // Enters a player of the running game: an entry the game made before (a
    // save and leave, then continue) gives way, so a game holds one entry.
    // A table that changed is written at once (once start-up read it).
    void EnterHiscore(const cHiscoreEntry& entry);
    void FillHiscoreLists(cListBox& nameList, cListBox& scoreList);

    // The save slot in "data//save".
    bool SaveGame(const std::string& name);
    bool LoadGame(const std::string& name);
    bool AutoSave();
    void Continue();
    bool HasAutoSave();

    // Members, in their order of construction.
    bool bricksInvisible = false;
    int robotMode = 0; // 0 normal, 1 robots drop gifts, 2 robots chase the bat
    int levelCount = 1;
    int levelsPerGroup = 10;
    int reachedLevel[2] = {1, 1}; // main and second level set
    int savedLevel[2] = {1, 1};
    cUser players[2] = {cUser(1), cUser(2)};
    cRacket* bats[2] = {nullptr, nullptr};
    int difficulty = 1; // 0 easy, 1 normal, 2 hard
    GameState state = GS_MENU;
    GamePhase phase = GP_PLAY;
    cSimulator simulator;
    cEngine engine;
    cGameGUIManager gui;
    cResourceManager resources;
    cSoundManager sound;
    int sensitivity[2] = {60, 60};
    std::map<unsigned, KeyBinding> keyBindings;
    int gamma = 0;      // 0..100
    int resolution = 0; // display mode 1..3
    int colorDepth = 0;
    bool fullscreen = false;
    bool vsync = false;
    std::list<cGameObject*> objects;
    int newestHiscore = -1;
    std::vector<cHiscoreEntry> hiscores;
    // The entries the running game has made, one per player.
    std::vector<cHiscoreEntry> gameHiscores;
    float spawnPoint[3] = {0.0f, 0.0f, 0.0f};
    float endStart[2] = {-1.0f, -1.0f};
    float endBatX[2] = {0.0f, 0.0f};
    float endBatAngle[2] = {0.0f, 0.0f};
    int playerCount = 0;
    int level = -1;
    std::string levelMusic;
    int theme = 0;
    float fieldWidth = 0.0f;
    float fieldHeight = 0.0f;
    float lastSweep = -1.0f;
    int robotCount[3] = {0, 0, 0};
    float nextWave[3] = {0.0f, 0.0f, 0.0f};
    bool paused = false;
    float hatchStart = -1.0f;
    float shakeStart = -1.0f;
    float shakeLastStep = -1.0f;
    float shakeCamera[3] = {0.0f, 0.0f, 0.0f};
    float exchangeStart = -1.0f;
    std::list<LevelObjectRecord> destroyedBrickSpots; // at most two, oldest first
    std::list<cBrick*> damagedBricks;
    cModel* hatch = nullptr;
    int robotsAlive = 0;
    bool hatchOpen = false;
    bool batTurning = false;
    float lastBrickHit = -1.0f;
    std::list<cBrick*> brickChain;
    int lastHitPlayer = -1;
    cTimedCallList timedCalls;
    std::string background;
    cPhisicObject* walls[4] = {nullptr, nullptr, nullptr, nullptr};
    bool infoBoxShown = false;
    cPhisicObject* floorWall = nullptr;
    cEffect* floorShield = nullptr;
    bool nextLevelPrizeOn = false;
    std::string baseDir;
    bool mainLevelSet = true;
    bool needShots = true;
    cTiming timing;
    bool leftButtonDown = false;
    cTipManager tips;
    int bossInitLife = 0;

    // What start-up managed to read.  Shut-down writes a file back only when
    // it was read first, so a failed start never replaces the player's
    // settings, hiscores or level progress with defaults.
    bool settingsLoaded = false;
    bool hiscoresLoaded = false;
    // "hs.dat" is there but gave no entry: it is neither read nor replaced
    // until the table holds an entry, and is then kept as "hs.dat.bad".
    bool hiscoresUnreadable = false;
    bool progressLoaded = false; // set by the level-list reader
    // The levels of each set's list as last read (0: not read yet); the
    // progress read from the files is kept within them.
    int setLevelCount[2] = {0, 0};

private:
    std::string HiscorePath(const std::string& fileName) const;
    std::string SaveDirectory() const;
    // Opens the main menu in its start mode.
    void ShowMainMenu();
    // The dialogs the game opens and closes (the GUI builds them).
    void OpenInGameMenu();
    void HideMainMenu();
    void OpenHud();
    void HideHud();
    // The message box's OK (a click while it is shown).
    void CloseInfoBox();
};

extern cGame g_Game;
