/*
 * Turns the text lines of level lists and saves into plain records, and maps record values to
 * field positions and model table indices, without touching the game itself. The header readers
 * share ReadHeaderCount for their bounds, while ParseLevelBlock finds one level's block and hands
 * its lines to the integer list, object record and player line readers. No state is kept between
 * calls. The block parser writes what the lines name and leaves the caller's other fields as they
 * were, so it expects a freshly built LevelBlock.
 */
#include "game/control/LevelList.h"

#include "game/objects/Brick.h"
#include "game/objects/Prize.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

bool StartsWith(const std::string& line, const char* prefix) {
    return line.compare(0, std::strlen(prefix), prefix) == 0;
}

// The value after a prefix of `skip` characters (empty when the line is
// shorter).
std::string After(const std::string& line, std::size_t skip) {
    // substr throws when the start lies past the end, hence the test. A bare "Th" read with a skip
    // of 3 gives an empty string, which atoi turns into 0.
    return line.size() > skip ? line.substr(skip) : std::string();
}

int AtoiAfter(const std::string& line, std::size_t skip) {
    return std::atoi(After(line, skip).c_str());
}

// A line that opens a level block: 'L', one character, then the number.  A
// stray line that merely begins with 'L' (it still ends a block) opens none.
bool IsBlockStart(const std::string& line) {
    if (line.size() < 3 || line[0] != 'L')
        return false;
    // The character after 'L' may be anything: "L=12" and "L -1" open a block, while "L=-" does
    // not, for want of a digit.
    std::size_t digit = 2;
    if (line[digit] == '-' || line[digit] == '+')
        ++digit;
    return digit < line.size() && line[digit] >= '0' && line[digit] <= '9';
}

enum BlockMode { MODE_NONE, MODE_OBJECTS, MODE_PLAYER1, MODE_PLAYER2 };

void ReadPlayerLine(const std::string& line, LevelPlayerRecord& player) {
    // A line that reaches a player block sets present whether its key is known or not; an empty
    // block leaves it clear.
    player.present = true;
    if (StartsWith(line, "Name=")) {
        player.name = After(line, 5);
        player.hasName = true;
    } else if (StartsWith(line, "M=")) {
        player.score = AtoiAfter(line, 2);
        player.hasScore = true;
    } else if (StartsWith(line, "E=")) {
        player.lives = AtoiAfter(line, 2);
        player.hasLives = true;
    } else if (StartsWith(line, "Mon=")) {
        player.monsterKills = AtoiAfter(line, 4);
        player.hasMonsterKills = true;
    }
}

} // namespace

int ReadHeaderCount(const std::string& line) {
    // strtoll saturates where atoi would wrap.
    const long long value = std::strtoll(line.c_str(), nullptr, 10);
    return value <= 0 ? 0 : static_cast<int>(std::min(value, MAX_LIST_LEVELS));
}

int ListedLevelCount(const std::vector<std::string>& lines) {
    bool inLevels = false;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == ';')
            continue;
        // The first line after "[levels]" settles the result whatever it holds; a section name
        // there reads as 0.
        if (inLevels)
            return ReadHeaderCount(line);
        inLevels = line == "[levels]";
    }
    return 0;
}

LevelListHeader ParseLevelListHeader(const std::vector<std::string>& lines) {
    LevelListHeader header;
    int levels = 0, perGroup = 0;
    enum { NONE, LEVELS, DELTA } section = NONE;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == ';')
            continue;
        // Level blocks that follow would otherwise be read as values of the last section, where a
        // later line replaces an earlier one.
        if (line == "[end]")
            break;
        if (line == "[levels]")
            section = LEVELS;
        else if (line == "[delta_level]")
            section = DELTA;
        else if (section == LEVELS)
            levels = ReadHeaderCount(line);
        else if (section == DELTA)
            perGroup = ReadHeaderCount(line);
    }
    // Negative values are refused like zero: a list never has fewer than one
    // level or groups of fewer than one.  Neither can exceed what a list
    // holds, which also keeps the grid's "first + step" sums in range.
    header.levelCount = levels == 0 ? 1 : levels;
    header.levelsPerGroup = perGroup == 0 ? 10 : perGroup;
    return header;
}

// Entries are appended to what out already holds, so two such lines in a block add up. "5  7"
// gives 5, 0, 7, and a trailing space adds nothing: "5 " gives 5.
void ParseIntList(const std::string& value, std::vector<int>& out) {
    std::string token;
    for (char c : value) {
        if (c == ' ') {
            out.push_back(std::atoi(token.c_str()));
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty())
        out.push_back(std::atoi(token.c_str()));
}

bool ParseSaveRecord(const std::string& line, LevelObjectRecord& record) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string::npos) {
            // An empty field after the final comma is dropped, whereas one between commas counts
            // and reads as 0. So "1,2,3,4,5,6,7," has seven fields and is refused.
            if (start < line.size())
                fields.push_back(line.substr(start));
            break;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    if (fields.size() < 8)
        return false;
    record.shape = std::atoi(fields[0].c_str());
    record.kind = std::atoi(fields[1].c_str());
    record.x = static_cast<float>(std::atof(fields[2].c_str()));
    record.y = static_cast<float>(std::atof(fields[3].c_str()));
    record.angle = -static_cast<float>(std::atof(fields[4].c_str()));
    record.prize = std::atoi(fields[5].c_str());
    record.lock = std::atoi(fields[6].c_str());
    record.texture = std::atoi(fields[7].c_str());
    return true;
}

bool ParseLevelBlock(const std::vector<std::string>& lines, int levelIndex, LevelBlock& block) {
    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!IsBlockStart(line))
            continue;
        const int number = AtoiAfter(line, 2);
        if (levelIndex == -1 || number == levelIndex) {
            block.number = number;
            break;
        }
    }
    if (i == lines.size())
        return false;

    BlockMode mode = MODE_NONE;
    for (++i; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == 'L')
            break;
        // Keywords are tested ahead of the mode, so they count inside braces as well. The skip is
        // the keyword's length plus one separator: "Th=2" gives theme 2.
        if (StartsWith(line, "Th")) {
            block.hasTheme = true;
            block.theme = AtoiAfter(line, 3);
        } else if (StartsWith(line, "Mus")) {
            block.music = After(line, 4);
        } else if (StartsWith(line, "Boss")) {
            ParseIntList(After(line, 5), block.bossIds);
        } else if (StartsWith(line, "BLife")) {
            ParseIntList(After(line, 6), block.bossLives);
        } else if (StartsWith(line, "BInitLife")) {
            block.hasBossInitLife = true;
            block.bossInitLife = AtoiAfter(line, 10);
        } else if (StartsWith(line, "Diff")) {
            const int difficulty = AtoiAfter(line, 5);
            block.hasDifficulty = true;
            block.difficulty = difficulty < 0 || difficulty > 2 ? 1 : difficulty;
        } else if (StartsWith(line, "MainLevels")) {
            block.hasMainLevels = true;
            block.mainLevels = After(line, 11) == "1";
        } else if (StartsWith(line, "Regime")) {
            block.resetCamera = true;
        } else if (StartsWith(line, "Back1")) {
            // An old second background name: not used.
        } else if (StartsWith(line, "Back")) {
            // The "Back1" test stands ahead of this one because such a line also begins with
            // "Back" and would otherwise be taken as the background.
            block.hasBackground = true;
            block.background = After(line, 5);
        } else if (StartsWith(line, "br{")) {
            mode = MODE_OBJECTS;
        } else if (StartsWith(line, "user1{")) {
            mode = MODE_PLAYER1;
        } else if (StartsWith(line, "user2{")) {
            mode = MODE_PLAYER2;
        } else if (line[0] == '}') {
            mode = MODE_NONE;
        } else if (mode == MODE_OBJECTS) {
            LevelObjectRecord record;
            if (ParseSaveRecord(line, record)) {
                block.objects.push_back(record);
                // Kept in step with objects, one entry for one accepted record; i counts from 0,
                // file lines from 1.
                block.objectLines.push_back(static_cast<int>(i) + 1);
            }
        } else if (mode == MODE_PLAYER1) {
            ReadPlayerLine(line, block.players[0]);
        } else if (mode == MODE_PLAYER2) {
            ReadPlayerLine(line, block.players[1]);
        }
    }
    return true;
}

void RecordToWorld(float fieldWidth, float fieldHeight, float px, float py, float& x, float& y) {
    // A 62 by 52 field puts 50 percent across at x = 0 and 0 percent at -31; upwards, 0 percent
    // lies at -27 and 100 percent at 25.
    x = fieldWidth * px / 100.0f - fieldWidth / 2.0f;
    y = fieldHeight * py / 100.0f - 27.0f;
}

int BrickModelIndex(int prize, int shape, int kind) {
    // The prize outranks the kind, and the kind outranks the shape: a key brick gets model 20
    // whatever else it is, and the shape decides only for kinds the first switch does not list.
    if (prize == PK_KEY)
        return 20;
    switch (kind) {
    case BK_BOMB:
    case BK_BALL:
    case BK_MYSTERY:
    case BK_BALL_SOURCE:
        return 20;
    case BK_EXPLOSIVE:
        return 19;
    case BK_TOP_ONLY:
        return 18;
    case BK_SPINNING:
        return 52;
    default:
        break;
    }
    switch (shape) {
    case 1:
        return 13;
    case 4:
        return 14;
    case 5:
        return 15;
    case 20:
        return 50;
    case 21:
        return 51;
    default:
        return 1;
    }
}

int BossModelIndex(int bossId) {
    // Ids outside the list, 5 among them, fall back to model 25.
    switch (bossId) {
    case 1:
        return 26;
    case 2:
        return 27;
    case 3:
        return 28;
    case 4:
        return 29;
    case 6:
        return 31;
    case 7:
        return 32;
    case 8:
        return 33;
    default:
        return 25;
    }
}
