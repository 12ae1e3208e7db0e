#include "platform/Splash.h"

#include <SDL.h>

#include "platform/EmbeddedArt.h"

static_assert(cSplash::kWidth == kSplashPictureWidth && cSplash::kHeight == kSplashPictureHeight,
              "the splash window shows the whole picture");

cSplash::~cSplash() {
    Close();
}

bool cSplash::Open() {
    if (m_window != nullptr)
        return true;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    SDL_Window* window =
        SDL_CreateWindow("Glimbar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                         SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP |
                             SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_HIDDEN);
    if (window == nullptr)
        return false;
    SDL_ShowWindow(window);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(g_SplashPicture), kWidth,
                                           kHeight, 24, kWidth * 3, SDL_PIXELFORMAT_RGB24);
    // Left to itself SDL would put a window surface on an OpenGL renderer of
    // its own: a second context that a software driver builds and compiles
    // shaders for, for one still picture.  X11 shows it as it is.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (picture != nullptr && surface != nullptr) {
        SDL_BlitSurface(picture, nullptr, surface, nullptr);
        SDL_UpdateWindowSurface(window);
    }
    SDL_FreeSurface(picture);
    SDL_PumpEvents();
    m_window = window;
    return true;
}

void cSplash::Close() {
    if (m_window == nullptr)
        return;
    SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    m_window = nullptr;
}
