// The hiscore table: the file "hs.dat" (plain text with every byte
// complemented), the ordering and entering rules, and the two list boxes of
// the hiscore dialog.
#include "app/Constants.h"
#include "app/Log.h"
#include "game/control/Game.h"
#include "game/control/GuiCalls.h"
#include "platform/Directory.h"
#include "platform/SafeFile.h"
#include "render/DataFile.h"
#include "ui/widgets/ListBox.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

namespace {

// sizeof counts the terminating NUL of the literal, hence the minus one. This holds only while
// HISCORE_SEPARATOR is an array or literal, not a pointer.
constexpr std::size_t kSeparatorLength = sizeof HISCORE_SEPARATOR - 1;
constexpr char kHiscoreFile[] = "hs.dat";

// A whole decimal number with an optional minus sign that fits an int.
bool ParseNumber(const std::string& token, int& value) {
    // Skips the sign. An empty token and a lone "-" both leave i at the end, so the next test
    // rejects them.
    std::size_t i = token.size() > 0 && token[0] == '-' ? 1 : 0;
    if (i == token.size())
        return false;
    long long n = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9')
            return false;
        n = n * 10 + (token[i] - '0');
        // Checked after each digit, so n stays far from overflowing a long long however long the
        // token is. The extra one lets the magnitude of INT_MIN through: "2147483648" passes here
        // and fails the range test below, while "-2147483648" is accepted.
        if (n > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (token[0] == '-')
        n = -n;
    if (n < INT_MIN || n > INT_MAX)
        return false;
    // Written on success only; a rejected token leaves the caller's value untouched.
    value = static_cast<int>(n);
    return true;
}

bool SameEntry(const cHiscoreEntry& a, const cHiscoreEntry& b) {
    return a.name == b.name && a.difficulty == b.difficulty && a.score == b.score;
}

} // namespace

// The score gets a separator too, because ParseHiscoreText completes a field only when it finds
// the separator behind it. The name must already be free of separators.
std::string HiscoreEntryToText(const cHiscoreEntry& entry) {
    return entry.name + HISCORE_SEPARATOR + std::to_string(entry.difficulty) + HISCORE_SEPARATOR +
           std::to_string(entry.score) + HISCORE_SEPARATOR;
}

void InvertBytes(std::string& text) {
    // The complement is computed as an int and cut back to its low byte: 0x41 becomes 0xBE, and a
    // second call gives 0x41 again.
    for (char& c : text)
        c = static_cast<char>(~static_cast<unsigned char>(c));
}

std::string GetDifficultyName(int difficulty) {
    if (difficulty == 0)
        return "Easy";
    if (difficulty == 1)
        return "Normal";
    // Every value other than 0 and 1 ends here, negative ones included, so a number read from the
    // file needs no range check.
    return "Hard";
}

std::string StripHiscoreSeparator(std::string name) {
    // The search starts again from the front after each removal, since the pieces on either side
    // may join into a new separator. With "ab" as separator, "aabb" would become "ab" and then
    // empty.
    for (auto at = name.find(HISCORE_SEPARATOR); at != std::string::npos;
         at = name.find(HISCORE_SEPARATOR))
        name.erase(at, kSeparatorLength);
    return name;
}

std::vector<cHiscoreEntry> ParseHiscoreText(const std::string& text) {
    std::vector<cHiscoreEntry> table;
    std::string fields[3];
    int field = 0;
    std::size_t start = 0;
    for (std::size_t at = text.find(HISCORE_SEPARATOR); at != std::string::npos;
         at = text.find(HISCORE_SEPARATOR, start)) {
        fields[field] = text.substr(start, at - start);
        start = at + kSeparatorLength;
        if (++field < 3)
            continue;
        // Reset before the numbers are checked, so that a bad record costs only itself and the
        // next field is again taken as a name.
        field = 0;
        int difficulty = 0, score = 0;
        if (ParseNumber(fields[1], difficulty) && ParseNumber(fields[2], score))
            table.emplace_back(ReadName(fields[0], "the hiscores"), difficulty, score);
    }
    return table;
}

// AddHiscore appends before sorting, so a stable sort ranks a new entry below older ones of equal
// score.
void SortHiscores(std::vector<cHiscoreEntry>& table) {
    std::stable_sort(
        table.begin(), table.end(),
        [](const cHiscoreEntry& a, const cHiscoreEntry& b) { return a.score > b.score; });
}

std::string cGame::HiscorePath(const std::string& fileName) const {
    // Without a base directory the bare file name is used, relative to the working directory.
    return baseDir.empty() ? fileName : baseDir + "/data/" + fileName;
}

void cGame::LoadHiscores(const std::string& fileName) {
    hiscores.clear();
    // Set before the read and kept when it fails, so that EnterHiscore may still save the table.
    hiscoresLoaded = true;
    hiscoresUnreadable = false;
    const std::string path = HiscorePath(fileName);
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, bytes)) {
        ConsoleAddLine("GAME: loading hircores failed. Data file open error\n");
        if (errno == ENOENT) {
            // A first start: the table begins empty and makes the file.
            g_Log.Print("GAME:    %s not there yet: the table starts empty\n", fileName.c_str());
            return;
        }
        hiscoresUnreadable = true;
        g_Log.Print("GAME:    %s cannot be read, kept as it is - failed\n", fileName.c_str());
        return;
    }
    std::string text(bytes.begin(), bytes.end());
    InvertBytes(text);
    hiscores = ParseHiscoreText(text);
    // A file of zero length counts as a valid empty table; only content that yields no record is
    // marked unreadable.
    if (hiscores.empty() && !text.empty()) {
        hiscoresUnreadable = true;
        g_Log.Print("GAME:    %s holds no readable hiscore (%i bytes), kept as it is - failed\n",
                    fileName.c_str(), static_cast<int>(text.size()));
        return;
    }
    // Sorting comes before the cut below, so the entries dropped are the lowest scores.
    SortHiscores(hiscores);
    if (hiscores.size() > HISCORE_TABLE_SIZE) {
        g_Log.Print("GAME:    %s holds %i entries: the best %i kept\n", fileName.c_str(),
                    static_cast<int>(hiscores.size()), static_cast<int>(HISCORE_TABLE_SIZE));
        hiscores.erase(hiscores.begin() + HISCORE_TABLE_SIZE, hiscores.end());
    }
}

bool cGame::SaveHiscores(const std::string& fileName) {
    const std::string path = HiscorePath(fileName);
    if (hiscoresUnreadable) {
        // The table began empty over a file that could not be read: that
        // file stays until the table holds something of its own, and then
        // it is kept beside the new one.
        if (hiscores.empty())
            return true;
        if (MoveFileAside(path, ".bad")) {
            g_Log.Print("GAME:    the unreadable %s is kept as %s.bad\n", fileName.c_str(),
                        fileName.c_str());
        } else if (errno != ENOENT) {
            g_Log.Print("GAME:    the unreadable %s cannot be kept as %s.bad: the table is not "
                        "saved - failed\n",
                        fileName.c_str(), fileName.c_str());
            return false;
        }
        // Reached once the old file is moved aside or absent. After a failed move the flag stays
        // set, and the next save tries again.
        hiscoresUnreadable = false;
    }
    std::string text;
    for (const cHiscoreEntry& entry : hiscores)
        text += HiscoreEntryToText(entry);
    InvertBytes(text);
    if (WriteFileSafely(path, text))
        return true;
    g_Log.Print("GAME: saving hiscores to %s failed: the old file is kept - failed\n",
                fileName.c_str());
    return false;
}

void cGame::AddHiscore(const cHiscoreEntry& entry) {
    if (entry.score == 0)
        return;
    const cHiscoreEntry added(StripHiscoreSeparator(entry.name), entry.difficulty, entry.score);
    hiscores.push_back(added);
    SortHiscores(hiscores);
    if (hiscores.size() > HISCORE_TABLE_SIZE)
        hiscores.erase(hiscores.begin() + HISCORE_TABLE_SIZE, hiscores.end());
    // The position is known only after sorting and cutting; -1 remains if the entry did not make
    // the table.
    newestHiscore = -1;
    for (std::size_t i = 0; i < hiscores.size(); ++i) {
        if (hiscores[i].name == added.name && hiscores[i].score == added.score) {
            newestHiscore = static_cast<int>(i);
            break;
        }
    }
}

void cGame::EnterHiscore(const cHiscoreEntry& entry) {
    // Stripped here as well as in AddHiscore, so that the name compares equal to those kept in
    // gameHiscores.
    const cHiscoreEntry player(StripHiscoreSeparator(entry.name), entry.difficulty, entry.score);
    const std::vector<cHiscoreEntry> before = hiscores;
    // The player's earlier entry of this game (a save and leave before a
    // continue) makes way for the latest score.
    for (auto earlier = gameHiscores.begin(); earlier != gameHiscores.end(); ++earlier) {
        if (earlier->name != player.name)
            continue;
        auto inTable = std::find_if(hiscores.begin(), hiscores.end(),
                                    [&](const cHiscoreEntry& e) { return SameEntry(e, *earlier); });
        // The earlier entry may have been pushed out of the table by better scores, so not finding
        // it is normal.
        if (inTable != hiscores.end())
            hiscores.erase(inTable);
        // The erase invalidates the loop's iterator; the break must follow directly.
        gameHiscores.erase(earlier);
        break;
    }
    AddHiscore(player);
    // Remembered even when the score missed the table, so the player's next entry replaces this
    // one.
    if (player.score != 0)
        gameHiscores.push_back(player);
    // On disk at once, so that no later end of the game can lose it.
    const bool changed = before.size() != hiscores.size() ||
                         !std::equal(before.begin(), before.end(), hiscores.begin(), SameEntry);
    // Saving a table that was never loaded would replace the file's entries with this game's
    // alone.
    if (changed && hiscoresLoaded)
        SaveHiscores(kHiscoreFile);
}

void cGame::FillHiscoreLists(cListBox& nameList, cListBox& scoreList) {
    nameList.Clear();
    scoreList.Clear();
    int rank = 1;
    for (const cHiscoreEntry& entry : hiscores) {
        std::string name = entry.name;
        // Pads short names to eight characters to align the difficulty column; longer names are
        // not cut.
        if (name.size() < 8)
            name.append(8 - name.size(), ' ');
        nameList.AppendText(std::to_string(rank) + ". " + (rank <= 9 ? " " : "") + name + "      " +
                            GetDifficultyName(entry.difficulty) + "\n");
        scoreList.AppendText("   " + std::to_string(entry.score) + "\n");
        ++rank;
    }
    // The rank carries on from the entries: after three of them, rows 4 to 10 get placeholders.
    // The 10 has to match HISCORE_TABLE_SIZE.
    for (; rank <= 10; ++rank) {
        nameList.AppendText(std::to_string(rank) + ". " + (rank <= 9 ? " " : "") + "---\n");
        scoreList.AppendText("   ---\n");
    }
}
