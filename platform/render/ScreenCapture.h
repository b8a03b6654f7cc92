#pragma once
// The finished frame as a texture: 24-bit RGB, the screen's size. Read it once the
// frame has been drawn (after WaitForEndOfFrame in a sequence, or after Tick); without
// a render device the pixels are black and false / a black texture is returned.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace eng::ScreenCapture {

// A new RGB24 texture of the current screen.
TextureRef CaptureScreenshotAsTexture();
// Captures and writes a PNG atomically; false on failure (logged).
bool CaptureScreenshot(const std::string& path);

// The finished frame as bare RGB rows (3 bytes a pixel, rows from the top), the
// cheapest read there is: a caller that must not stall the frame reads this and builds
// the texture elsewhere (Texture::CopyFromRGB). `rgb` is resized to the screen; false
// (and black pixels) when nothing is being drawn.
bool ReadScreenRGB(std::vector<std::uint8_t>& rgb, int& width, int& height);

}  // namespace eng::ScreenCapture
