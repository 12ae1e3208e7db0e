#pragma once

#include <string>

// Owner of the fonts and dialogs: routes input to them, animates and draws them.
class cGUIManager {
public:
    virtual ~cGUIManager() = default;
    virtual bool Init(const std::string& file, int& width, int& height);
    virtual void SetScreenSize(int& width, int& height);

    // Draws every dialog and the mouse cursor (in the engine's 2D mode).
    void Render();
    void ResizeAll();
    // Input in GUI coordinates (origin bottom left).
    virtual void OnKeyDown(unsigned key);
    void OnChar(unsigned character);
    // The main dialog and the active dialog see the pointer move.
    void OnMouseMove(int x, int y);
    void OnMouseDrag(int x, int y);
    void OnMouseDown(int x, int y);
    void OnMouseUp(int x, int y);
    virtual void OnRightMouseDown(int x, int y);
    void DeleteAll();
    // Width in screen pixels of the text in the font.
    int GetTextExtent(int font, const std::string& text);

    int virtualWidth = 1024; // the virtual screen every layout is given in
    int virtualHeight = 768;
    int screenWidth = 0;
    int screenHeight = 0;
    bool ready = false;      // input is forwarded only once the GUI is set up
    bool cursorShown = true; // the GUI draws its own cursor while set
    bool inputOn = false;    // characters reach the dialogs
    int cursorX = 0;
    int cursorY = 0;
};
