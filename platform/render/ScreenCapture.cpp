/*
 * Reads the current engine's whole screen into a new texture; the PNG variant keeps that texture
 * only until SavePNG has returned.
 */
#include "platform/render/ScreenCapture.h"

#include "platform/engine/Engine.h"

namespace eng::ScreenCapture {

TextureRef CaptureScreenshotAsTexture() {
  Engine& e = Engine::Current();
  auto tex = std::make_shared<Texture>(e.screenWidth(), e.screenHeight(), TextureFormat::RGB24);
  tex->ReadPixels({0, 0, e.screenWidth(), e.screenHeight()}, 0, 0);
  tex->Apply();
  return tex;
}

bool CaptureScreenshot(const std::string& path) { return SavePNG(*CaptureScreenshotAsTexture(), path); }

}  // namespace eng::ScreenCapture
