#pragma once

#include <string>

// One line of the hiscore table.
class cHiscoreEntry {
public:
    cHiscoreEntry(const std::string& entryName, int entryDifficulty, int entryScore)
        : name(entryName), difficulty(entryDifficulty), score(entryScore) {}

    std::string name;
    int difficulty;
    int score;
};
