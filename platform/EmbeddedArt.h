#pragma once

// Pictures the program carries inside itself, drawn at build time by the
// embedded-art tool: the splash picture (RGB, rows top to bottom) and the
// program icon (RGBA, rows top to bottom).

constexpr int kSplashPictureWidth = 320;
constexpr int kSplashPictureHeight = 240;
constexpr int kIconPictureSize = 64;

extern const unsigned char g_SplashPicture[kSplashPictureWidth * kSplashPictureHeight * 3];
extern const unsigned char g_IconPicture[kIconPictureSize * kIconPictureSize * 4];
