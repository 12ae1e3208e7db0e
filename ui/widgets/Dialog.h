#pragma once

#include "ui/widgets/Window.h"

// A container window (a menu page, the console, the HUD): owns its child
// controls, routes mouse and key input to them, draws a background image and
// an optional title bar, and is opened and closed.
class cDialog : public cWindow {
public:
    cDialog(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
            unsigned texture, int fontIndex, cWindow* parent, cGUIManager* manager);

    void OnMouseDown(int x, int y) override;
    void OnMouseUp(int x, int y) override;
    void OnKeyDown(int key) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseDrag(int x, int y) override;
    void OnChar(int character) override;
    void Render() override;

    virtual void OnScrollBegin(int& controlId);
    virtual void OnScrollEnd(int& controlId);
    virtual void OnScrollChange(int& controlId, int& position);
    virtual void OnSelect(int& controlId, int& index);
    virtual int OnCommand(int& controlId);
    virtual void OnShow();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void Apply();
    virtual void OnHide();

    // Hiding also closes the dialog and calls OnHide; showing neither opens
    // it nor calls OnShow.
    void SetVisible(const bool& v);
    // Shows, opens and activates the dialog and starts its animation.
    void Open();
    void SetTextureRects(const TexRect& title, const TexRect& background);

    TexRect titleRect;
    TexRect backgroundRect;     // width 0.0: no background
    bool opaquePicture = false; // the dialog's picture has no alpha
    bool open = false;
    cWindow* pressedChild = nullptr;
    cWindow* keyChild = nullptr;
    int titleHeight = 32;
};
