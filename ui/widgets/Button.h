#pragma once

#include "ui/widgets/Window.h"

// A push button with images for its normal, hover and pressed looks.
class cButton : public cWindow {
public:
    cButton(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
            cGUIManager* manager, cWindow* parent, unsigned texture, int fontIndex);

    void Render() override;
    void SetStateRects(const TexRect& normal, const TexRect& hovered, const TexRect& down);

    unsigned normalTexture = 0;
    unsigned hoverTexture = 0;
    unsigned pressedTexture = 0;
    TexRect normalRect;
    TexRect hoverRect;
    TexRect pressedRect;
    bool pressed = false;
};

// A check box: the button's pressed flag is the ticked state.  It draws from
// the window texture: the normal rectangle is the ticked image, the hover
// rectangle the unticked one.
class cCheckBox : public cButton {
public:
    using cButton::cButton;

    void Render() override;
};
