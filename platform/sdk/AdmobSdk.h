#pragma once
// The simulated AdMob SDK: the surface the AdMob adapter relies on, answered by the
// ad simulator (AdSimulator.h) on an SDK thread of its own. Every event listener runs
// on that thread, whether or not main-thread delivery was asked for (the game turns
// it off anyway and routes everything through its dispatcher).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/AdSimulator.h"
#include "platform/sdk/SdkEvent.h"

namespace sdk::admob {

// A paid event: value in micro-units of the currency.
struct AdValue {
  enum class PrecisionType : std::uint8_t { Unknown, Estimated, PublisherProvided, Precise };
  PrecisionType precision = PrecisionType::Estimated;
  std::int64_t value = 0;
  std::string currencyCode;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdRequest {
  Extras extras;
};

enum class TagForUnderAgeOfConsent : int { Unspecified = -1, False = 0, True = 1 };

struct RequestConfiguration {
  TagForUnderAgeOfConsent tagForUnderAgeOfConsent = TagForUnderAgeOfConsent::Unspecified;
};

struct InitializationStatus {
  bool ready = true;
};

struct AdSize {
  int width = 0;  // 0: full screen width
  int height = 0;
  bool anchoredAdaptive = false;
  static AdSize MediumRectangle() { return {300, 250, false}; }
  static AdSize Banner() { return {320, 50, false}; }
  // The anchored adaptive banner for the current orientation at this width (0: full width).
  static AdSize AnchoredAdaptive(int width) { return {width, 50, true}; }
};

// AdMob's position numbering: the game's banner position codes.
enum class AdPosition : int {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

enum class AppState : std::uint8_t { Foreground, Background };

struct Reward {
  std::string type = "coins";
  double amount = 1;
};

class MobileAds;

class BannerView {
 public:
  SdkEvent<> OnBannerAdLoaded;
  SdkEvent<AdError> OnBannerAdLoadFailed;
  SdkEvent<AdValue> OnAdPaid;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  [[nodiscard]] bool destroyed() const;
  [[nodiscard]] const std::string& adUnitId() const { return adUnit_; }

  BannerView(MobileAds& sdk, std::string adUnit, AdSize size, int position, std::string format);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

 private:
  friend class MobileAds;
  MobileAds& sdk_;
  std::string adUnit_;
  std::string format_;  // "Banner", "MREC" or "Collapsible" (the simulator's label)
  std::atomic<std::uint64_t> slot_{0};
  std::weak_ptr<BannerView> self_;
};

// Interstitial and rewarded ads share their shape.
class FullScreenAd {
 public:
  SdkEvent<AdValue> OnAdPaid;
  SdkEvent<> OnAdImpressionRecorded;
  SdkEvent<> OnAdFullScreenContentOpened;
  SdkEvent<> OnAdFullScreenContentClosed;
  SdkEvent<AdError> OnAdFullScreenContentFailed;

  // False once shown or destroyed.
  [[nodiscard]] bool CanShowAd() const;
  void Destroy();
  [[nodiscard]] const std::string& adUnitId() const { return adUnit_; }

  FullScreenAd(MobileAds& sdk, std::string adUnit, std::string format);
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

 protected:
  void ShowWith(std::function<void(Reward)> onReward);
  MobileAds& sdk_;
  std::string adUnit_;
  std::string format_;
  mutable std::mutex mutex_;
  bool used_ = false;
  bool destroyed_ = false;
  std::weak_ptr<FullScreenAd> self_;
  friend class MobileAds;
};

class InterstitialAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  void Show() { ShowWith(nullptr); }
};

class RewardedAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  // The callback runs on the SDK thread when the user earns the reward.
  void Show(std::function<void(Reward)> onUserEarnedReward) { ShowWith(std::move(onUserEarnedReward)); }
};

// Completion of a load, on the SDK thread: the ad, or none and an error.
using InterstitialLoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
using RewardedLoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

class MobileAds : public AdSimulator {
 public:
  explicit MobileAds(SdkMode mode = SdkMode::Manual, SandboxAdSettings settings = SandboxAdSettings::Defaults());
  ~MobileAds() override;

  // --- The SDK surface ---
  void SetiOSAppPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
  void SetRequestConfiguration(const RequestConfiguration& config);
  void SetRaiseAdEventsOnUnityMainThread(bool onMain) { eventsOnMainThread_ = onMain; }
  // The completion runs on the SDK thread (by hand in manual mode: CompleteInitialization).
  void Initialize(std::function<void(InitializationStatus)> onComplete);
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnit, AdSize size, AdPosition position,
                                               const std::string& format = "Banner");
  void LoadInterstitial(const std::string& adUnit, const AdRequest& request, InterstitialLoadCallback done);
  void LoadRewarded(const std::string& adUnit, const AdRequest& request, RewardedLoadCallback done);
  // The app-state notifier: raised on the SDK thread.
  SdkEvent<AppState> AppStateChanged;

  // --- What was asked (tests) ---
  [[nodiscard]] RequestConfiguration requestConfiguration() const;
  [[nodiscard]] bool eventsOnMainThread() const { return eventsOnMainThread_; }
  [[nodiscard]] bool pauseOnBackground() const { return pauseOnBackground_; }
  [[nodiscard]] int initializeCalls() const;

  // --- Manual releases (tests) ---
  // Raises the initialisation completion; false when Initialize was not called.
  bool CompleteInitialization();
  // Raises an app-state change on the SDK thread and waits for its listeners.
  void RaiseAppState(AppState state);

 private:
  friend class BannerView;
  friend class FullScreenAd;
  mutable std::mutex configMutex_;
  RequestConfiguration config_;
  std::function<void(InitializationStatus)> onInit_;
  int initializeCalls_ = 0;
  bool pauseOnBackground_ = false;
  bool eventsOnMainThread_ = true;
};

}  // namespace sdk::admob
