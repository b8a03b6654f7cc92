/*
 * Builds a render device, wires the render and UI systems to the engine and drives the frame loop.
 * RunApp tries a window first where the mode allows it and falls back to a headless device. The
 * two then run differently: headless runs a set number of fixed steps without waiting, while a
 * window feeds measured time to the engine and sleeps between frames.
 */
#include "platform/ui/AppRunner.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/render/ScreenCapture.h"

namespace eng::ui {

// The render system comes first because the UI system is given a pointer to it. The destructor
// takes them down in the opposite order for the same reason.
Presentation::Presentation(Engine& engine, std::unique_ptr<RenderDevice> device)
    : render_(std::make_unique<RenderSystem>(engine, std::move(device))),
      ui_(std::make_unique<UiSystem>(engine, render_.get())) {}

Presentation::~Presentation() {
  ui_.reset();
  render_.reset();
}

AppResult RunApp(Engine& engine, const AppOptions& options) {
  AppResult result;
  std::unique_ptr<RenderDevice> device;
  bool wantWindow = options.mode == AppMode::Window || (options.mode == AppMode::Auto && DisplayAvailable());
  if (wantWindow && options.mode != AppMode::Headless) {
    std::string error;
    device = CreateWindowDevice(options.window, &error);
    if (!device) Debug::LogWarning(Str("No window (", error, "); running headless"));
  }
  // Reached both when no window was wanted and when creating one failed.
  if (!device) device = CreateHeadlessDevice(options.headlessWidth, options.headlessHeight);
  if (!device) {
    Debug::LogError("No render device could be made");
    return result;
  }
  // Read now, because the device is moved into the presentation below.
  result.windowed = device->isWindow();
  result.deviceName = device->name();
  Presentation presentation(engine, std::move(device));
  RenderDevice* d = presentation.device();

  if (!result.windowed) {
    // The rate is held to at least 1, so a zero or negative setting cannot divide by zero and a
    // step lasts at most one second.
    const float dt = 1.0F / std::max(1.0F, options.framesPerSecond);
    for (int i = 0; i < options.headlessFrames && !engine.quitRequested(); ++i) {
      engine.Tick(dt);
      presentation.render().Present();
      ++result.frames;
    }
    // The capture happens while the presentation is still alive, and the path is reported only if
    // it succeeded.
    if (!options.headlessCapturePath.empty() && ScreenCapture::CaptureScreenshot(options.headlessCapturePath)) {
      result.capturePath = options.headlessCapturePath;
    }
    return result;
  }

  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / std::max(1.0F, options.framesPerSecond)));
  auto last = Clock::now();
  auto next = last + frame;
  while (!engine.quitRequested()) {
    d->PumpEvents(engine);
    // Pumping events may request the quit, so it is checked again to avoid ticking one more frame.
    if (engine.quitRequested()) break;
    if (engine.applicationPaused()) {
      // Minimised: nothing to show; keep listening for the window coming back.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      // Restarting the clock keeps the time spent paused out of the next tick.
      last = Clock::now();
      next = last + frame;
      continue;
    }
    auto now = Clock::now();
    float real = std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Tick(real, real);
    presentation.render().Present();
    ++result.frames;
    std::this_thread::sleep_until(next);
    // Deadlines advance by a fixed step from the previous deadline, so small oversleeps do not add
    // up.
    next += frame;
    if (next < Clock::now()) next = Clock::now() + frame;  // fell behind: do not race to catch up
  }
  return result;
}

}  // namespace eng::ui
