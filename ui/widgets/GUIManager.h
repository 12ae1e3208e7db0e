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
    void DeleteAll();

    int virtualWidth = 1024; // the virtual screen every layout is given in
    int virtualHeight = 768;
    int screenWidth = 0;
    int screenHeight = 0;
    bool ready = false;      // input is forwarded only once the GUI is set up
    bool cursorShown = true; // the GUI draws its own cursor while set
};
