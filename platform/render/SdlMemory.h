#pragma once
// Internal to the render and UI folders (includes SDL): an SDL_RWops that appends what
// is written to a std::string.

#include <SDL.h>

#include <string>

namespace eng::sdl {

// The string must outlive the RWops; closing the RWops frees it.
SDL_RWops* OpenStringWriter(std::string& out);

}  // namespace eng::sdl
