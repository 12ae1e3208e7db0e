#pragma once

#include "game/control/LevelObjectRecord.h"

#include <string>
#include <vector>

// The header of a level-list file: the number of levels and the group size of
// the level grid.
struct LevelListHeader {
    int levelCount = 0;
    int levelsPerGroup = 0;
};

// The most levels a list file can announce (and the largest group size): far
// beyond any real set, small enough that a hostile header cannot stall the
// level grid or overflow its group arithmetic.
constexpr long long MAX_LIST_LEVELS = 100000;

// Reads the header ("[levels]", "[delta_level]" up to "[end]") of the lines of
// a list file.  A count of 0 or less becomes 1, a group size of 0 or less
// becomes 10; larger values than MAX_LIST_LEVELS become MAX_LIST_LEVELS.
LevelListHeader ParseLevelListHeader(const std::vector<std::string>& lines);

// The number on one header value line, bounded to 0..MAX_LIST_LEVELS (0 for
// a value of 0 or less, or none).
int ReadHeaderCount(const std::string& line);

// The level count as the thumbnail run reads it: the first value line after
// "[levels]" (empty and comment lines skipped), bounded as the header's; 0
// when there is none or it is 0 or less.
int ListedLevelCount(const std::vector<std::string>& lines);

// The player lines of a "user1{" or "user2{" block; a field is set only when
// its line was there.
struct LevelPlayerRecord {
    bool present = false;
    bool hasName = false, hasScore = false, hasLives = false, hasMonsterKills = false;
    std::string name;
    int score = 0;
    int lives = 0;
    int monsterKills = 0;
};

// Everything a level block says, before anything is built from it.  Values
// whose "has" flag is clear were not in the block and keep the game's.
struct LevelBlock {
    int number = -1;
    bool hasTheme = false;
    int theme = 0;
    std::string music; // empty: no music
    std::vector<int> bossIds;
    std::vector<int> bossLives;
    bool hasBossInitLife = false;
    int bossInitLife = 0;
    bool hasDifficulty = false;
    int difficulty = 1;
    bool hasMainLevels = false;
    bool mainLevels = true;
    bool resetCamera = false; // a "Regime" line
    bool hasBackground = false;
    std::string background;
    std::vector<LevelObjectRecord> objects;
    std::vector<int> objectLines; // the file's line number (from 1) of each object
    LevelPlayerRecord players[2];
};

// Finds the block of level `levelIndex` (-1: the first block) among the lines
// of a list or save file and reads it.  False when there is no such block.
bool ParseLevelBlock(const std::vector<std::string>& lines, int levelIndex, LevelBlock& block);

// Splits an integer list at single spaces; an empty token (two spaces) adds 0.
void ParseIntList(const std::string& value, std::vector<int>& out);

// One object record "%i,%i,%.2f,%.2f,%.2f,%i,%i,%i"; false (record
// untouched) with fewer than eight fields.  The angle is stored negated.
bool ParseSaveRecord(const std::string& line, LevelObjectRecord& record);

// The world point of a record position in percent of the field.
void RecordToWorld(float fieldWidth, float fieldHeight, float px, float py, float& x, float& y);

// Index of the model table for a brick of the record's prize, shape and kind.
int BrickModelIndex(int prize, int shape, int kind);

// Index of the model table for a boss id.
int BossModelIndex(int bossId);
