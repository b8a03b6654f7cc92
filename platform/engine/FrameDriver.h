#pragma once
// Drives an engine headless, frame by frame with a fixed delta, and plays the pointer
// the way a finger would. Used by tests, benchmarks and the scripted player.
// Pointer positions are screen pixels (origin top left) unless a name says World;
// world positions go through the engine's worldToScreen (set by the main camera).

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {

class FrameDriver {
 public:
  explicit FrameDriver(Engine& engine, float dt = 1.0F / 60.0F) : engine_(engine), dt_(dt) {}

  void Step(int frames = 1);
  // What one step runs: the engine's tick by default, or a host's whole frame (input,
  // tick, present) that ticks with this driver's delta.
  void SetFrame(std::function<void()> frame) { frame_ = std::move(frame); }
  // As many frames as cover `seconds` at the current delta.
  void StepSeconds(float seconds);
  void SetDelta(float dt) { dt_ = dt; }
  [[nodiscard]] float delta() const { return dt_; }
  void SetTimeScale(float scale);

  // Queue pointer events for the next frame.
  void Press(Vec2 screen);
  void MoveTo(Vec2 screen);
  void Release();
  // Press, move in a straight line over `seconds` (one step per frame), stay held.
  void Drag(Vec2 from, Vec2 to, float seconds);
  // Press in one frame, release in the next.
  void Tap(Vec2 screen);

  void PressWorld(Vec3 world) { Press(ToScreen(world)); }
  void MoveToWorld(Vec3 world) { MoveTo(ToScreen(world)); }
  void DragWorld(Vec3 from, Vec3 to, float seconds) { Drag(ToScreen(from), ToScreen(to), seconds); }
  [[nodiscard]] Vec2 ToScreen(Vec3 world) const;

  [[nodiscard]] Vec2 pointer() const { return pointer_; }
  [[nodiscard]] LogCapture& log() { return log_; }
  [[nodiscard]] Engine& engine() { return engine_; }

 private:
  Engine& engine_;
  float dt_;
  Vec2 pointer_;
  LogCapture log_;
  std::function<void()> frame_;
};

}  // namespace eng
