#pragma once
// Brings up the presentation layer for an engine and runs it.
//
// Presentation: a render device (window or headless), the RenderSystem and the
// UiSystem wired to the engine. Tests and tools make one with a headless device.
//
// RunApp: opens a window when a display exists (else runs headless), then runs the
// loop at 60 frames a second on real time until the engine is asked to quit (window
// closed). Headless, it runs `headlessFrames` frames on a fixed 1/60 s step as fast as
// it can, writes the last frame as a PNG to `headlessCapturePath` (when set) and
// returns.

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

namespace eng::ui {

class Presentation {
 public:
  Presentation(Engine& engine, std::unique_ptr<RenderDevice> device);
  ~Presentation();
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  [[nodiscard]] RenderSystem& render() { return *render_; }
  [[nodiscard]] UiSystem& ui() { return *ui_; }
  [[nodiscard]] RenderDevice* device() { return render_->device(); }

 private:
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<UiSystem> ui_;
};

enum class AppMode : std::uint8_t { Auto, Window, Headless };

struct AppOptions {
  AppMode mode = AppMode::Auto;
  WindowOptions window;
  float framesPerSecond = 60.0F;
  int headlessWidth = 1280;
  int headlessHeight = 720;
  int headlessFrames = 180;
  std::string headlessCapturePath;  // empty: no capture
};

struct AppResult {
  bool windowed = false;
  std::string deviceName;
  long long frames = 0;
  std::string capturePath;  // written by the headless run, empty otherwise
};

// Runs until quit (window) or for headlessFrames (headless).
AppResult RunApp(Engine& engine, const AppOptions& options = {});

}  // namespace eng::ui
