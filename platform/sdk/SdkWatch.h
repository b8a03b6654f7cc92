#pragma once
// What the simulated SDKs were really asked and really did, told to one listener (the
// soak's invariants monitor) as it happens: a network started, an ad requested (and
// whether personalised), a full-screen ad shown, a reward truly earned, a full-screen ad
// closed. Chaos's second copies of callbacks are not facts. No listener: nothing is told.
//
// Facts come from the main thread (starts, requests, shows) and the SDK threads
// (rewards, closes); the listener takes care of its own locking.

#include <cstdint>
#include <functional>
#include <string>

namespace sdk {

struct SdkFact {
  enum class Kind : std::uint8_t { NetworkStarted, AdRequested, AdShown, RewardEarned, AdClosed };
  Kind kind = Kind::NetworkStarted;
  std::string network;        // "AdMob", "MAX"
  std::string format;         // "Interstitial", "Rewarded", "AppOpen", "Banner", ...
  bool personalised = false;  // AdRequested
  std::uint64_t show = 0;     // AdShown, RewardEarned, AdClosed: the show's id
};

class SdkWatch {
 public:
  static void Set(std::function<void(const SdkFact&)> listener);
  static void Tell(const SdkFact& fact);
};

}  // namespace sdk
