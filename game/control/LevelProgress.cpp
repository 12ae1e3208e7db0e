/*
 * Turns two progress numbers into eight bytes and back by shifting, so the file reads alike
 * whatever the machine's byte order. Neither reading nor writing checks ranges; that is left to
 * ClampProgress, which needs the level count.
 */
#include "game/control/LevelProgress.h"

#include "app/Log.h"
#include "platform/Directory.h"
#include "platform/SafeFile.h"

#include <cstdint>
#include <cstdio>

namespace {

std::int32_t FromLittleEndian(const unsigned char* bytes) {
    // Each byte is widened to unsigned before its shift, so the top byte never shifts into a sign
    // bit: 2C 01 00 00 gives 300.
    const std::uint32_t value =
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

void ToLittleEndian(std::int32_t value, unsigned char* bytes) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

} // namespace

bool ReadProgressFile(const std::string& path, int& reached, int& saved) {
    std::FILE* file = OpenDataFile(path, "rb");
    if (file == nullptr)
        return false;
    unsigned char bytes[4];
    // A six-byte file sets reached, leaves saved as the caller had it, and still returns true.
    if (std::fread(bytes, 1, 4, file) == 4) {
        reached = FromLittleEndian(bytes);
        if (std::fread(bytes, 1, 4, file) == 4)
            saved = FromLittleEndian(bytes);
    }
    std::fclose(file);
    return true;
}

bool WriteProgressFile(const std::string& path, int reached, int saved) {
    unsigned char bytes[8];
    ToLittleEndian(reached, bytes);
    ToLittleEndian(saved, bytes + 4);
    if (WriteFileSafely(ResolveDataFilePath(path), bytes, sizeof bytes))
        return true;
    g_Log.Print("GAME: Save %s - failed\n", path.c_str());
    return false;
}

int ClampProgress(int value, int levelCount) {
    // An empty set counts as one level, so value 5 with count 0 gives 1.
    if (levelCount < 1)
        levelCount = 1;
    if (value < 1)
        return 1;
    return value > levelCount ? levelCount : value;
}
