#pragma once
// The AppLovin MAX adapter: the preferred banner, interstitial, rewarded and app-open
// ads. A failed full-screen load retries once after 2 s. Load-failure, app-open
// loaded and app-open displayed events act on the SDK thread (atomic flags only);
// every other event is handed to the dispatcher.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetworkBase.h"
#include "platform/sdk/MaxSdk.h"

class AdNetworkAppLovin : public AdNetworkBase {
 public:
  std::string BannerID;
  std::string InterstitialID;
  std::string RewardedID;
  std::string AppopenID;
  std::atomic<bool> reqInterstitialOnFail{true};
  std::atomic<bool> reqRewardedOnFail{true};
  bool bannerCreated = false;
  bool bannerLoaded = false;
  std::atomic<bool> ShowAppOpenOnLoad{false};
  std::atomic<bool> m_IsShowingAppOpenAd{false};

  void Initialize() override;
  bool HasInterstitial(bool doRequest) override;
  bool HasRewarded(bool doRequest) override;
  void ShowInterstitial();
  void ShowRewardedAd();
  void RequestInterstitial();
  void RequestRewardedAd();
  void RequestAppOpen();
  void InitializeBannerAds();
  bool HasBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void ShowAppOpen();

  void OnDisable() override;
  void OnDestroy() override;
  void Inspect(eng::Inspector& out) override;

 private:
  void OnSdkInitialized();
  void UnsubscribeAll();
  template <class Event, class Fn>
  void Subscribe(Event& e, Fn fn) {
    int id = e.Add(std::move(fn));
    unsubscribe_.push_back([&e, id] { e.Remove(id); });
  }

  std::shared_ptr<sdk::max::MaxSdk> sdk_;
  int initId_ = 0;
  int bannerLoadedId_ = 0, bannerFailedId_ = 0, bannerPaidId_ = 0;
  std::vector<std::function<void()>> unsubscribe_;  // full-screen format subscriptions
  std::atomic<int> appOpenLoadedId_{0};
  // A full-screen ad of this adapter is on screen and has not said its part yet (main
  // thread): a reward counts once for the rewarded ad on screen, a hidden event once for
  // the interstitial; a network's stray repeat hands out no one else's reward.
  bool rewardedOnScreen_ = false;
  bool interstitialOnScreen_ = false;
};
