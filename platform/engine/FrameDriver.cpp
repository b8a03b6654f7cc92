/*
 * Drives the engine frame by frame from a script: pointer calls only queue events, and a following
 * Step runs the frame that can handle them. The last pressed or moved position is kept for
 * Release.
 */
#include "platform/engine/FrameDriver.h"

#include <cmath>

namespace eng {

void FrameDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // A set frame_ runs instead of Tick, so advancing the engine is then its job.
    if (frame_) {
      frame_();
    } else {
      engine_.Tick(dt_, dt_);
    }
  }
}

void FrameDriver::StepSeconds(float seconds) {
  // Rounds up to whole frames; the small allowance stops float error adding one, so 0.1 s at 0.02
  // stays 5 frames.
  auto frames = static_cast<int>(std::ceil(seconds / dt_ - 1e-4F));
  Step(std::max(frames, 0));
}

void FrameDriver::SetTimeScale(float scale) { engine_.time().timeScale = std::max(0.0F, scale); }

void FrameDriver::Press(Vec2 screen) {
  pointer_ = screen;
  engine_.input().Queue({PointerEvent::Kind::Down, screen, 0});
}

void FrameDriver::MoveTo(Vec2 screen) {
  pointer_ = screen;
  engine_.input().Queue({PointerEvent::Kind::Move, screen, 0});
}

void FrameDriver::Release() { engine_.input().Queue({PointerEvent::Kind::Up, pointer_, 0}); }

void FrameDriver::Drag(Vec2 from, Vec2 to, float seconds) {
  Press(from);
  Step();
  // At least one frame, so a drag of zero seconds still reaches `to`. The pointer stays down until
  // Release.
  auto frames = std::max(1, static_cast<int>(std::lround(seconds / dt_)));
  for (int i = 1; i <= frames; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(frames);
    MoveTo(from + (to - from) * t);
    Step();
  }
}

void FrameDriver::Tap(Vec2 screen) {
  Press(screen);
  Step();
  Release();
  Step();
}

Vec2 FrameDriver::ToScreen(Vec3 world) const {
  if (engine_.worldToScreen) return engine_.worldToScreen(world);
  // No camera: 100 pixels a unit around the screen centre, y up.
  return {static_cast<float>(engine_.screenWidth()) / 2 + world.x * 100,
          static_cast<float>(engine_.screenHeight()) / 2 - world.y * 100};
}

}  // namespace eng
