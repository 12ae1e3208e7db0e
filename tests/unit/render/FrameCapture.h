#pragma once

#include <filesystem>
#include <vector>

// Reading back what a test drew into a real window, and keeping it as a
// picture for a look.

// The back buffer as RGB rows, bottom row first (as OpenGL reads it).
std::vector<unsigned char> ReadFrameBottomUp(int width, int height);
// The back buffer as RGB rows, top row first.
std::vector<unsigned char> ReadFrame(int width, int height);
// Rows in the other order: bottom-up becomes top-down and back.
std::vector<unsigned char> FlipRows(const std::vector<unsigned char>& rgb, int width, int height);
// Writes RGB rows, top row first, as a PNG file.
void SaveFramePng(const std::filesystem::path& path, int width, int height,
                  const std::vector<unsigned char>& rgb);
