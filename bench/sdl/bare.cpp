// The yardstick for the SDL backend: the least an SDL2 program needs to show a 396 x 396 window
// and answer a click by changing its colour. The mode picks how the pixels reach the screen:
// "texture" (a streaming texture on SDL's default renderer), "software" (the same on the software
// renderer) or "surface" (the window's own surface, no renderer).
#include <SDL.h>

#include <cstring>
#include <vector>

namespace {
constexpr int SIZE = 396;

void fill(std::vector<Uint32>& pixels, Uint32 colour) {
    for (Uint32& p : pixels)
        p = colour;
}
} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "texture";
    bool surfaceMode = std::strcmp(mode, "surface") == 0;
    if (surfaceMode) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", 100, 100, SIZE, SIZE, 0);
    if (!window) return 1;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    if (!surfaceMode) {
        Uint32 flags = std::strcmp(mode, "software") == 0 ? SDL_RENDERER_SOFTWARE : 0;
        renderer = SDL_CreateRenderer(window, -1, flags);
        if (!renderer) return 1;
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    SIZE, SIZE);
    }
    std::vector<Uint32> pixels(SIZE * SIZE);
    Uint32 colours[] = {0x00FF0000, 0x000000FF};
    int shown = 0;
    auto present = [&] {
        fill(pixels, colours[shown]);
        if (surfaceMode) {
            SDL_Surface* s = SDL_GetWindowSurface(window);
            for (int y = 0; y < SIZE; ++y)
                std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, &pixels[y * SIZE],
                            SIZE * 4);
            SDL_UpdateWindowSurface(window);
        } else {
            SDL_UpdateTexture(texture, nullptr, pixels.data(), SIZE * 4);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
    };
    present();
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            shown = 1 - shown;
            present();
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            present();
        }
    }
    SDL_Quit();
    return 0;
}
