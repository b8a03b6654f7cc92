#pragma once
// The frame clock. Game time follows the time scale (0 stops it); real time does not.
// Inside FixedUpdate, deltaTime() is the fixed step, as physics code expects.

#include <cstdint>

namespace eng {

struct TimeState {
  double time = 0.0;          // game seconds since start
  double unscaledTime = 0.0;  // real seconds since start
  double fixedTime = 0.0;     // game time of the last fixed step
  float deltaTime = 0.0F;
  float unscaledDeltaTime = 0.0F;
  float timeScale = 1.0F;
  float fixedDeltaTime = 0.02F;
  float maximumDeltaTime = 1.0F / 3.0F;  // caps the fixed steps run after a long frame
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0.0;
};

// Static facade over the current engine's clock.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float dt);
  static std::uint64_t frameCount();
};

}  // namespace eng
