#pragma once

#include <vector>

// The 1-based numbers of the levels that get a thumbnail in a set of
// `levelCount` levels with groups of `levelsPerGroup`: the first level of
// each group, but never the very last level of the set.
std::vector<int> ThumbnailLevelNumbers(int levelCount, int levelsPerGroup);

// A thumbnail is a raw picture of this many pixels square, 3 bytes a pixel.
constexpr int kThumbnailSize = 128;
