#pragma once

#include <string>

// How far the player has come in a level set, kept in a file of two 32-bit
// little-endian ints: the levels reached, then the level last left (index +
// 1).

// Takes each value only when its four bytes could be read; false when the
// file cannot be opened.
bool ReadProgressFile(const std::string& path, int& reached, int& saved);
// Replaces the file whole; false (logged, the old file kept) on failure.
bool WriteProgressFile(const std::string& path, int reached, int saved);
// A progress value brought into 1..levelCount, so that a damaged file can
// neither unlock levels the set does not have nor point past its list.
int ClampProgress(int value, int levelCount);
