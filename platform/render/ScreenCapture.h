#pragma once
// The finished frame as a texture: 24-bit RGB, the screen's size. Read it once the
// frame has been drawn (after WaitForEndOfFrame in a sequence, or after Tick); without
// a render device the pixels are black and false / a black texture is returned.

#include <string>

#include "platform/render/Texture.h"

namespace eng::ScreenCapture {

// A new RGB24 texture of the current screen.
TextureRef CaptureScreenshotAsTexture();
// Captures and writes a PNG atomically; false on failure (logged).
bool CaptureScreenshot(const std::string& path);

}  // namespace eng::ScreenCapture
