#pragma once

#include "ui/widgets/Window.h"

// A progress bar: a back colour and a bar inset by 4 and 3 pixels.
class cProgress : public cWindow {
public:
    using cWindow::cWindow;

    void Render() override;

    float value = 0.0f; // 0..1
    float backColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float barColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
