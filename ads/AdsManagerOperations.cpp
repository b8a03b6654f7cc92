// The ads manager's ad operations: the network order, the banner wishes, pacing of
// interstitials and app-open ads on the game clock, the reward hand-off and the
// privacy-policy link.
//
// Network order: banners, interstitials and rewarded ads from MAX when it has one
// ready, else AdMob; the MREC and the collapsible banner only from AdMob; app-open ads
// only from MAX.
#include "ads/AdConstants.h"
#include "ads/AdFormat.h"
#include "ads/AdNetworkAdmob.h"
#include "ads/AdNetworkAppLovin.h"
#include "ads/AdsManager.h"
#include "ads/MobileToast.h"
#include "ads/MonetizationLogger.h"
#include "ads/ThreadDispatcher.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/Time.h"
#include "startup/AdsRemoteSettings.h"
#include "startup/AnalyticsManager.h"
#include "startup/InternetConnectivity.h"

// ---------------------------------------------------------------- timers

void AdsManager::ExtendAppOpenTime() { AppOpenTimer = eng::Time::time() + static_cast<float>(NextAppOpenDelay); }

// With a delay of 30 set at clock 100 the timer becomes 130; the tests use a strict >, so 130
// itself is still too early.
void AdsManager::ExtendInterstitialTime() {
  InterstitialTimer = eng::Time::time() + static_cast<float>(RemoteSettings().NextInterstitialDelay);
}

void AdsManager::ResetInterstitialTime() { InterstitialTimer = 0.0F; }

// Called just before a full-screen ad is shown, so that a foreground event around it does not
// bring an app-open ad right behind it. At clock 100, with the default NextAppOpenDelay of 5,
// app-open ads wait until past 105.
void AdsManager::ExtendAdsTime() {
  ExtendAppOpenTime();
  ExtendInterstitialTime();
}

// ---------------------------------------------------------------- banners and MREC

void AdsManager::ShowBanner() {
  if (bannerHolds_ > 0) BannerWasActive = true;  // the game's wish outlasts the popup or ad
  BannerStatus = true;
  auto* max = Applovin.get();
  if (max != nullptr && max->HasBanner()) {
    max->ShowBanner();
  } else if (auto* admob = Admob.get()) {
    admob->ShowCollBanner();
  }
}

void AdsManager::HideBanner() {
  if (bannerHolds_ > 0) BannerWasActive = false;
  HideBannerNow();
}

void AdsManager::HideBannerNow() {
  BannerStatus = false;
  if (auto* max = Applovin.get()) max->HideBanner();
  if (auto* admob = Admob.get()) admob->HideCollBanner();
}

void AdsManager::DestroyBanner() {
  BannerStatus = false;
  if (auto* max = Applovin.get()) max->DestroyBanner();
  if (auto* admob = Admob.get()) admob->DestroyCollBanner();
}

// BannerStatus is left alone, unlike in DestroyBanner, so a MAX banner that loads after the move
// is still shown if one was wanted.
void AdsManager::RepositionBanner(int pos, BannerWidth width) {
  if (pos == BannerPos && width == BannerSize) return;
  BannerPos = pos;
  BannerSize = width;
  if (auto* max = Applovin.get()) max->DestroyBanner();
  if (auto* admob = Admob.get()) admob->DestroyCollBanner();
}

void AdsManager::ShowCollapsibleBanner() {
  BannerStatus = true;
  if (auto* admob = Admob.get()) admob->ShowCollBanner();
}

void AdsManager::HideCollapsibleBanner() {
  BannerStatus = false;
  if (auto* admob = Admob.get()) admob->HideCollBanner();
}

void AdsManager::DestroyCollapsibleBanner() {
  BannerStatus = false;
  if (auto* admob = Admob.get()) admob->DestroyCollBanner();
}

void AdsManager::ShowMREC() {
  MrecStatus = true;
  if (auto* admob = Admob.get()) admob->ShowMREC();
}

void AdsManager::HideMREC() {
  MrecStatus = false;
  if (auto* admob = Admob.get()) admob->HideMREC();
}

void AdsManager::DestroyMREC() {
  MrecStatus = false;
  if (auto* admob = Admob.get()) admob->DestroyMREC();
}

void AdsManager::RepositionMREC(int newPos) {
  if (newPos == MrecPos) return;
  MrecPos = newPos;
  DestroyMREC();
}

// A popup and a full-screen ad can overlap (an app-open ad over the no-internet panel,
// when the player comes back from the Wi-Fi settings): only the first of them takes the
// snapshot, and the banner comes back when the last has gone.
void AdsManager::HideAllBanners() {
  if (bannerHolds_++ == 0) {
    BannerWasActive = BannerStatus;
    MrecWasActive = MrecStatus;
  }
  HideBannerNow();
}

void AdsManager::ResumeAllBanners() {
  if (bannerHolds_ > 0) --bannerHolds_;
  if (bannerHolds_ == 0 && BannerWasActive) ShowBanner();
}

namespace {
constexpr float kStandByRetry = 2.0F;  // real seconds, as the MAX adapter waits before a retry
}  // namespace

// The MAX banner's failure hands the place to the collapsible banner; when that fails to
// load too, nothing would ask for a banner again before the MAX banner's next refresh.
// While one is wanted and neither network has one, the stand-by is asked for again.
void AdsManager::Update() {
  AdNetworkAppLovin* max = Applovin.get();
  AdNetworkAdmob* admob = Admob.get();
  const bool missing = BannerStatus && bannerHolds_ == 0 && admob != nullptr && admob->initialized() &&
                       !admob->_bannerView && (max == nullptr || !max->bannerLoaded);
  if (!missing) {
    standByWait_ = 0.0F;
    return;
  }
  standByWait_ += eng::Time::unscaledDeltaTime();
  if (standByWait_ < kStandByRetry) return;
  standByWait_ = 0.0F;
  admob->ShowCollBanner();
}

// Both callbacks hide the other network's banner first, so the two do not overlap, and then follow
// BannerStatus as it stands when they run, not as it was at install. The manager is checked
// because it may be gone by then.
void AdsManager::InstallMaxBannerCallbacks() {
  eng::Ref<AdsManager> self(this);
  OnMaxBannerLoaded = [self] {
    AdsManager* m = self.get();
    if (m == nullptr) return;
    if (auto* admob = m->Admob.get()) admob->HideCollBanner();
    if (auto* max = m->Applovin.get()) {
      if (m->BannerStatus) {
        max->ShowBanner();
      } else {
        max->HideBanner();
      }
    }
  };
  OnMaxBannerFailed = [self] {
    AdsManager* m = self.get();
    if (m == nullptr) return;
    if (auto* max = m->Applovin.get()) max->HideBanner();
    if (auto* admob = m->Admob.get()) {
      if (m->BannerStatus) {
        admob->ShowCollBanner();
      } else {
        admob->HideCollBanner();
      }
    }
  };
}

// ---------------------------------------------------------------- full-screen ads

bool AdsManager::HasInterstitial() {
  auto* max = Applovin.get();
  auto* admob = Admob.get();
  bool ready = (max != nullptr && max->HasInterstitial(false)) || (admob != nullptr && admob->HasInterstitial(false));
  return ready && eng::Time::time() > InterstitialTimer;
}

void AdsManager::ShowInterstitial(const std::string& placementName) {
  AnalyticsManager::PlacementName = placementName;
  // Drops a reward left from an earlier call, so this plain interstitial cannot carry it.
  OnRewardComplete = nullptr;
  PacedInterstitialShow();
}

void AdsManager::ShowInterstitial(std::function<void()> onReward, const std::string& placementName) {
  AnalyticsManager::PlacementName = placementName;
  OnRewardComplete = std::move(onReward);
  // Lifts the pacing for this request; PacedInterstitialShow sets the timer again once an ad is
  // ready.
  InterstitialTimer = 0.0F;
  PacedInterstitialShow();
}

// Returns before anything is shown: the connectivity check answers through the callback, so the
// manager and both adapters are looked up there. The timers move only when an ad is ready, so an
// attempt without one does not start a new wait.
void AdsManager::PacedInterstitialShow() {
  if (!(eng::Time::time() > InterstitialTimer)) return;
  InternetConnectivity* checker = InternetConnectivity::_instance.get();
  if (checker == nullptr) {
    MonetizationLogger::LogWarning("No connectivity checker: interstitial skipped");
    return;
  }
  eng::Ref<AdsManager> self(this);
  checker->CheckInternetConnection([self](bool isAvailable, const std::shared_ptr<eng::PingProbe>& /*probe*/) {
    AdsManager* m = self.get();
    if (m == nullptr || !isAvailable) return;
    auto* max = m->Applovin.get();
    auto* admob = m->Admob.get();
    if (max != nullptr && max->HasInterstitial(true)) {
      m->ExtendAdsTime();
      max->ShowInterstitial();
    } else if (admob != nullptr && admob->HasInterstitial(true)) {
      m->ExtendAdsTime();
      admob->ShowInterstitial();
    }
  });
}

// Not held back by InterstitialTimer. The order is MAX rewarded, MAX interstitial, AdMob rewarded,
// so a MAX interstitial is chosen even when AdMob has a rewarded ad ready. Offline, it returns
// before OnRewardComplete is touched.
void AdsManager::ShowRewarded(std::function<void()> UserReward, const std::string& placementName) {
  if (!AdConstants::InternetAvailable()) {
    MobileToast::Show("Sorry, No Internet Connection!", true);
    return;
  }
  OnRewardComplete = std::move(UserReward);
  AnalyticsManager::PlacementName = placementName;
  auto* max = Applovin.get();
  auto* admob = Admob.get();
  if (max != nullptr && max->HasRewarded(true)) {
    ExtendAdsTime();
    max->ShowRewardedAd();
  } else if (max != nullptr && max->HasInterstitial(true)) {
    ExtendAdsTime();
    max->ShowInterstitial();
  } else if (admob != nullptr && admob->HasRewarded(true)) {
    ExtendAdsTime();
    admob->ShowRewardedAd();
  }
}

bool AdsManager::HasRewarded() {
  auto* max = Applovin.get();
  auto* admob = Admob.get();
  return (max != nullptr && max->HasRewarded(false)) || (admob != nullptr && admob->HasRewarded(false));
}

// Matches the choices of ShowRewarded: a MAX interstitial counts, an AdMob interstitial does not.
bool AdsManager::HasAnyRewarded() {
  auto* max = Applovin.get();
  auto* admob = Admob.get();
  return (max != nullptr && (max->HasRewarded(false) || max->HasInterstitial(false))) ||
         (admob != nullptr && admob->HasRewarded(false));
}

// ---------------------------------------------------------------- app-open and policy

void AdsManager::HandleAppState(eng::Ref<AdsManager> manager, AppState state) {
  if (state != AppState::Foreground) return;
  // The state change may arrive on an SDK thread, while ShowAppOpen reads and writes AppOpenTimer
  // without a lock. The manager is looked up again when the action runs.
  ThreadDispatcher::Enqueue([manager] {
    if (auto* m = manager.get()) m->ShowAppOpen();
  });
}

void AdsManager::OnAppStateChanged(AppState state) { HandleAppState(eng::Ref<AdsManager>(this), state); }

void AdsManager::ShowAppOpen() {
  if (IsForFamily) return;
  if (!(eng::Time::time() > AppOpenTimer)) return;
  // Moved before MAX is asked, so the wait starts even when there is no MAX adapter.
  ExtendAppOpenTime();
  if (auto* max = Applovin.get()) max->ShowAppOpen();
}

void AdsManager::SetAppOpenAutoShow(bool value) {
  // Asked before SkipFirstAppopen is looked at, so isFirstLaunch runs on every call. On a skipped
  // first launch the value is ignored, true or false.
  bool first = isFirstLaunch();
  if (first && SkipFirstAppopen) return;
  if (auto* max = Applovin.get()) max->ShowAppOpenOnLoad.store(value);
}

void AdsManager::VisitPrivacyPolicy() {
  // Leaving for the policy page and coming back within NextAppOpenDelay seconds then brings no
  // app-open ad.
  ExtendAppOpenTime();
  if (PrivacyPolicy.empty()) {
    MobileToast::Show("PrivacyPolicy is missing!", false);
    return;
  }
  eng::DeviceServices::Get().OpenURL(PrivacyPolicy);
}
