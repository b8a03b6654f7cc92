#pragma once
// An engine set up for the whole game as the desktop runs use it: physics and sound,
// the device and the sandbox SDKs (their records and the consent store in the data
// folder), the SDKs' own UI over the game (test ads, the consent form), and the game's
// scene list (GameScenes.h). The desktop stand-ins of the Android classes (toasts, the
// device library's log file) are the app's to set up. Nothing is loaded yet:
// the run loads its first scene, "Splash" for the game. Play gets the desktop device
// and real sound; scripts and headless runs a sandbox device and silence. One frame is
// a sixtieth of a second with one physics step in it.
//
// The sandbox SDKs answer on the wall clock (a consent reply, an ad's load and reward
// take real seconds), so a headless run that talks to them paces its frames to it.

#include <memory>
#include <string>

#include "platform/engine/Signal.h"

namespace eng {
class AudioSystem;
class Engine;
class Physics2DSystem;
class SandboxDevice;
}  // namespace eng

struct GameSessionOptions {
  std::string assetsPath;  // the generated art (build/assets); empty: ./assets
  std::string dataPath;    // empty: nothing is saved
  bool play = false;       // the desktop device and real sound
  int width = 1280;        // the screen until a render device says otherwise
  int height = 720;
};

class GameSession {
 public:
  static constexpr float kFrame = 1.0F / 60.0F;

  explicit GameSession(const GameSessionOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  [[nodiscard]] eng::Engine& engine() { return *engine_; }
  [[nodiscard]] eng::SandboxDevice& device() { return *device_; }
  [[nodiscard]] const std::shared_ptr<eng::SandboxDevice>& deviceRef() const { return device_; }

 private:
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::Physics2DSystem> physics_;
  std::unique_ptr<eng::AudioSystem> audio_;
  std::shared_ptr<eng::SandboxDevice> device_;
  eng::ScopedConnection sceneLoaded_;  // lets go of the last scene's art
};
