#pragma once
// The AdMob adapter: collapsible banner (AdMob's only banner here), medium rectangle,
// interstitial and rewarded ads. Every SDK event arrives on an SDK thread and only
// enqueues its main-thread action on the dispatcher.
//
// A reward counts only for the rewarded ad on screen, once, and a close only for the
// interstitial on screen: a network's stray second callback, or one that comes after
// the ad has gone, must not hand the next request's reward out.

#include <memory>
#include <string>

#include "ads/AdNetworkBase.h"
#include "platform/sdk/AdmobSdk.h"

class AdNetworkAdmob : public AdNetworkBase {
 public:
  std::shared_ptr<sdk::admob::BannerView> mrecView;
  std::shared_ptr<sdk::admob::InterstitialAd> interstitialAd;
  std::shared_ptr<sdk::admob::RewardedAd> rewardedAd;
  std::string bannerAdUnit;
  std::string mrecAdUnit;
  std::string interAdUnitId;
  std::string rewardAdUnitId;
  std::shared_ptr<sdk::admob::BannerView> _bannerView;  // the collapsible banner
  bool _CollBannerStatus = false;

  void Initialize() override;
  bool HasInterstitial(bool doRequest) override;
  bool HasRewarded(bool doRequest) override;
  void ShowInterstitial();
  void ShowRewardedAd();
  void RequestInterstitial();
  void RequestRewardedAd();
  void ShowCollBanner();
  void HideCollBanner();
  void DestroyCollBanner();
  void ShowMREC();
  void HideMREC();
  void DestroyMREC();
  [[nodiscard]] sdk::admob::AdRequest CreateAdRequest() const;

  // AdMob serves no standard banner here: the manager uses the collapsible one.
  void ShowBanner() {}
  void RequestBanner() {}
  void HideBanner() {}
  void DestroyBanner() {}

  void OnDestroy() override;
  void Inspect(eng::Inspector& out) override;

 private:
  void OnInitializationComplete();
  void RequestCollBanner();
  void RequestMREC();
  void OnInterstitialLoaded(std::shared_ptr<sdk::admob::InterstitialAd> ad);
  void OnRewardedLoaded(std::shared_ptr<sdk::admob::RewardedAd> ad);

  std::shared_ptr<sdk::admob::MobileAds> sdk_;  // the SDK this adapter started
  int appStateListener_ = 0;
  // The full-screen ads on screen (main thread); empty once they have said their part.
  std::weak_ptr<sdk::admob::InterstitialAd> interstitialOnScreen_;
  std::weak_ptr<sdk::admob::RewardedAd> rewardedOnScreen_;
};
