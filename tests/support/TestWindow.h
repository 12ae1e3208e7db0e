#pragma once

// A real window for a test that draws and reads back the picture: the video
// system, a window of the given size that leaves every message to the
// default handling, and the engine started in it with the projection of
// that size.  Open skips the test without an X server and fails it when a
// step fails: the caller goes on only while IsOpen().  The window goes with
// the object; an engine freed by the test is freed before.
#include "platform/Window.h"

#include <memory>

class cEngine;

class cTestWindow {
public:
    cTestWindow() = default;
    ~cTestWindow() { Close(); }
    cTestWindow(const cTestWindow&) = delete;
    cTestWindow& operator=(const cTestWindow&) = delete;

    void Open(const char* title, int width, int height, cEngine& engine);
    bool IsOpen() const { return m_Open; }
    void Close();

    WindowHandle window = nullptr;

private:
    std::unique_ptr<cVideoSystem> m_Video;
    bool m_Open = false;
};

// The three lights of a level, as the game sets them up.
void SetLevelLights();
