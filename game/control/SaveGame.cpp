// The one save slot: "autosave.dat" in "data//save", a level block of the
// level-list grammar with the players' blocks after it.  Writing it and
// loading it back meet in that grammar.
#include "game/control/SaveGame.h"

#include "app/Log.h"
#include "game/control/Game.h"
#include "game/objects/Boss.h"
#include "game/objects/Brick.h"
#include "game/objects/Monster.h"
#include "game/physics/PhisicObject.h"
#include "platform/Directory.h"
#include "platform/SafeFile.h"
#include "platform/ScopedDirectory.h"
#include "render/Model.h"
#include "ui/screens/MainDlg.h"
#include "ui/screens/Panel.h"

#include <cstdio>
#include <map>

namespace {

// Writes the running game out as text and starts it again from that text. SaveGame lists the level
// settings, the living bosses, the bricks, gravitators and teleports, then the players; the record
// helpers turn each object into one line of the "br" block. Positions pass through WorldToRecord,
// so they are stored as percentages of the field. AutoSave prepares the directory and then calls
// SaveGame, while Continue goes through LoadGame, which leaves the parsing to LoadLevel. Both
// directions share this file name, and HasAutoSave looks for it too.
constexpr char kAutoSave[] = "autosave.dat";

float ModelAngle(const cGameObject& object) {
    return object.model != nullptr ? object.model->angleZ : 0.0f;
}

// Hits a brick has left, as a kind the level loader builds.
int SavedBrickKind(const cBrick& brick) {
    // A double or triple brick that has been hit has a type below its kind, and that type is saved
    // instead. A triple brick whose type has dropped to BK_DOUBLE comes back as a double. An
    // untouched brick, or a type below BT_SIMPLE, keeps the original kind.
    if ((brick.brickKind == BK_DOUBLE || brick.brickKind == BK_TRIPLE) && brick.type >= BT_SIMPLE &&
        brick.type < brick.brickKind)
        return brick.type;
    return brick.brickKind;
}

void AppendPlayer(std::string& out, const char* block, const cUser& player) {
    out += std::string(block) + "{\n";
    out += "Name=" + player.name + "\n";
    out += "M=" + std::to_string(player.score) + "\n";
    out += "E=" + std::to_string(player.lives) + "\n";
    out += "Mon=" + std::to_string(player.monsterKillsLeft) + "\n";
    out += "}" + std::string(block) + "\n";
}

} // namespace

// Maps x from a field centred on 0 and y from a bottom edge at -27 to percentages. With a width of
// 40, x = -20 gives 0 and x = 0 gives 50; with a height of 54, y = 0 gives 50. Both sizes must be
// non-zero, since they divide.
void WorldToRecord(float fieldWidth, float fieldHeight, float x, float y, float& px, float& py) {
    px = (fieldWidth / 2.0f + x) / (fieldWidth * 0.01f);
    py = (y + 27.0f) / (fieldHeight * 0.01f);
}

// The position is a parameter because a brick being carried is saved at its destination, not where
// its body is now.
LevelObjectRecord BrickSaveRecord(const cBrick& brick, const float* position, float fieldWidth,
                                  float fieldHeight) {
    LevelObjectRecord record;
    record.shape = brick.body != nullptr ? brick.body->shape.type : 0;
    record.kind = SavedBrickKind(brick);
    WorldToRecord(fieldWidth, fieldHeight, position[0], position[1], record.x, record.y);
    record.angle = ModelAngle(brick);
    record.prize = brick.prize;
    // A lock model takes precedence: a brick that is both locked and spinning is saved as 1.
    record.lock = brick.lockModel != nullptr ? 1 : brick.spinning ? 2 : -1;
    record.texture = brick.textureNumber;
    return record;
}

// Without a body the record keeps its default position 0, 0; SaveGame has already skipped such
// objects.
LevelObjectRecord PortalSaveRecord(const cGameObject& object, float fieldWidth, float fieldHeight) {
    LevelObjectRecord record;
    record.shape = 2;
    record.kind = object.kind;
    if (object.body != nullptr)
        WorldToRecord(fieldWidth, fieldHeight, object.body->position[0], object.body->position[1],
                      record.x, record.y);
    record.angle = ModelAngle(object);
    record.prize = 0;
    record.lock = -1;
    record.texture = -1;
    return record;
}

// The sign of the angle flips here and not in the record builders, which store the model's own
// angle: 90 is written as -90.00.
std::string FormatSaveRecord(const LevelObjectRecord& record) {
    char line[160];
    // An unturned object reads 0.00, not -0.00.
    const float angle = record.angle == 0.0f ? 0.0f : -record.angle;
    std::snprintf(line, sizeof line, "%i,%i,%.2f,%.2f,%.2f,%i,%i,%i", record.shape, record.kind,
                  record.x, record.y, angle, record.prize, record.lock, record.texture);
    return line;
}

// The path used without a base directory is relative, so callers must resolve it from the
// directory the game started in.
std::string cGame::SaveDirectory() const {
    return baseDir.empty() ? std::string("data//save") : baseDir + "/data/save";
}

bool cGame::SaveGame(const std::string& name) {
    std::string out;
    out += "L=" + std::to_string(level) + "\n";
    out += "Th=" + std::to_string(theme) + "\n";
    out += "Mus=" + levelMusic + "\n";
    out += "Back=" + background + "\n";
    out += "Diff=" + std::to_string(difficulty) + "\n";
    out += std::string("MainLevels=") + (mainLevelSet ? "1" : "0") + "\n";
    out += "Regime=1\n";

    std::string ids, lives;
    for (const cGameObject* object : objects) {
        if (object->dead || object->kind != OK_BOSS)
            continue;
        const auto* boss = static_cast<const cBoss*>(object);
        // A boss can be out of life before it is marked dead; it is left out as well.
        if (boss->life <= 0)
            continue;
        // The two lists run in parallel: the first life belongs to the first boss number, so both
        // must grow together.
        if (!ids.empty()) {
            ids += " ";
            lives += " ";
        }
        ids += std::to_string(boss->number);
        lives += std::to_string(boss->life);
    }
    if (!ids.empty())
        out += "Boss=" + ids + "\n";
    if (!lives.empty()) {
        out += "BLife=" + lives + "\n";
        out += "BInitLife=" + std::to_string(bossInitLife) + "\n";
    }

    // A brick on its way to a destroyed brick's spot is saved at that spot.
    std::map<const cBrick*, const float*> carried;
    // This pass must finish before the bricks are written, because a robot may come after its
    // brick in the object list.
    for (const cGameObject* object : objects) {
        if (object->dead || object->kind != OK_MONSTER0)
            continue;
        const auto* robot = static_cast<const cMonster0*>(object);
        if (robot->carried != nullptr)
            carried[robot->carried] = robot->target;
    }
    out += "br{\n";
    for (const cGameObject* object : objects) {
        // The check for a body also covers the brick branch below, which reads the body's position
        // directly.
        if (object->dead || object->body == nullptr)
            continue;
        if (object->kind == OK_BRICK) {
            const auto* brick = static_cast<const cBrick*>(object);
            const auto spot = carried.find(brick);
            const float* position = spot != carried.end() ? spot->second : brick->body->position;
            out += FormatSaveRecord(BrickSaveRecord(*brick, position, fieldWidth, fieldHeight));
            out += "\n";
        } else if (object->kind == OK_GRAVITATOR || object->kind == OK_TELEPORT) {
            out += FormatSaveRecord(PortalSaveRecord(*object, fieldWidth, fieldHeight)) + "\n";
        }
    }
    out += "}br\n";
    AppendPlayer(out, "user1", players[0]);
    if (bats[1] != nullptr)
        AppendPlayer(out, "user2", players[1]);

    // Only into the save directory itself: when it cannot be entered nothing
    // is written anywhere else.
    bool written = false;
    {
        const cScopedDirectory back;
        // The name carries no directory, so entering the save directory must come first; if that
        // fails, the && skips the write.
        written = SetCurrentDirectoryPath(SaveDirectory()) && WriteFileSafely(name, out);
    }
    if (!written) {
        g_Log.Print("GAME: save %s cannot be written: the old save is kept - failed\n",
                    name.c_str());
        return false;
    }
    g_Log.Print("GAME: game saved to %s - ok\n", name.c_str());
    return true;
}

bool cGame::AutoSave() {
    const std::string directory = SaveDirectory();
    {
        // Entering the directory only tests that it exists. The scope ends before SaveGame runs,
        // so a relative path is resolved from the starting directory again.
        const cScopedDirectory back;
        if (!SetCurrentDirectoryPath(directory))
            CreateDirectoryPath(directory);
    }
    // Stored 1-based, with slot 0 for the main level set and slot 1 for any other: index 4 is kept
    // as 5.
    savedLevel[mainLevelSet ? 0 : 1] = level + 1;
    return SaveGame(kAutoSave);
}

// Level index -1 together with a file name loads the save instead of a listed level. The reset
// comes first, and on failure the menu stays up and the game is not resumed.
bool cGame::LoadGame(const std::string& name) {
    ResetLevel();
    if (!LoadLevel(-1, name, false))
        return false;
    ReadLevelList("data//" + GetLevelListName());
    HideMainMenu();
    OpenHud();
    Resume();
    return true;
}

void cGame::Continue() {
    tips.SwitchOn(false);
    // The save is of a one-player game, as the new-game dialog starts them;
    // after a restart the count would still be that of no game at all, which
    // puts the bat off the middle.
    playerCount = 1;
    if (!LoadGame(kAutoSave)) {
        g_Log.Print("GAME: the saved game cannot be continued - failed\n");
        if (gui.mainDlg) {
            gui.mainDlg->CloseSubDialog();
            gui.mainDlg->UpdateButtonImages();
        }
        return;
    }
    gameHiscores.clear();
    // Runs after the load, so that names, scores and the second bat are those of the restored
    // game; each player gets one entry.
    for (int i = 0; i < (bats[1] != nullptr ? 2 : 1); ++i)
        gameHiscores.emplace_back(StripHiscoreSeparator(players[i].name), difficulty,
                                  players[i].score);
    if (gui.panel)
        gui.panel->ShowPlayerWidgets(true);
}

// Tells only that the file can be opened; whether its contents load is found out in LoadGame.
bool cGame::HasAutoSave() {
    std::FILE* file = OpenDataFile(SaveDirectory() + "/" + kAutoSave, "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}
