#pragma once
// The sandbox SDKs' bad day, for the soak: with chaos on, ad loads, consent updates,
// analytics checks and remote fetches fail at random, answer late or much later (when
// the scene that asked is long gone), and callbacks come twice. Seeded: the same seed
// gives the same bad day. Off unless a soak turns it on; normal runs never roll.

#include <cstdint>
#include <optional>

#include "platform/sdk/SandboxAdSettings.h"

namespace sdk {

struct ChaosSettings {
  std::uint64_t seed = 1;
  double failureRate = 0.15;         // share of answers that are a failure
  Range delaySeconds{0.0, 2.0};      // extra wait on every answer
  double lateRate = 0.08;            // share of answers held back a long time
  Range lateSeconds{8.0, 40.0};      // how long
  double duplicateRate = 0.1;        // share of callbacks raised a second time
  Range duplicateSeconds{0.0, 6.0};  // after the first (load answers, fetch completions)
  // A shown ad's reward or close said twice comes right after the first, before the ad
  // says anything else: the networks name no impression in their events, so a repeat
  // that came during the next ad could be told from that ad's own by no one.
  Range repeatSeconds{0.0, 0.09};
};

class Chaos {
 public:
  // Turns chaos on with these settings, or off (nullopt).
  static void Set(std::optional<ChaosSettings> settings);
  [[nodiscard]] static bool On();

  // Each draw takes the next value of the seeded sequence; off, they answer "no chaos".
  [[nodiscard]] static bool Fail();
  // The extra wait of one answer: the delay, sometimes a late one.
  [[nodiscard]] static double ExtraDelay();
  // Whether a callback comes twice, and how long after the first the second comes (<0: once).
  [[nodiscard]] static double DuplicateAfter();
  // The same for a shown ad's reward or close (repeatSeconds).
  [[nodiscard]] static double RepeatAfter();
};

}  // namespace sdk
