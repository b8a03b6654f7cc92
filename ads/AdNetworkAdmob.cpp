/*
 * Runs the AdMob ads from SDK start to teardown, holding one ad object per format. Initialize
 * comes first: it stores the SDK handle, and its completion callback picks the ad units and starts
 * the first full-screen loads. A loaded ad gets its event handlers on the main loop; showing it
 * marks it as on screen, and its close event starts the next load. A waiting reward is paid when
 * an interstitial closes, or when the SDK grants one for the rewarded ad on screen. SDK callbacks
 * change the adapter's fields only through OnMain, so those fields need no locks.
 */
#include "ads/AdNetworkAdmob.h"

#include "ads/AdConstants.h"
#include "ads/AdsManager.h"
#include "ads/MonetizationLogger.h"
#include "ads/ThreadDispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/sdk/Sdks.h"
#include "startup/AdmobConsentController.h"
#include "startup/AnalyticsManager.h"

namespace {

using sdk::admob::AdValue;

// The SDK's own main-thread relay object, removed because the dispatcher does its job.
constexpr const char* kMainThreadRelay = "MobileAdsMainThreadEventExecutor";

// Hands an SDK-thread event to the main loop, where it runs only if the adapter lives.
template <class Fn>
void OnMain(const eng::Ref<AdNetworkAdmob>& self, Fn fn) {
  // The Ref is resolved when the action runs, not when it is queued, because the adapter can be
  // destroyed in between; the action is then dropped. The lambda is mutable so that fn may change
  // what it captured.
  ThreadDispatcher::Enqueue([self, fn = std::move(fn)]() mutable {
    if (auto* a = self.get()) fn(*a);
  });
}

AdsManager* Manager() { return AdsManager::Instance.get(); }

}  // namespace

void AdNetworkAdmob::Initialize() {
  MonetizationLogger::Log("Initializing Admob...");
  sdk_ = sdk::Installed().admob;
  sdk_->SetiOSAppPauseOnBackground(true);
  AdsManager* m = Manager();
  sdk::admob::RequestConfiguration config;
  config.tagForUnderAgeOfConsent = (m != nullptr && m->IsForFamily) ? sdk::admob::TagForUnderAgeOfConsent::True
                                                                    : sdk::admob::TagForUnderAgeOfConsent::False;
  // Set before the SDK starts, so the age-of-consent tag is in place when OnInitializationComplete
  // sends the first ad requests. Without a manager the tag is False.
  sdk_->SetRequestConfiguration(config);
  // With this off, the SDK does not move its events to the main thread, which is why the handlers
  // that touch the adapter go through OnMain.
  sdk_->SetRaiseAdEventsOnUnityMainThread(false);
  eng::Ref<AdNetworkAdmob> self(this);
  sdk_->Initialize([self](sdk::admob::InitializationStatus) {
    OnMain(self, [](AdNetworkAdmob& a) { a.OnInitializationComplete(); });
  });
  eng::Ref<AdsManager> manager(m);
  // The id is kept so that OnDestroy can remove the handler; 0 means that none is registered.
  appStateListener_ =
      sdk_->AppStateChanged.Add([manager](sdk::admob::AppState state) { AdsManager::HandleAppState(manager, state); });
  if (eng::GameObject* relay = gameObject().engine().Find(kMainThreadRelay)) gameObject().engine().Destroy(*relay);
}

// Runs on the main loop. The units must be chosen before the two requests at the end, since a
// request with an empty unit returns at once and loads nothing. Without a manager the units keep
// the values they already had.
void AdNetworkAdmob::OnInitializationComplete() {
  isInitialized = true;
  AdsManager* m = Manager();
  if (m != nullptr && m->TestAds) {
    bannerAdUnit = AdConstants::GetAdmobTestID(AdFormat::Banner);
    mrecAdUnit = AdConstants::GetAdmobTestID(AdFormat::MREC);
    interAdUnitId = AdConstants::GetAdmobTestID(AdFormat::Interstitial);
    rewardAdUnitId = AdConstants::GetAdmobTestID(AdFormat::Rewarded);
  } else if (m != nullptr) {
    bannerAdUnit = m->BannerID;
    mrecAdUnit = m->MrecID;
    interAdUnitId = m->InterstitialID;
    rewardAdUnitId = m->RewardedID;
  }
  RequestRewardedAd();
  RequestInterstitial();
}

sdk::admob::AdRequest AdNetworkAdmob::CreateAdRequest() const {
  sdk::admob::AdRequest request;
  bool isPersonalized = AdmobConsentController::isPersonalized();
  // The flag is inverted into a one-character string: personalized ads allowed gives "0", not
  // allowed gives "1".
  request.extras.insert_or_assign("npa", std::string(1, isPersonalized ? '0' : '1'));
  return request;
}

// ---------------------------------------------------------------- collapsible banner

void AdNetworkAdmob::ShowCollBanner() {
  if (!isInitialized) return;
  // The wish is recorded before the load starts because the banner arrives later: the loaded
  // handler reads this flag to decide whether the banner may stay visible.
  _CollBannerStatus = true;
  if (_bannerView) {
    _bannerView->Show();
  } else {
    RequestCollBanner();
  }
}

void AdNetworkAdmob::RequestCollBanner() {
  AdsManager* m = Manager();
  if (m == nullptr || !sdk_) return;
  std::string adUnit = m->TestAds ? AdConstants::GetAdmobTestID(AdFormat::Collapsible) : m->CollapsibleID;
  // An empty unit, such as the test table gives for Collapsible, ends the request here, before a
  // present view is destroyed.
  if (adUnit.empty()) return;
  if (_bannerView) _bannerView->Destroy();
  _bannerView = sdk_->CreateBannerView(adUnit, sdk::admob::AdSize::AnchoredAdaptive(0),
                                       static_cast<sdk::admob::AdPosition>(m->BannerPos), "Collapsible");
  eng::Ref<AdNetworkAdmob> self(this);
  _bannerView->OnBannerAdLoaded.Add([self] {
    OnMain(self, [](AdNetworkAdmob& a) {
      // HideCollBanner can run while the load is still under way; a banner that is no longer
      // wanted is hidden as soon as it arrives.
      if (!a._CollBannerStatus && a._bannerView) a._bannerView->Hide();
    });
  });
  _bannerView->OnBannerAdLoadFailed.Add([self](const sdk::admob::AdError&) {
    OnMain(self, [](AdNetworkAdmob& a) {
      if (a._bannerView) a._bannerView->Destroy();
      // Dropping the view is what lets the next ShowCollBanner start a new load; with a view still
      // in the field it would only call Show on it.
      a._bannerView.reset();
      a._CollBannerStatus = false;
    });
  });
  _bannerView->OnAdPaid.Add([self](AdValue value) {
    OnMain(self, [value](AdNetworkAdmob& a) {
      AnalyticsManager::ReportRevenue_Admob(&value, AdFormat::Banner, a.bannerAdUnit);
    });
  });
  sdk::admob::AdRequest request;
  request.extras["collapsible"] = "bottom";
  _bannerView->LoadAd(request);
}

void AdNetworkAdmob::HideCollBanner() {
  if (_bannerView) _bannerView->Hide();
  _CollBannerStatus = false;
}

void AdNetworkAdmob::DestroyCollBanner() {
  if (_bannerView) _bannerView->Destroy();
  _bannerView.reset();
  _CollBannerStatus = false;
}

// ---------------------------------------------------------------- medium rectangle

void AdNetworkAdmob::ShowMREC() {
  if (!isInitialized) return;
  if (mrecView) {
    mrecView->Show();
  } else {
    RequestMREC();
  }
}

// Starts a fresh view in place of any present one. The old view is destroyed explicitly before its
// pointer is replaced, and the handlers are attached before LoadAd so that no result can be
// missed.
void AdNetworkAdmob::RequestMREC() {
  AdsManager* m = Manager();
  if (mrecAdUnit.empty() || m == nullptr || !sdk_) return;
  if (mrecView) mrecView->Destroy();
  mrecView = sdk_->CreateBannerView(mrecAdUnit, sdk::admob::AdSize::MediumRectangle(),
                                    static_cast<sdk::admob::AdPosition>(m->MrecPos), "MREC");
  eng::Ref<AdNetworkAdmob> self(this);
  mrecView->OnBannerAdLoadFailed.Add([self](const sdk::admob::AdError&) {
    OnMain(self, [](AdNetworkAdmob&) {
      if (AdsManager* mgr = Manager()) mgr->DestroyMREC();
    });
  });
  mrecView->OnBannerAdLoaded.Add([self] {
    OnMain(self, [](AdNetworkAdmob& a) {
      AdsManager* mgr = Manager();
      // The same late-hide rule as for the collapsible banner, but here the wish is the manager's
      // MrecStatus, not a flag of the adapter.
      if (mgr != nullptr && !mgr->MrecStatus && a.mrecView) a.mrecView->Hide();
    });
  });
  mrecView->OnAdPaid.Add([self](AdValue value) {
    OnMain(self,
           [value](AdNetworkAdmob& a) { AnalyticsManager::ReportRevenue_Admob(&value, AdFormat::MREC, a.mrecAdUnit); });
  });
  mrecView->LoadAd(CreateAdRequest());
}

void AdNetworkAdmob::HideMREC() {
  if (mrecView) mrecView->Hide();
}

void AdNetworkAdmob::DestroyMREC() {
  if (mrecView) mrecView->Destroy();
  // The empty pointer makes the next ShowMREC request a new rectangle; a destroyed view left here
  // would be shown instead.
  mrecView.reset();
}

// ---------------------------------------------------------------- interstitial

bool AdNetworkAdmob::HasInterstitial(bool doRequest) {
  if (!isInitialized) return false;
  if (interstitialAd && interstitialAd->CanShowAd()) return true;
  if (doRequest) RequestInterstitial();
  return false;
}

void AdNetworkAdmob::RequestInterstitial() {
  if (interAdUnitId.empty() || !sdk_) return;
  // The destroyed ad stays in the field until a new one arrives; it never counts as ready.
  if (interstitialAd) interstitialAd->Destroy();
  eng::Ref<AdNetworkAdmob> self(this);
  sdk_->LoadInterstitial(
      interAdUnitId, CreateAdRequest(),
      [self](std::shared_ptr<sdk::admob::InterstitialAd> ad, std::optional<sdk::admob::AdError> error) {
        // This test runs on the SDK's thread and touches only the callback's own arguments; the
        // adapter is reached through OnMain alone.
        if (error || !ad) return;  // no retry: the next readiness test with a request loads
        OnMain(self, [ad](AdNetworkAdmob& a) { a.OnInterstitialLoaded(ad); });
      });
}

void AdNetworkAdmob::OnInterstitialLoaded(std::shared_ptr<sdk::admob::InterstitialAd> ad) {
  interstitialAd = std::move(ad);
  eng::Ref<AdNetworkAdmob> self(this);
  interstitialAd->OnAdPaid.Add([self](AdValue value) {
    OnMain(self, [value](AdNetworkAdmob& a) {
      AnalyticsManager::ReportRevenue_Admob(&value, AdFormat::Interstitial, a.interAdUnitId);
    });
  });
  interstitialAd->OnAdImpressionRecorded.Add([self] {
    OnMain(self, [](AdNetworkAdmob&) {
      // The type is asked for at the impression, while a waiting reward is still set: an
      // interstitial shown for a rewarded request is then reported as RewardedInt. After
      // InvokeReward it would read as a plain Interstitial.
      AdsManager* m = Manager();
      AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob,
                                             m != nullptr ? m->InterstitialType() : AdFormat::Interstitial);
    });
  });
  // The handler is stored in the ad itself, so a shared pointer captured there would keep the ad
  // alive through its own event.
  std::weak_ptr<sdk::admob::InterstitialAd> weak = interstitialAd;
  interstitialAd->OnAdFullScreenContentClosed.Add([self, weak] {
    OnMain(self, [weak](AdNetworkAdmob& a) {
      auto closing = weak.lock();
      // Both weak pointers give null once their ad has gone, and two nulls compare equal, so
      // closing is tested first. Only the ad that ShowInterstitial marked gets past this line.
      if (!closing || a.interstitialOnScreen_.lock() != closing) return;  // a stray second close
      // Clearing the mark before the reward runs makes a repeated close find nothing. The next
      // load comes last, because it destroys the ad that has just closed.
      a.interstitialOnScreen_.reset();
      if (AdsManager* m = Manager()) m->InvokeReward();
      a.RequestInterstitial();
    });
  });
}

void AdNetworkAdmob::ShowInterstitial() {
  if (!interstitialAd) return;
  // Marked before Show, so that the close handler finds the mark however soon it runs. An ad that
  // cannot be shown is not marked, and a close event from it would pay nothing.
  if (interstitialAd->CanShowAd()) interstitialOnScreen_ = interstitialAd;
  interstitialAd->Show();
}

// ---------------------------------------------------------------- rewarded

bool AdNetworkAdmob::HasRewarded(bool doRequest) {
  if (!isInitialized) return false;
  if (rewardedAd && rewardedAd->CanShowAd()) return true;
  if (doRequest) RequestRewardedAd();
  return false;
}

void AdNetworkAdmob::RequestRewardedAd() {
  if (rewardAdUnitId.empty() || !sdk_) return;
  if (rewardedAd) rewardedAd->Destroy();
  eng::Ref<AdNetworkAdmob> self(this);
  sdk_->LoadRewarded(rewardAdUnitId, CreateAdRequest(),
                     [self](std::shared_ptr<sdk::admob::RewardedAd> ad, std::optional<sdk::admob::AdError> error) {
                       if (error || !ad) return;
                       OnMain(self, [ad](AdNetworkAdmob& a) { a.OnRewardedLoaded(ad); });
                     });
}

void AdNetworkAdmob::OnRewardedLoaded(std::shared_ptr<sdk::admob::RewardedAd> ad) {
  rewardedAd = std::move(ad);
  eng::Ref<AdNetworkAdmob> self(this);
  rewardedAd->OnAdPaid.Add([self](AdValue value) {
    OnMain(self, [value](AdNetworkAdmob& a) {
      AnalyticsManager::ReportRevenue_Admob(&value, AdFormat::Rewarded, a.rewardAdUnitId);
    });
  });
  rewardedAd->OnAdImpressionRecorded.Add([self] {
    OnMain(self, [](AdNetworkAdmob&) { AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob, AdFormat::Rewarded); });
  });
  std::weak_ptr<sdk::admob::RewardedAd> weak = rewardedAd;
  // Closing a rewarded ad pays nothing by itself; the reward comes through the callback given to
  // Show. If the reward action runs first, it pays and clears the mark, and the close only loads
  // the next ad. If the close runs first, the later reward finds no mark and is ignored.
  rewardedAd->OnAdFullScreenContentClosed.Add([self, weak] {
    OnMain(self, [weak](AdNetworkAdmob& a) {
      // Closed before its reward: a reward said later is not for this ad any more.
      if (auto closing = weak.lock(); closing && a.rewardedOnScreen_.lock() == closing) a.rewardedOnScreen_.reset();
      a.RequestRewardedAd();
    });
  });
}

void AdNetworkAdmob::ShowRewardedAd() {
  if (!rewardedAd) return;
  eng::Ref<AdNetworkAdmob> self(this);
  // The mark is what entitles this ad to one reward, so it must be in place before Show can lead
  // to the callback below.
  if (rewardedAd->CanShowAd()) rewardedOnScreen_ = rewardedAd;
  std::weak_ptr<sdk::admob::RewardedAd> weak = rewardedAd;
  rewardedAd->Show([self, weak](sdk::admob::Reward) {
    OnMain(self, [weak](AdNetworkAdmob& a) {
      auto ad = weak.lock();
      if (!ad || a.rewardedOnScreen_.lock() != ad) {
        MonetizationLogger::LogWarning("AdMob: a reward for no rewarded ad on screen; ignored");
        return;
      }
      // Cleared before the reward runs, so a second reward callback for the same ad stops at the
      // test above.
      a.rewardedOnScreen_.reset();
      if (AdsManager* m = Manager()) m->InvokeReward();
    });
  });
}

void AdNetworkAdmob::OnDestroy() {
  if (sdk_ && appStateListener_ != 0) sdk_->AppStateChanged.Remove(appStateListener_);
  appStateListener_ = 0;
}

void AdNetworkAdmob::Inspect(eng::Inspector& out) {
  out("isInitialized", isInitialized)("mrecView", static_cast<bool>(mrecView));
  // Full-screen ads are listed by readiness, not by presence: a loaded ad that can no longer be
  // shown reads as false.
  out("interstitialAd", interstitialAd && interstitialAd->CanShowAd())("rewardedAd",
                                                                       rewardedAd && rewardedAd->CanShowAd());
  out("bannerAdUnit", bannerAdUnit)("mrecAdUnit", mrecAdUnit)("interAdUnitId", interAdUnitId);
  out("rewardAdUnitId", rewardAdUnitId)("_bannerView", static_cast<bool>(_bannerView))("_CollBannerStatus",
                                                                                       _CollBannerStatus);
}
