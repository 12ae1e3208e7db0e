#pragma once

#include "ui/widgets/Window.h"

#include <cstddef>
#include <string>
#include <vector>

// A text label, drawn as one line or, with WF_WORD_WRAP, broken into lines
// at blanks and at '|'.
class cLabel : public cWindow {
public:
    cLabel(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
           cGUIManager* manager, cWindow* parent, unsigned texture, int fontIndex);

    void Resize(int& screenWidth, int& screenHeight) override;
    void Render() override;

    // Breaks the text into lines that fit the label's width.
    void Layout();
    // Lines times the character height when wrapped, else the screen height.
    int GetTextHeight();

    TexRect backgroundRect;
    std::vector<std::string> lines;
};

// The word wrap of Layout: text broken into lines of at most n characters.
// Every line takes at least one character, so narrow labels and long words
// still end.  At most maxLines lines are made; cut tells whether text was
// left over.  The work is in proportion to what is made, not to the text.
std::vector<std::string> WrapText(const std::string& text, int n,
                                  std::size_t maxLines = static_cast<std::size_t>(-1),
                                  bool* cut = nullptr);
