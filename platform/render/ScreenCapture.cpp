/*
 * Reads the current engine's frame back at the screen's size: the PNG path goes through a new
 * texture, while ReadScreenRGB asks the render device directly and fills the caller's buffer.
 */
#include "platform/render/ScreenCapture.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"

namespace eng::ScreenCapture {

TextureRef CaptureScreenshotAsTexture() {
  Engine& e = Engine::Current();
  auto tex = std::make_shared<Texture>(e.screenWidth(), e.screenHeight(), TextureFormat::RGB24);
  tex->ReadPixels({0, 0, e.screenWidth(), e.screenHeight()}, 0, 0);
  tex->Apply();
  return tex;
}

bool CaptureScreenshot(const std::string& path) { return SavePNG(*CaptureScreenshotAsTexture(), path); }

bool ReadScreenRGB(std::vector<std::uint8_t>& rgb, int& width, int& height) {
  Engine& e = Engine::Current();
  width = e.screenWidth();
  height = e.screenHeight();
  rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3U);
  RenderSystem* rs = RenderSystem::Of(e);
  RenderDevice* device = rs != nullptr ? rs->device() : nullptr;
  // Rows are packed without padding: 1920 pixels take 5760 bytes.
  if (device != nullptr && device->ReadPixels({0, 0, width, height}, rgb.data(), width * 3)) return true;
  // Reached with no render system, no device or a failed read; the fill clears old bytes that
  // resize kept in the caller's buffer.
  std::fill(rgb.begin(), rgb.end(), std::uint8_t{0});
  Debug::LogWarning("ScreenCapture.ReadScreenRGB: nothing is being drawn; the pixels are black");
  return false;
}

}  // namespace eng::ScreenCapture
