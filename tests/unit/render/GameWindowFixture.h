#pragma once

#include "platform/Window.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

class cEngine;

// A real window of a fixed size with an engine drawing into it, for tests
// that read back the picture.  Skips without an X server or without a
// generated game directory.
class GameWindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    // Opens the window, starts the engine in it and sets the projection and
    // the three lights as the game does.  Call it last in SetUp.
    void OpenWindow(const char* title, cEngine& engine);
    // Closes the window and goes back to the directory the test started in;
    // the engine and the resources are freed by the caller first.
    void CloseWindow();

    // The frame as RGB rows, top row first.
    static std::vector<unsigned char> ReadFrame();
    static void SavePng(const std::filesystem::path& path, const std::vector<unsigned char>& rgb);

    std::filesystem::path data, previous;
    cTestWindow testWindow;
    WindowHandle window = nullptr;
};
