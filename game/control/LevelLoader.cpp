// Level lists and level loading: reading a level block into records, then
// building the level from them.
#include "app/Log.h"
#include "app/Timer.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/control/GameTick.h"
#include "game/control/GuiCalls.h"
#include "game/control/LevelList.h"
#include "game/control/LevelProgress.h"
#include "game/control/Theme.h"
#include "game/objects/Ball.h"
#include "game/objects/Boss.h"
#include "game/objects/Brick.h"
#include "game/objects/Gravitator.h"
#include "game/objects/Racket.h"
#include "game/objects/Teleport.h"
#include "game/physics/PhisicObject.h"
#include "platform/Directory.h"
#include "platform/ScopedDirectory.h"
#include "render/DataFile.h"
#include "render/Model.h"
#include "ui/screens/Panel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

// The bottom wall lies far below the field's lower half, whose edge would be -26 for a height of
// 52; the other three walls stand on the field's edges.
constexpr float kBottomLine = -42.5f;

// The clone goes onto the engine's list, and callers keep at most a plain pointer to it. When the
// resource is missing the result is null, which callers that use the pointer have to test.
cModel* CloneOnLists(cGame& game, const char* name, const float* position) {
    cModel* resource = game.resources.FindModel(name);
    if (resource == nullptr) {
        g_Log.Print("GAME:    model %s not loaded - failed\n", name);
        return nullptr;
    }
    auto* instance = new cModel;
    instance->CloneFrom(resource);
    SetModelPosition(instance, position);
    game.engine.AddModel(instance);
    return instance;
}

// A gravitator or teleport of the record's kind at the record's spot: a
// static circle of the radius whose model's first animation loops, standing
// at position; null for a record of another kind or when it cannot be added.
template <class Portal>
Portal* PlacePortal(cGame& game, const LevelObjectRecord& record, int kind, int model, float radius,
                    float* position) {
    // A record of another kind leaves position unwritten, so callers may read it only after a
    // non-null result.
    if (record.kind != kind)
        return nullptr;
    RecordToWorld(game.fieldWidth, game.fieldHeight, record.x, record.y, position[0], position[1]);
    position[2] = 0.0f;
    auto* portal = new Portal;
    if (!game.AddObject(portal, model, 0, SHAPE_CIRCLE, 0, position[0], position[1], 0.0f, 0.0f,
                        0.0f, 0.0f, 5000.0f, false, nullptr)) {
        delete portal;
        return nullptr;
    }
    if (portal->model != nullptr)
        portal->model->StartAnimSet(0, ANIM_LOOP_FORWARD);
    portal->body->shape.size[0] = radius;
    return portal;
}

cPhisicObject* MakeWall(cSimulator& simulator, int id, float nx, float ny, float offset) {
    auto* wall = new cPhisicObject(nullptr, id);
    // size holds the wall's normal in its first three elements and the offset in the fourth. The
    // simulator's statics list takes the wall, and the pointer returned is a second reference to
    // the same body.
    wall->shape.type = SHAPE_WALL;
    wall->shape.size[0] = nx;
    wall->shape.size[1] = ny;
    wall->shape.size[2] = 0.0f;
    wall->shape.size[3] = offset;
    wall->flags = BF_IMMOVABLE;
    simulator.statics.push_back(wall);
    return wall;
}

// Whether a record's world point lies within the walls and above the bat
// row: a brick beyond them can never be hit and a portal there would throw
// the ball out.  A position that is not a number is outside too.
bool RecordInsideField(const LevelObjectRecord& record, float fieldWidth, float fieldHeight) {
    float x = 0.0f, y = 0.0f;
    RecordToWorld(fieldWidth, fieldHeight, record.x, record.y, x, y);
    // On the 62 by 52 field x passes from 0 to 100 percent, edges included, and y passes up to
    // about 101.9 percent, since the top at 26 lies 53 units above the zero row at -27.
    return x >= -fieldWidth / 2.0f && x <= fieldWidth / 2.0f && y >= BAT_FRONT_ROW &&
           y <= fieldHeight / 2.0f;
}

// Fields without their line keep the player's present values, which is how score and lives carry
// over from level to level when a list block has no player lines.
void ApplyPlayerRecord(cUser& user, const LevelPlayerRecord& record) {
    if (record.hasName)
        user.name = ReadName(record.name, "the save");
    if (record.hasScore)
        user.score = record.score;
    if (record.hasLives)
        user.lives = record.lives;
    if (record.hasMonsterKills)
        user.SetMonsterKills(record.monsterKills);
}

// The previous level goes, and the level state starts afresh.
void BeginLevelLoad(cGame& game, int levelIndex) {
    // Zeroed because a block may carry no boss life, and LoadBoss adds the life of a new boss to
    // this sum.
    game.bossInitLife = 0;
    game.background.clear();
    game.gui.ClearFloatingText();
    g_Log.Print("\n");
    g_Log.Print("GAME: Load level %i started  - ok\n", levelIndex);
    g_Tick.frameMs = 0;
    game.fireworksStart = -1.0f;
    game.burstCount = 0;
    game.debrisCount = 0;

    game.ResetLevel();
    g_Log.Print("GAME:    previous level unloading - ok\n");

    // These lists belong to the bricks of the level just removed; brickChain holds plain pointers
    // that must not outlive them.
    game.destroyedBrickSpots.clear();
    game.damagedBricks.clear();
    game.brickChain.clear();
    // Stays -1 when the load fails, since LoadLevel sets the number once the block has been found.
    game.level = -1;
    game.robotsAlive = 0;
    game.robotMode = 0;
    game.bricksInvisible = false;
    game.nextLevelPrizeOn = false;
    BricksLeft = 0;
    game.endStart[0] = game.endStart[1] = -1.0f;
}

// The block of the level from the current list, or from the save.
bool ReadLevelBlock(cGame& game, int levelIndex, const std::string& saveName, LevelBlock& block) {
    const cScopedDirectory home(game.baseDir);
    SetCurrentDirectoryPath(game.baseDir);
    SetCurrentDirectoryPath(saveName.empty() ? "data" : "data//save");
    std::vector<std::string> lines;
    if (!ReadTextLines(saveName.empty() ? game.GetLevelListName() : saveName, lines)) {
        ConsoleAddLine("GAME: level file reading failed: \n");
        g_Log.Print("GAME:    level file not found - failed\n");
        return false;
    }
    return ParseLevelBlock(lines, levelIndex, block);
}

// The block's values, as the grammar gives them.
void ApplyLevelBlock(cGame& game, const LevelBlock& block) {
    bool themeChanged = false;
    if (block.hasTheme) {
        themeChanged = block.theme != game.theme;
        game.theme = block.theme;
    }
    // Set without a flag: a block with no music line empties the name, so the previous level's
    // music does not carry over.
    game.levelMusic = block.music;
    if (block.hasBossInitLife)
        game.bossInitLife = std::max(block.bossInitLife, 0);
    if (block.hasDifficulty)
        game.difficulty = block.difficulty;
    if (block.hasMainLevels)
        game.mainLevelSet = block.mainLevels;
    if (block.resetCamera)
        game.ResetCamera();
    if (block.players[1].present)
        game.playerCount = 1;
    for (int i = 0; i < 2; ++i)
        ApplyPlayerRecord(game.players[i], block.players[i]);

    if (themeChanged)
        game.LoadTheme();
}

// A background the theme lists; any other name keeps the one shown.
void LoadLevelBackground(cGame& game, const LevelBlock& block) {
    const cScopedDirectory home(game.baseDir);
    SetCurrentDirectoryPath(game.baseDir);
    SetCurrentDirectoryPath("data");
    SetCurrentDirectoryPath(game.GetThemeDir(game.theme));
    if (block.hasBackground) {
        // BeginLevelLoad has cleared the background's name, so a name that is not found leaves the
        // old picture on screen with an empty name.
        auto entry = g_ThemeBackgrounds.find(block.background);
        if (entry != g_ThemeBackgrounds.end()) {
            game.engine.background.Load(entry->second);
            game.background = block.background;
        }
    }
}

// The field's size, its gravity and the hatch.
void BuildField(cGame& game) {
    // These sizes have to be set before anything is placed: RecordToWorld, the field test, the
    // walls and the boss row compute from them. The spawn point comes out at 0.5 * 52 + 7 = 33,
    // above the top wall at 26.
    game.fieldWidth = 62.0f;
    game.fieldHeight = 52.0f;
    game.spawnPoint[0] = 0.0f;
    game.spawnPoint[1] = game.fieldHeight * 0.5f + 7.0f;
    game.spawnPoint[2] = 0.0f;

    // Gravity is a very heavy body 1000 units below the centre. From that far the direction to it
    // is nearly straight down across the whole field, which is 62 wide.
    auto* gravity = new cPhisicObject(nullptr, 0);
    gravity->position[0] = 0.0f;
    gravity->position[1] = -1000.0f;
    gravity->position[2] = 5.0f;
    gravity->mass = 200000.0f;
    game.simulator.AddGravitator(gravity);

    const float hatchPosition[3] = {0.0f, 0.0f, 2.0f};
    // May be null; OpenFrame and CloseFrame then return false, and the robot waves stay away.
    game.hatch = CloneOnLists(game, "wall.3ds", hatchPosition);
    CloneOnLists(game, "wallef.3ds", hatchPosition);
}

// Each player's bat with a ball held on it.
void PlaceBats(cGame& game, bool preview) {
    const int rows = game.playerCount == 2 ? 2 : 1;
    for (int i = 0; i < rows; ++i) {
        auto* bat = new cRacket(&game.players[i]);
        const float x = i == 1 ? 10.0f : (game.playerCount == 1 ? 0.0f : -10.0f);
        const float y = i == 1 ? BAT_BACK_ROW : BAT_FRONT_ROW;
        if (!game.AddObject(bat, 2, 0, SHAPE_BOX, 0, x, y, 0.0f, 0.0f, 0.0f, 0.0f, 2000.0f, false,
                            nullptr)) {
            delete bat;
            continue;
        }
        if (bat->model != nullptr)
            bat->model->rotate = true;
        game.bats[i] = bat;
        if (!preview && game.gui.panel) {
            game.gui.panel->SetScore(&game.players[i], game.players[i].score);
            game.gui.panel->SetLives(&game.players[i], game.players[i].lives);
        }
        const float ballPosition[3] = {x, y + 2.5f, 0.0f};
        const float still[3] = {0.0f, 0.0f, 0.0f};
        cBall* ball = CreateBall(bat, ballPosition, still);
        if (ball != nullptr)
            bat->HoldBall(ball);
    }
}

// The block's objects in record order; the teleports form a ring in that
// order.
void PlaceLevelObjects(cGame& game, const LevelBlock& block, const std::string& fileName) {
    std::vector<cTeleport*> teleports;
    for (std::size_t i = 0; i < block.objects.size(); ++i) {
        const LevelObjectRecord& record = block.objects[i];
        // Tested before anything is created, so a skipped record leaves no trace but the log line
        // and does not join the brick count.
        if (!RecordInsideField(record, game.fieldWidth, game.fieldHeight)) {
            g_Log.Print("GAME:    %s line %i: object at %g, %g %% lies outside the field - "
                        "skipped\n",
                        fileName.c_str(), i < block.objectLines.size() ? block.objectLines[i] : 0,
                        record.x, record.y);
            continue;
        }
        if (record.kind == OK_TELEPORT) {
            // A teleport that could not be made is left out, so the ring below has no null
            // partner.
            if (cTeleport* teleport = game.CreateTeleport(record))
                teleports.push_back(teleport);
        } else if (record.kind == OK_GRAVITATOR) {
            game.CreateGravitator(record);
        } else {
            game.CreateBrick(record, 0.0f, 0.0f, false);
        }
    }
    // Three teleports are linked 0 to 1, 1 to 2 and 2 back to 0; a lone one becomes its own
    // partner.
    for (std::size_t i = 0; i < teleports.size(); ++i)
        teleports[i]->partner = teleports[(i + 1) % teleports.size()];
}

void BuildWalls(cGame& game) {
    // Normals point into the field, and the offset is the wall's coordinate on its axis: -31 with
    // normal (1, 0) on the left, 31 with normal (-1, 0) on the right.
    game.walls[0] = MakeWall(game.simulator, WALL_LEFT, 1.0f, 0.0f, -game.fieldWidth / 2.0f);
    game.walls[1] = MakeWall(game.simulator, WALL_RIGHT, -1.0f, 0.0f, game.fieldWidth / 2.0f);
    game.walls[3] = MakeWall(game.simulator, WALL_BOTTOM, 0.0f, 1.0f, kBottomLine);
    game.walls[2] = MakeWall(game.simulator, WALL_TOP, 0.0f, -1.0f, game.fieldHeight / 2.0f);
}

// The block's bosses in a row, or the robot waves' clocks of a level
// without a boss.
void PlaceBosses(cGame& game, const LevelBlock& block, float now) {
    const int bossCount = static_cast<int>(block.bossIds.size());
    if (bossCount > 0) {
        int created = 0;
        // Saved life of bosses that could not be made, to be taken off the bar's full length. With
        // 300 in the save and lives of 100 and 50, losing the second boss leaves max(300 - 50,
        // 100) = 250.
        long long lifeLeftOut = 0;
        for (int i = 0; i < bossCount; ++i) {
            // One boss stands in the middle, which also avoids dividing by zero. With three on a
            // 62-wide field the step is 52 / 2 = 26, giving -26, 0 and 26, five units clear of the
            // side walls.
            const float x = bossCount == 1 ? 0.0f
                                           : i * ((game.fieldWidth - 10.0f) / (bossCount - 1)) -
                                                 game.fieldWidth / 2.0f + 5.0f;
            const float position[3] = {x, game.spawnPoint[1] - 15.0f, 4.0f};
            // A saved life is bounded as a boss file's is.
            const int life = i < static_cast<int>(block.bossLives.size())
                                 ? std::min(block.bossLives[i], BOSS_VALUE_MAX)
                                 : -1;
            if (game.LoadBoss(position, life, block.bossIds[i]))
                ++created;
            else if (life > 0)
                lifeLeftOut += life;
        }
        // The bar's full length is the life of the bosses really made: a
        // boss left out takes its share with it, and a level whose bosses
        // all failed is an ordinary level (its bricks end it).
        if (created == 0)
            game.bossInitLife = 0;
        else
            game.bossInitLife = static_cast<int>(
                std::max<long long>(game.bossInitLife - lifeLeftOut, game.GetBossLifeTotal()));
        // At -1 the three spawn methods return at once, so a block that names bosses gets no robot
        // waves, even if none of its bosses could be made.
        game.nextWave[0] = game.nextWave[1] = game.nextWave[2] = -1.0f;
    } else {
        // The starts are two seconds apart, so waves with equal delays do not come together.
        game.nextWave[0] = now + monster_delta_time[0];
        game.nextWave[1] = now + 2.0f + monster_delta_time[1];
        game.nextWave[2] = now + 4.0f + monster_delta_time[2];
    }
}

} // namespace

std::string cGame::GetLevelListName() const {
    return mainLevelSet ? "vantor.lvs" : "vantor1.lvs";
}

bool cGame::ReadLevelList(const std::string& path) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) {
        g_Log.Print("GAME: level list %s cannot be read - no levels to choose\n", path.c_str());
        return false;
    }
    // A list without a level is reported but still accepted: its header is read and the result is
    // true.
    if (std::none_of(lines.begin(), lines.end(),
                     [](const std::string& line) { return !line.empty() && line[0] == 'L'; }))
        g_Log.Print("GAME: level list %s holds no level - no levels to choose\n", path.c_str());
    const LevelListHeader header = ParseLevelListHeader(lines);
    levelCount = header.levelCount;
    levelsPerGroup = header.levelsPerGroup;
    // The files hold what the last run left; once read, the game's own
    // values are newer (they are written back only at shut-down), so a list
    // read again when a game starts must not take back this run's progress.
    if (!progressLoaded) {
        ReadProgressFile("mul.dat", reachedLevel[0], savedLevel[0]);
        ReadProgressFile("mul1.dat", reachedLevel[1], savedLevel[1]);
    }
    // Each set's values are kept within the levels of its own list, once
    // that list has been read.
    const std::size_t slash = path.find_last_of("/\\");
    // The file name alone picks the set: vantor1.lvs is set 1, and any other name counts as set 0.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    setLevelCount[name == "vantor1.lvs" ? 1 : 0] = levelCount;
    for (int i = 0; i < 2; ++i) {
        // A count of 0 means this set's list has not been read yet, so its progress gets no real
        // upper limit for now.
        const int count = setLevelCount[i] > 0 ? setLevelCount[i] : INT_MAX;
        const int reached = ClampProgress(reachedLevel[i], count);
        const int saved = ClampProgress(savedLevel[i], count);
        // One past the last level is what winning the last level leaves.
        const bool allWon = count != INT_MAX && reachedLevel[i] == count + 1;
        // allWon affects the message alone: with 30 levels, a reached value of 31 goes through
        // ClampProgress without being reported for it.
        if ((reached != reachedLevel[i] && !allWon) || saved != savedLevel[i])
            g_Log.Print("GAME:    progress %i, %i of level set %i out of range - corrected\n",
                        reachedLevel[i], savedLevel[i], i);
        reachedLevel[i] = reached;
        savedLevel[i] = saved;
    }
    progressLoaded = true;
    return true;
}

bool cGame::LoadLevel(int levelIndex, const std::string& saveName, bool preview) {
    BeginLevelLoad(*this, levelIndex);
    LevelBlock block;
    // By now the old level is gone, so a failure here leaves no level loaded and level at -1.
    if (!ReadLevelBlock(*this, levelIndex, saveName, block))
        return false;
    level = block.number;
    g_Log.Print("GAME:    level found - ok\n");
    ApplyLevelBlock(*this, block);
    LoadLevelBackground(*this, block);
    BuildField(*this);
    PlaceBats(*this, preview);
    PlaceLevelObjects(*this, block, saveName.empty() ? GetLevelListName() : saveName);
    BuildWalls(*this);

    ConsoleAddLine("GAME: loading Ok: \n");
    const float now = g_Timer.GetTime();
    robotCount[0] = robotCount[1] = robotCount[2] = 0;
    // A preview has the field, bats, bricks and walls, but no bosses, no newly set wave clocks, no
    // music and no change of phase.
    if (preview)
        return true;

    PlaceBosses(*this, block, now);
    UpdateBossLifeBar();
    phase = GP_LEVEL_START_WAIT;
    sound.PlayMusic(levelMusic, true);
    g_Log.Print("GAME: Load level finished - ok\n");
    if (gui.panel)
        gui.panel->SetLevel(level);
    return true;
}

cBrick* cGame::CreateBrick(const LevelObjectRecord& record, float x, float y, bool worldPosition) {
    // SpawnRobot0 passes world coordinates, since destroyed spots are kept that way; records from
    // a level file are in percent.
    if (!worldPosition)
        RecordToWorld(fieldWidth, fieldHeight, record.x, record.y, x, y);
    auto* brick = new cBrick;
    const int model = BrickModelIndex(record.prize, record.shape, record.kind);
    const int shape = record.kind == BK_SPINNING ? SHAPE_BOX : record.shape;
    if (!AddObject(brick, model, 0, shape, 0, x, y, 0.0f, 0.0f, 0.0f, 0.0f, 5000.0f, false,
                   nullptr)) {
        // Not counted: a brick nobody can see must not hold the level open.
        g_Log.Print("GAME:    brick of kind %i without model %i skipped - failed\n", record.kind,
                    model);
        delete brick;
        return nullptr;
    }
    if (record.shape == SHAPE_TRIANGLE) {
        brick->body->shape.type = SHAPE_TRIANGLE;
        brick->body->shape.size[0] = 3.0f;
    }
    if (record.angle != 0.0f && brick->model != nullptr) {
        brick->model->rotate = true;
        brick->model->angleY = 0.0f;
        brick->model->angleZ = record.angle;
    }
    // A chameleon acts as a simple brick while brickKind still tells what it was made as. It is
    // set active below so that LevelEvents calls its Update.
    brick->type = record.kind == BK_CHAMELEON ? BT_SIMPLE : record.kind;
    brick->brickKind = record.kind;
    brick->scoreValue = 1;
    if (record.kind == BK_CHAMELEON)
        brick->active = true;
    if (brick->counts && CountsTowardLevelEnd(record.kind))
        BricksLeft += 1;
    brick->counts = false;
    brick->prize = record.prize;
    if (record.lock == 1) {
        tips.RequestTip("tip1");
        brick->SetLockModel();
    } else if (record.lock == 2) {
        brick->active = true;
        brick->spinning = true;
        if (brick->model != nullptr)
            brick->model->rotate = true;
    }
    if (record.kind != BK_SPINNING)
        brick->SetTexture(record.texture);
    brick->CreateBody();
    if (record.kind == BK_SPINNING) {
        if (brick->model != nullptr)
            brick->model->rotate = true;
        brick->active = true;
    }
    return brick;
}

cGravitator* cGame::CreateGravitator(const LevelObjectRecord& record) {
    float position[3];
    auto* gravitator = PlacePortal<cGravitator>(*this, record, OK_GRAVITATOR, 23, 0.1f, position);
    if (gravitator == nullptr)
        return nullptr;
    gravitator->effectModel = CloneOnLists(*this, "magnetto_ef.3ds", position);
    if (gravitator->effectModel != nullptr)
        gravitator->effectModel->hidden = true;
    return gravitator;
}

cTeleport* cGame::CreateTeleport(const LevelObjectRecord& record) {
    float position[3];
    auto* teleport = PlacePortal<cTeleport>(*this, record, OK_TELEPORT, 24, 3.0f, position);
    if (teleport == nullptr)
        return nullptr;
    // No pointer to the effect is kept in the teleport, unlike the gravitator's; the engine's list
    // alone carries it.
    if (cModel* effect = CloneOnLists(*this, "portal_ef.3ds", position))
        effect->StartAnimSet(0, ANIM_LOOP_FORWARD);
    return teleport;
}

bool cGame::LoadBoss(const float* position, int life, int bossId) {
    // life has three meanings: 0 is a boss with no life left, which is not made, a negative value
    // takes the life from the settings, and a positive one replaces it.
    if (life == 0)
        return false;
    auto* boss = new cBoss;
    const float still[3] = {0.0f, 0.0f, 0.0f};
    if (!AddObjectAt(boss, BossModelIndex(bossId), 0, SHAPE_CIRCLE, BF_CONSTANT_SPEED, position,
                     still, 10.0f, true, nullptr)) {
        delete boss;
        return false;
    }
    // The settings are read after the boss has been added, so a failure has to undo the
    // registration by hand: out of objects, out of the movers, the model marked dead, then the
    // body and the boss freed.
    if (!boss->LoadSettings(bossId)) {
        g_Log.Print("GAME:    boss%i.set cannot be read: boss left out - failed\n", bossId);
        objects.remove(boss);
        for (auto it = simulator.movers.begin(); it != simulator.movers.end(); ++it) {
            if (*it == boss->body) {
                simulator.movers.erase(it);
                break;
            }
        }
        // The model is not deleted but marked dead, and both pointers are cleared before the
        // delete, so the destructor finds neither a freed body nor the model.
        if (boss->model != nullptr)
            boss->model->dead = true;
        delete boss->body;
        boss->body = nullptr;
        boss->model = nullptr;
        delete boss;
        return false;
    }
    if (boss->model != nullptr)
        boss->model->rotate = true;
    if (life >= 0)
        boss->life = life;
    boss->StartGoing();
    // Only a boss with fresh life adds to the total; for a saved one PlaceBosses settles the sum
    // from the block's value. 0LL widens the addition beyond int, so it is capped at INT_MAX
    // before it could overflow.
    if (life < 0)
        bossInitLife =
            static_cast<int>(std::min<long long>(0LL + bossInitLife + boss->life, INT_MAX));
    return true;
}
