#pragma once

#include <functional>

// The display modes a settings file without a video section starts in, best
// first, each tried through `change` (width, height, depth) until one is
// accepted.  That one gives the game's resolution (1 = 640 x 480, 2 = 800 x
// 600) and colour depth; false when the display accepts none of them.
bool ChooseStartupMode(const std::function<bool(int, int, int)>& change, int& resolution,
                       int& colorDepth);
