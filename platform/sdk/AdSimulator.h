#pragma once
// The machinery shared by the simulated ad networks: load requests and their answers,
// banner slots, the full-screen ad on screen, and the callback thread on which every
// event is raised.
//
// Two modes:
//  - Manual: nothing answers by itself. A test releases each event by hand (FillLoad,
//    FailLoad, Pay, EarnReward, CloseFullScreen, ...). Every such call raises the
//    event on the SDK thread and returns once the listeners have run, so the next
//    frame's dispatcher drain sees it. Events that a call on the main thread causes
//    (a shown ad's displayed / impression events) are posted; Flush() waits for them.
//  - Sandbox: loads are answered after a latency with the configured fill and failure
//    rates, shown ads pay, count down, grant rewards and (headless) close by
//    themselves.
//
// Calls from the main thread never wait for the SDK thread (see CallbackThread.h).

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/sdk/CallbackThread.h"
#include "platform/sdk/SandboxAdSettings.h"

namespace sdk {

enum class SdkMode : std::uint8_t { Manual, Sandbox };

using Extras = std::map<std::string, std::string>;

struct LoadRecord {
  enum class State : std::uint8_t { Pending, Filled, Failed, Dropped };
  std::uint64_t id = 0;
  std::string format;  // "Banner", "MREC", "Collapsible", "Interstitial", "Rewarded", "AppOpen"
  std::string adUnit;
  Extras extras;
  State state = State::Pending;
};

// What a window draws for a banner or MREC.
struct BannerSlot {
  std::uint64_t id = 0;
  std::string network;  // "AdMob", "MAX"
  std::string format;
  std::string adUnit;
  int position = 0;  // the network's own position code
  int width = 0;     // 0: full screen width
  int height = 0;
  bool loaded = false;
  bool visible = false;
};

// What a window draws for the full-screen ad on screen.
struct FullScreenInfo {
  std::uint64_t id = 0;
  std::string network;
  std::string format;
  std::string adUnit;
  std::string label;  // "Test Ad: AdMob Rewarded"
  bool rewarded = false;
  double rewardSecondsLeft = 0;  // rewarded ads: countdown until the reward (real seconds)
  bool rewardGranted = false;
};

class AdSimulator {
 public:
  AdSimulator(std::string network, SdkMode mode, SandboxAdSettings settings, const SandboxNetworkSettings& own);
  virtual ~AdSimulator();
  AdSimulator(const AdSimulator&) = delete;
  AdSimulator& operator=(const AdSimulator&) = delete;

  [[nodiscard]] SdkMode mode() const { return mode_; }
  [[nodiscard]] const std::string& network() const { return network_; }
  // Headless runs let full-screen ads close by themselves (sandbox mode).
  void SetHeadless(bool headless);
  // Waits until every event that is due has been raised and handled.
  void Flush() { thread_.Flush(); }

  // --- Loads (tests read them; manual mode answers them) ---
  [[nodiscard]] std::vector<LoadRecord> Loads() const;
  [[nodiscard]] std::vector<LoadRecord> Loads(const std::string& format) const;
  [[nodiscard]] int PendingLoads(const std::string& format) const;
  // Answers the oldest pending load of the format; false when none is pending.
  bool FillLoad(const std::string& format);
  bool FailLoad(const std::string& format, int code = 3, const std::string& message = "No fill");

  // --- Screen ---
  [[nodiscard]] std::vector<BannerSlot> Banners() const;  // every live banner view
  [[nodiscard]] std::optional<FullScreenInfo> OnScreen() const;
  // The close button (window) or a test: closes the full-screen ad, if any.
  bool CloseFullScreen();
  // Manual mode: the shown rewarded ad grants its reward now.
  bool EarnReward();
  // Manual mode: the last full-screen ad's reward or close is said once more, also
  // after the ad has gone, as a network's stray second callback would. False when no
  // full-screen ad was shown yet (or it had no reward).
  bool RepeatReward();
  bool RepeatClose();
  // Manual mode: a paid event for the ad of this format on screen (full screen) or the
  // live banner of this format. The value is in the network's unit (AdMob: micro-units
  // of currency; MAX: US dollars). False when no such ad exists.
  bool Pay(const std::string& format, double value, const std::string& currency = "USD");

 protected:
  using LoadAnswer = std::function<void(bool filled, int code, const std::string& message)>;
  // Records a load; its answer runs later on the SDK thread (by hand or by the sandbox).
  std::uint64_t RequestLoad(std::string format, std::string adUnit, Extras extras, LoadAnswer answer);
  // Whether a load with these extras asks for personalised ads (AdMob: "npa" "0").
  [[nodiscard]] virtual bool Personalised(const Extras& extras) const;
  // Drops pending loads of a banner view that was destroyed (their answers never come).
  void DropLoads(const std::string& format, const std::string& adUnit);

  struct FullScreenHooks {
    std::function<void()> displayed;  // opened / displayed / impression
    std::function<void(double value, const std::string& currency)> paid;
    std::function<void()> reward;
    std::function<void()> closed;
  };
  // Main thread: puts the ad on screen and posts its displayed events.
  void Present(FullScreenInfo info, FullScreenHooks hooks);

  struct BannerHooks {
    std::function<void(double value, const std::string& currency)> paid;
  };
  std::uint64_t AddBanner(BannerSlot slot, BannerHooks hooks);
  void SetBannerHooks(std::uint64_t id, BannerHooks hooks);
  void UpdateBanner(std::uint64_t id, const std::function<void(BannerSlot&)>& change);
  void RemoveBanner(std::uint64_t id);
  [[nodiscard]] std::optional<BannerSlot> Banner(std::uint64_t id) const;

  // Sandbox helpers (thread-safe).
  double Draw(Range r);
  bool Roll(double probability);
  [[nodiscard]] const SandboxNetworkSettings& own() const { return own_; }
  [[nodiscard]] double autoCloseSeconds() const;
  // Sandbox: a paid event for a freshly loaded banner.
  void SandboxPayBanner(std::uint64_t id);
  // On the SDK thread; waits for it when asked (manual releases), never when called there.
  void RunOnThread(std::function<void()> fn, bool wait);

  // Derived simulators call thread_.Stop() first in their destructors, so that no
  // callback runs while their members are being torn down.
  CallbackThread thread_;
  mutable std::mutex mutex_;

 private:
  struct PendingAnswer {
    LoadAnswer answer;
  };
  struct Shown {
    FullScreenInfo info;
    FullScreenHooks hooks;
    double rewardDueAt = 0;  // steady seconds
  };
  // The id of the first load of `format` still waiting for its answer, or 0.
  [[nodiscard]] std::uint64_t OldestPendingLoad(const std::string& format) const;
  // duplicateAfter >= 0: the answer comes a second time that much later.
  void AnswerLoad(std::uint64_t id, bool filled, int code, const std::string& message, bool wait,
                  double duplicateAfter = -1.0);
  void GrantReward(std::uint64_t showId, bool wait);
  void Close(std::uint64_t showId, bool wait);

  std::string network_;
  SdkMode mode_;
  SandboxAdSettings settings_;
  SandboxNetworkSettings own_;
  bool headless_ = true;
  std::mt19937_64 rng_;
  std::vector<LoadRecord> loads_;
  std::map<std::uint64_t, PendingAnswer> answers_;
  std::map<std::uint64_t, std::pair<BannerSlot, BannerHooks>> banners_;
  std::optional<Shown> shown_;
  FullScreenHooks lastHooks_;  // of the last ad shown, for the stray repeats
  std::uint64_t nextId_ = 1;
};

}  // namespace sdk
