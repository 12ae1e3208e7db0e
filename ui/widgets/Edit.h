#pragma once

#include "ui/widgets/Window.h"

// A one-line text edit with a blinking caret while it takes the keys.
class cEdit : public cWindow {
public:
    cEdit(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
          cGUIManager* manager, cWindow* parent, unsigned texture, int fontIndex);

    void Enable(const bool& on) override;
    void OnChar(int character) override;
    void Render() override;

    TexRect backgroundRect;
    float caretTime = 0.0f;
    bool caretShown = true;
    int maxLength = 0; // 0 = no limit, neither of length nor of width
};
