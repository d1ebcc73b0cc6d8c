// The demo's entry point: the real window through SDL2, then start-up and the main loop.

#include <SDL2/SDL.h>

#include <cstdio>

#include "app/main_loop.h"
#include "platform/sdl_platform.h"

int main() {
    // Without a display nothing else can work, not even the start-up question; say so plainly
    // instead of failing at the first dialog.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr,
                     "lumivale: no display available (%s).\n"
                     "Run it inside a graphical session (DISPLAY or WAYLAND_DISPLAY set).\n",
                     SDL_GetError());
        return 1;
    }
    int status = 1;
    {
        SdlPlatform sdl;
        setPlatform(&sdl);
        status = runDemo();
        setPlatform(nullptr);
    }
    SDL_Quit();
    return status;
}
