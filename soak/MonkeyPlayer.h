#pragma once
// A seeded player who plays like a five-year-old, one frame at a time: taps whatever
// button the screen shows (found by its object, so it plays any scene it is put in),
// taps and drags anywhere (tools dragged off the screen too), jumps between the game's
// scenes, asks for rewards, leaves the app and comes back, and loses the network and
// finds it again.
// Same seed, same game: the same play.

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "platform/engine/Math.h"

namespace eng {
class Engine;
class FrameDriver;
class SandboxDevice;
}  // namespace eng

class MonkeyPlayer {
 public:
  MonkeyPlayer(eng::Engine& engine, eng::FrameDriver& driver, eng::SandboxDevice& device, std::uint64_t seed);

  // Before each frame: queues this frame's input (or scene load, app switch, network change).
  void BeforeFrame();

  struct Counts {
    int taps = 0;
    int drags = 0;
    int sceneLoads = 0;
    int appSwitches = 0;
    int networkChanges = 0;
    int rewardAsks = 0;
    std::map<std::string, int> buttons;  // taps by button, "Scene/Object"
  };
  [[nodiscard]] const Counts& counts() const { return counts_; }

 private:
  enum class Gesture : std::uint8_t { None, Holding, Dragging, Away };
  void Decide();
  bool TapButton();
  [[nodiscard]] eng::Vec2 RandomPoint(bool mayLeaveScreen);
  double Uniform(double lo, double hi);
  [[nodiscard]] double Now() const;

  eng::Engine& engine_;
  eng::FrameDriver& driver_;
  eng::SandboxDevice& device_;
  std::mt19937_64 rng_;
  Counts counts_;

  Gesture gesture_ = Gesture::None;
  double until_ = 0;  // real-clock seconds: the gesture or pause ends
  double dragStart_ = 0;
  eng::Vec2 from_, to_;
  bool offline_ = false;
};
