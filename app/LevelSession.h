#pragma once
// An engine set up for a salon level as the desktop runs, tests and benchmarks use it:
// its physics and sound, the device and sandbox SDKs, the persistent monetization
// objects (as the first scene leaves them) and the level loaded. Play gets the desktop
// device and real sound; scripts a sandbox device and silence, so that every run of a
// script is the same. One frame is a sixtieth of a second with one physics step in it.

#include <memory>
#include <string>

#include "app/LevelRun.h"

namespace eng {
class AudioSystem;
class Engine;
class Physics2DSystem;
class SandboxDevice;
}  // namespace eng

class LevelSession {
 public:
  static constexpr float kFrame = 1.0F / 60.0F;

  LevelSession(const LevelRunOptions& options, const std::string& dataPath, bool play);
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  [[nodiscard]] eng::Engine& engine() { return *engine_; }
  [[nodiscard]] eng::SandboxDevice& device() { return *device_; }

 private:
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::Physics2DSystem> physics_;
  std::unique_ptr<eng::AudioSystem> audio_;
  std::shared_ptr<eng::SandboxDevice> device_;
};
