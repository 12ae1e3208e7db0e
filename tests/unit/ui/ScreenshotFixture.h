#pragma once

// Dialogs of the game's GUI drawn with OpenGL in a real window at a given
// size, kept as pictures next to the build's game directory for a look.
#include "ui/screens/GameGUIManager.h"
#include "ui/widgets/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Pixels of a rectangle (screen pixels, bottom-up) that are nearly white.
int BrightPixels(const std::vector<unsigned char>& rgb, int w, const rect& r);

// Where a control is drawn on the frame.
inline rect Inside(const cWindow& w) {
    return w.DrawRect();
}

class ScreensScreenshot : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    // Draws what `prepare` sets up in a real window at the parameter's size,
    // saves the frame as name-width.png and hands it to `check`.
    void
    Draw(const std::string& name, const std::function<void(cGameGUIManager&)>& prepare,
         const std::function<void(cGameGUIManager&, const std::vector<unsigned char>&)>& check);
};
