#pragma once
// Internal to the UI folder: text rasterised with SDL_ttf into white-on-clear textures
// (the colour is applied when drawn). A font file is opened once; each text sets the
// size and weight it asks for on it.

#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace eng::ui::font {

enum class Align { Left, Center, Right };

// nullptr for empty text or when the font cannot be opened (logged once per file).
TextureRef Rasterize(const std::string& fontPath, int pixelSize, bool bold, std::string_view text, int wrapPixels,
                     Align align);
// Size in pixels of the text at that pixel size, without wrapping; lines split at '\n'.
Vec2 Measure(const std::string& fontPath, int pixelSize, bool bold, std::string_view text);

}  // namespace eng::ui::font
