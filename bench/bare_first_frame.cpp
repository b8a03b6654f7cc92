// The floor of the game's start-up in a window: a bare SDL program that opens a
// 1280 x 720 window with a renderer, clears it, presents one frame and exits. The
// start-up benchmark spawns it beside the game, pair by pair, on the same display.
// Like the game (app/FirstFrame.h) it writes the steady clock's reading at its
// presented frame (nanoseconds, "<ns>\n") to the file SALON_FIRST_FRAME names, and
// takes SDL's software renderer with SALON_RENDERER=software.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int /*argc*/, char** /*argv*/) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_first_frame: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_SHOWN);
  const char* forced = std::getenv("SALON_RENDERER");
  const bool software = forced != nullptr && std::string_view(forced) == "software";
  SDL_Renderer* renderer =
      window != nullptr ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED)
                        : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "bare_first_frame: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 255, 240, 245, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const long long ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  int status = 0;
  if (const char* stamp = std::getenv("SALON_FIRST_FRAME"); stamp != nullptr && *stamp != '\0') {
    std::FILE* f = std::fopen(stamp, "w");
    status = f != nullptr && std::fprintf(f, "%lld\n", ns) > 0 ? 0 : 1;
    if (f != nullptr && std::fclose(f) != 0) status = 1;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
