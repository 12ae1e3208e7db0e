#pragma once

#include <string>
#include <vector>

// One line of the hiscore table.
class cHiscoreEntry {
public:
    cHiscoreEntry(const std::string& entryName, int entryDifficulty, int entryScore)
        : name(entryName), difficulty(entryDifficulty), score(entryScore) {}

    std::string name;
    int difficulty;
    int score;
};

// The table holds at most this many entries, best score first.
constexpr std::size_t HISCORE_TABLE_SIZE = 10;

// One record of the hiscore file's plain text: name, difficulty and score,
// each followed by the separator.
std::string HiscoreEntryToText(const cHiscoreEntry& entry);
// Complements every byte; the same call encodes and decodes the file.
void InvertBytes(std::string& text);
// "Easy", "Normal" or "Hard".
std::string GetDifficultyName(int difficulty);
// The name with every hiscore separator taken out, so that it cannot split
// its record.
std::string StripHiscoreSeparator(std::string name);
// The whole records of a decoded hiscore text, in file order.  A record
// whose difficulty or score is not a number is dropped; text after the last
// separator is ignored.  Any byte, NUL included, may stand in a name.
std::vector<cHiscoreEntry> ParseHiscoreText(const std::string& text);
// Best score first; equal scores keep their order.
void SortHiscores(std::vector<cHiscoreEntry>& table);
