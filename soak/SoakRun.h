#pragma once
// The soak: the whole game played by the seeded monkey against sandbox SDKs in chaos,
// for a number of simulated minutes at a fixed step (as fast as the machine goes), with
// the invariants monitor watching. The game is started again now and then on the same
// data folder, as a player closes and opens it; the first start is a first run.
//
// The scenes played are the game's scene list (scenes/GameScenes.h) and the ad test
// screen: a scene the game registers is played, its buttons found by the monkey itself.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "soak/InvariantMonitor.h"

struct SoakOptions {
  double minutes = 3.0;  // simulated
  std::uint64_t seed = 1;
  bool chaos = true;
  std::string dataPath;  // empty: a fresh folder, removed at the end
  // Faults planted on purpose, to show that the monitor sees them.
  enum class Plant : std::uint8_t {
    None,
    DoubledReward,  // the reward hand-off runs the reward twice
    EarlyAdStart,   // an ad network is started as the game begins, before the policy and consent
  };
  Plant plant = Plant::None;
  // Prints the monetization log as the game writes it, with the game clock (a broken
  // rule's story).
  bool trace = false;
  // Ends the run at the first broken rule (the planted-fault checks).
  bool stopAtFirstBreak = false;
  // Each simulated minute as it ends (the command line prints progress).
  std::function<void(int minute, const InvariantMonitor&)> onMinute;
};

struct SoakReport {
  double simulatedSeconds = 0;
  double wallSeconds = 0;
  long long frames = 0;
  int sessions = 0;
  int taps = 0;
  int drags = 0;
  int sceneLoads = 0;
  int appSwitches = 0;
  int networkChanges = 0;
  int rewardAsks = 0;
  int storeChecks = 0;
  std::map<std::string, int> buttons;  // taps by "Scene/Object"
  std::map<std::string, int> scenes;   // frames by active scene
  InvariantMonitor::Counts counts;
  std::vector<std::string> violations;
};

SoakReport RunSoak(const SoakOptions& options);

// One report as text, several lines, for the command line and failing tests.
std::string DescribeSoak(const SoakReport& report);
