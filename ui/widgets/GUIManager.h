#pragma once

#include <string>
#include <vector>

class cDialog;
class cTextRender;

// Owner of the fonts and dialogs: routes input to them, lets dialogs be
// dragged by their title bars, animates sliding and self-closing dialogs and
// draws them all, ending with its own mouse cursor.
class cGUIManager {
public:
    cGUIManager() = default;
    virtual ~cGUIManager();

    cGUIManager(const cGUIManager&) = delete;
    cGUIManager& operator=(const cGUIManager&) = delete;

    virtual void OnMouseDown(int x, int y);
    virtual void OnMouseUp(int x, int y);
    virtual void OnRightMouseDown(int x, int y);
    virtual void OnMouseOther(int x, int y);
    virtual void OnKeyDown(int key);
    virtual void OnChar(int character);
    // Reads the fonts of the resource list; false when it cannot be opened.
    virtual bool Init(const std::string& file, int& width, int& height);
    virtual void SetScreenSize(int& width, int& height);
    virtual void RenderOverlay();

    // Registers a dialog (and makes it the active one).
    void AddDialog(cDialog* dialog);
    void DeleteAll();
    // Lays every dialog out for the engine's current window size.
    void ResizeAll();
    void OnMouseDrag(int x, int y);
    // Draws every dialog and the mouse cursor (in the engine's 2D mode):
    // RenderDialogs, then RenderTop.
    void Render();
    // The dialogs, after the animation step.
    void RenderDialogs();
    // What lies on top of the dialogs: the cursor and the overlay.  The
    // pointer moves it alone, over dialogs that show nothing new.
    void RenderTop();
    // Whether the main dialog's opaque picture will cover the whole screen
    // when the dialogs are drawn next, hiding everything drawn before them.
    bool HidesScreen() const;
    // Starts a slide or the auto-close timer; false for a dialog without
    // either flag.
    bool StartDialogAnimation(cDialog* dialog);
    void UpdateDialogAnimation();

    std::vector<cTextRender*> fonts;
    cDialog* mainDialog = nullptr;
    cDialog* activeDialog = nullptr;
    cDialog* draggedDialog = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
    bool ready = false; // input is forwarded only once the GUI is set up
    std::vector<cDialog*> dialogs;
    cDialog* animatedDialog = nullptr;
    float animationStart = -1.0f;
    int slideTargetY = 0;
    int slideStartY = 0;
    int dragOffsetX = 0;
    int dragOffsetY = 0;
    int cursorX = 0;
    int cursorY = 0;
    bool cursorShown = true; // the GUI draws its own cursor while set
    unsigned cursorTexture = 0;

    int virtualWidth = 1024; // the virtual screen every layout is given in
    int virtualHeight = 768;
};
