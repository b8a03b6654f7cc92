/*
 * Drives the level one step per browser call and sums up the timings in a JSON report. The first
 * call only sets the scene: it switches the dryer on and puts the pointer down, where it stays.
 * Later calls move the pointer round an ellipse and time the step, keeping samples only after the
 * warm-up. The call that completes the count sends the report and returns false.
 */
#include "app/WebLevelBench.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>

#include "app/Host.h"
#include "platform/engine/FrameDriver.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/web/WebPage.h"
#include "salon/MainController.h"

namespace {

// Reference-screen pixels (1920 x 1080) on the screen the level is drawn on.
eng::Vec2 At(const eng::Engine& e, float x, float y) {
  // Each axis scales on its own: on a 960 x 540 screen (1250, 330) becomes (625, 165).
  return {x * static_cast<float>(e.screenWidth()) / 1920.0F, y * static_cast<float>(e.screenHeight()) / 1080.0F};
}

// Works on a copy, so sorting leaves the caller's samples in the order they were taken.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  // Nearest rank, without interpolation: 300 samples at p = 0.95 give 0.95 * 299 = 284.05, so
  // index 284.
  const auto at = static_cast<std::size_t>(std::lround(p * static_cast<double>(v.size() - 1)));
  return v[at];
}

}  // namespace

// At least one frame is timed, so the means in the report never divide by zero.
WebLevelBench::WebLevelBench(Host& host, int warmup, int frames)
    : host_(host), warmup_(std::max(0, warmup)), frames_(std::max(1, frames)) {
  steps_.reserve(static_cast<std::size_t>(frames_));
  drawn_.reserve(static_cast<std::size_t>(frames_));
  intervals_.reserve(static_cast<std::size_t>(frames_));
}

bool WebLevelBench::Frame() {
  eng::FrameDriver& driver = host_.driver();
  eng::Engine& engine = host_.engine();
  const double now = web::NowMs();
  if (done_ < 0) {
    // This step comes before the clicks because the components must have begun before
    // MainController is asked for anything.
    driver.Step();  // begun
    if (MainController* mc = MainController::instance.get()) {
      mc->Left_Click();  // the drying stage
      mc->Blower_Click();
    }
    driver.Press(At(engine, 1250, 330));
    driver.Step();
    done_ = 0;
    lastCall_ = now;
    return true;
  }
  // A full round takes about 126 frames (2 pi / 0.05).
  angle_ += 0.05F;
  driver.MoveTo(At(engine, 960 + 330 * std::cos(angle_), 360 + 200 * std::sin(angle_)));
  const double began = web::NowMs();
  driver.Step();
  // Read before FinishDrawing, so steps_ holds the step alone while drawn_ holds the step and the
  // drawing.
  const double stepped = web::NowMs();
  web::FinishDrawing();
  const double ended = web::NowMs();
  if (done_ >= warmup_) {
    steps_.push_back(stepped - began);
    drawn_.push_back(ended - began);
    intervals_.push_back(now - lastCall_);
    if (eng::RenderSystem* render = host_.render()) draws_ += render->lastWorldDraws();
  }
  lastCall_ = now;
  ++done_;
  // With a warm-up of 60 and 300 frames, done_ 0 to 59 go untimed, 60 to 359 are timed, and the
  // report follows when done_ reaches 360.
  if (done_ < warmup_ + frames_) return true;

  const double n = static_cast<double>(steps_.size());
  nlohmann::json report = {
      {"frames", steps_.size()},
      {"width", engine.screenWidth()},
      {"height", engine.screenHeight()},
      {"renderer", host_.screen() != nullptr ? host_.screen()->name() : std::string("none")},
      {"meanMs", std::accumulate(steps_.begin(), steps_.end(), 0.0) / n},
      {"medianMs", Percentile(steps_, 0.5)},
      {"p95Ms", Percentile(steps_, 0.95)},
      {"drawnMs", std::accumulate(drawn_.begin(), drawn_.end(), 0.0) / n},
      {"intervalMs", std::accumulate(intervals_.begin(), intervals_.end(), 0.0) / n},
      {"draws", draws_ / n},
  };
  web::Report("bench", report.dump());
  return false;
}
