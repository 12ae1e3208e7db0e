/* The floor under every GL game here: an SDL2 window with a legacy GL
 * context, 800x600, that clears to grey and swaps 60 times a second and does
 * nothing else.  What a game holds and spends above this is its own. */
#include <SDL.h>
#include <SDL_opengl.h>

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_Window *window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          800, 600, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window))
        return 1;
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 next = SDL_GetPerformanceCounter();
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT)
                return 0;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        next += frequency / 60;
        Uint64 now = SDL_GetPerformanceCounter();
        if (next > now)
            SDL_Delay((Uint32)((next - now) * 1000 / frequency));
        else
            next = now;
    }
}
