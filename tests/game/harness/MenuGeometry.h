#pragma once

// Where a point of the GUI's virtual 1024 x 768 space lies on a screenshot
// of the game in its default mode: 800x600, a borderless window centred on
// the test server's 1024x768 screen.  Virtual y counts from the bottom.
inline int MenuScreenX(int virtualX) {
    return 112 + static_cast<int>(virtualX * 800 / 1024.0);
}
inline int MenuScreenY(int virtualY) {
    return 84 + 600 - static_cast<int>(virtualY * 600 / 768.0);
}
