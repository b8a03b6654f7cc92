/*
 * Runs the AppLovin MAX ads: banner, interstitial, rewarded and app-open. Initialize copies the ad
 * units from the manager and starts the SDK; once the SDK reports back, OnSdkInitialized
 * subscribes to the events, creates the banner and starts the loads. From then on the events drive
 * the cycle, each hidden ad leading to the next load. The main loop and the SDK's thread share a
 * few atomic flags, while the plain fields are changed on the main loop. OnDestroy removes the
 * subscriptions and then waits for handlers still running.
 */
#include "ads/AdNetworkAppLovin.h"

#include "ads/AdConstants.h"
#include "ads/AdsManager.h"
#include "ads/MonetizationLogger.h"
#include "ads/ThreadDispatcher.h"
#include "platform/engine/Inspector.h"
#include "platform/sdk/Sdks.h"
#include "startup/AnalyticsManager.h"

namespace {

using sdk::max::AdInfo;
using sdk::max::ErrorInfo;

template <class Fn>
void OnMain(const eng::Ref<AdNetworkAppLovin>& self, Fn fn) {
  // The adapter is looked up again when the action runs, so an action queued before its
  // destruction does nothing afterwards.
  ThreadDispatcher::Enqueue([self, fn = std::move(fn)]() mutable {
    if (auto* a = self.get()) fn(*a);
  });
}

AdsManager* MaxManager() { return AdsManager::Instance.get(); }

}  // namespace

void AdNetworkAppLovin::Initialize() {
  MonetizationLogger::Log("Initializing Applovin...");
  sdk_ = sdk::Installed().max;
  AdsManager* m = MaxManager();
  if (m != nullptr && m->TestAds) {
    // Test mode registers this device by its advertising id. When the id can't be read, no test
    // device is set and the start goes on.
    if (auto id = AdsManager::GetAdvertisingID()) sdk_->SetTestDeviceAdvertisingIdentifiers({*id});
  }
  eng::Ref<AdNetworkAppLovin> self(this);
  // Subscribed before InitializeSdk is called, so the completion event cannot come too early to be
  // heard.
  initId_ = sdk_->OnSdkInitializedEvent.Add(
      [self](sdk::max::SdkConfiguration) { OnMain(self, [](AdNetworkAppLovin& a) { a.OnSdkInitialized(); }); });
  if (m != nullptr) {
    RewardedID = m->MaxRewarded;
    BannerID = m->MaxBanner;
    InterstitialID = m->MaxInterstitial;
    AppopenID = m->MaxAppopen;
  }
  // The list is built after the ids are copied from the manager; built earlier, it would hold
  // empty strings.
  std::vector<std::string> adUnits{InterstitialID, RewardedID, BannerID, AppopenID};
  sdk_->SetVerboseLogging(AdConstants::UseLogs());
  sdk_->SetSdkKey(m != nullptr ? m->MaxSDKKey : std::string());
  sdk_->InitializeSdk(adUnits);
}

// Runs on the main loop once the SDK is ready. The order matters at the end: the app-open part
// comes last because family apps return before it, so a step added below that return would not run
// for them.
void AdNetworkAppLovin::OnSdkInitialized() {
  isInitialized = true;
  eng::Ref<AdNetworkAppLovin> self(this);
  sdk::max::MaxSdk& sdk = *sdk_;

  // Rewarded
  Subscribe(sdk.Rewarded.OnAdHiddenEvent, [self](const std::string&, const AdInfo&) {
    OnMain(self, [](AdNetworkAppLovin& a) {
      // The next load follows every hidden event, whether or not the reward was earned.
      a.rewardedOnScreen_ = false;  // closed before its reward: a later one is not for it
      AnalyticsManager::ReportPlacementEvent(AdNetwork::Applovin, AdFormat::Rewarded);
      a.RequestRewardedAd();
    });
  });
  // The flag allows one retry per series of failures. The first failure turns true into false and
  // queues a load 2 seconds later; if that load fails too, exchange returns false and the series
  // ends. HasRewarded sets the flag again when it finds an ad ready. The handler captures this
  // because it works on the flag directly, without waiting for the main loop.
  Subscribe(sdk.Rewarded.OnAdLoadFailedEvent, [self, this](const std::string&, const ErrorInfo&) {
    // SDK thread: test-and-clear, then one delayed retry on the main loop.
    if (!reqRewardedOnFail.exchange(false)) return;
    OnMain(self, [](AdNetworkAppLovin& a) { a.Invoke([&a] { a.RequestRewardedAd(); }, 2.0F); });
  });
  Subscribe(sdk.Rewarded.OnAdRevenuePaidEvent, [self](const std::string&, const AdInfo& info) {
    // The info is copied into the queued action, since the reference belongs to the callback and
    // may be gone when the action runs.
    OnMain(self, [info](AdNetworkAppLovin&) { AnalyticsManager::ReportRevenue_Applovin(&info, AdFormat::Rewarded); });
  });
  Subscribe(sdk.Rewarded.OnAdReceivedRewardEvent, [self](const std::string&, const sdk::max::Reward&, const AdInfo&) {
    OnMain(self, [](AdNetworkAppLovin& a) {
      if (!a.rewardedOnScreen_) {
        MonetizationLogger::LogWarning("MAX: a reward for no rewarded ad on screen; ignored");
        return;
      }
      // Cleared before the reward runs, so a repeated event, or a reward that shows another ad,
      // starts from a clean mark.
      a.rewardedOnScreen_ = false;
      if (AdsManager* m = MaxManager()) m->InvokeReward();
    });
  });
  // The first rewarded load waits 5 seconds, while the interstitial load below starts at once.
  Invoke([this] { RequestRewardedAd(); }, 5.0F);

  InitializeBannerAds();

  // Interstitial
  Subscribe(sdk.Interstitial.OnAdHiddenEvent, [self](const std::string&, const AdInfo&) {
    OnMain(self, [](AdNetworkAppLovin& a) {
      if (!a.interstitialOnScreen_) return;  // a stray second hidden event
      a.interstitialOnScreen_ = false;
      AdsManager* m = MaxManager();
      // Reported before InvokeReward, which clears the waiting reward: asked afterwards,
      // InterstitialType would call a RewardedInt a plain Interstitial.
      AnalyticsManager::ReportPlacementEvent(AdNetwork::Applovin,
                                             m != nullptr ? m->InterstitialType() : AdFormat::Interstitial);
      if (m != nullptr) m->InvokeReward();
      a.RequestInterstitial();
    });
  });
  // The same single retry as for rewarded ads, with its own flag, so a failing format does not use
  // up the other's retry.
  Subscribe(sdk.Interstitial.OnAdLoadFailedEvent, [self, this](const std::string&, const ErrorInfo&) {
    if (!reqInterstitialOnFail.exchange(false)) return;
    OnMain(self, [](AdNetworkAppLovin& a) { a.Invoke([&a] { a.RequestInterstitial(); }, 2.0F); });
  });
  Subscribe(sdk.Interstitial.OnAdRevenuePaidEvent, [self](const std::string&, const AdInfo& info) {
    OnMain(self,
           [info](AdNetworkAppLovin&) { AnalyticsManager::ReportRevenue_Applovin(&info, AdFormat::Interstitial); });
  });
  RequestInterstitial();

  // App-open: none for family apps.
  AdsManager* m = MaxManager();
  if (m != nullptr && m->IsForFamily) return;
  // This subscription is kept apart from the Subscribe list because the handler removes itself
  // after the automatic show.
  appOpenLoadedId_ = sdk.AppOpen.OnAdLoadedEvent.Add([self, this](const std::string&, const AdInfo&) {
    // SDK thread: the automatic show happens at most once per run.
    if (!ShowAppOpenOnLoad.exchange(false)) return;
    OnMain(self, [](AdNetworkAppLovin& a) { a.ShowAppOpen(); });
    // Taking the id with exchange lets only one side remove the handler: UnsubscribeAll, on
    // another thread, gets 0 if this line came first, and the reverse.
    int id = appOpenLoadedId_.exchange(0);
    if (id != 0) sdk_->AppOpen.OnAdLoadedEvent.Remove(id);
  });
  Subscribe(sdk.AppOpen.OnAdHiddenEvent, [self](const std::string&, const AdInfo&) {
    OnMain(self, [](AdNetworkAppLovin& a) {
      a.RequestAppOpen();
      a.m_IsShowingAppOpenAd.store(false);
      if (AdsManager* mgr = MaxManager()) mgr->ResumeAllBanners();  // the banner back if one was wanted
    });
  });
  // Set directly on the SDK's thread, so that ShowAppOpen sees the ad as showing without waiting
  // for the dispatcher.
  Subscribe(sdk.AppOpen.OnAdDisplayedEvent,
            [this](const std::string&, const AdInfo&) { m_IsShowingAppOpenAd.store(true); });
  Subscribe(sdk.AppOpen.OnAdRevenuePaidEvent, [self](const std::string&, const AdInfo& info) {
    OnMain(self, [info](AdNetworkAppLovin&) { AnalyticsManager::ReportRevenue_Applovin(&info, AdFormat::AppOpen); });
  });
  RequestAppOpen();
}

// ---------------------------------------------------------------- banner

void AdNetworkAppLovin::InitializeBannerAds() {
  // Does nothing while a banner exists, so both OnSdkInitialized and HasBanner may call it without
  // doubling the handlers.
  if (bannerCreated || !sdk_) return;
  AdsManager* m = MaxManager();
  // 7 is also what MaxBannerPos returns for a position it does not know.
  int position = m != nullptr ? m->MaxBannerPos() : 7;
  sdk_->CreateBanner(BannerID, static_cast<sdk::max::BannerPosition>(position));
  sdk_->StartBannerAutoRefresh(BannerID);
  sdk_->SetBannerExtraParameter(BannerID, "adaptive_banner", "true");
  eng::Color c = m != nullptr ? m->BannerBgColor : eng::Color(0, 0, 0, 1);
  sdk_->SetBannerBackgroundColor(BannerID, sdk::max::Color{c.r, c.g, c.b, c.a});
  eng::Ref<AdNetworkAppLovin> self(this);
  bannerFailedId_ = sdk_->Banner.OnAdLoadFailedEvent.Add([self](const std::string&, const ErrorInfo&) {
    OnMain(self, [](AdNetworkAppLovin& a) {
      a.bannerLoaded = false;
      AdsManager* mgr = MaxManager();
      if (mgr != nullptr && mgr->OnMaxBannerFailed) mgr->OnMaxBannerFailed();
    });
  });
  bannerLoadedId_ = sdk_->Banner.OnAdLoadedEvent.Add([self](const std::string&, const AdInfo&) {
    OnMain(self, [](AdNetworkAppLovin& a) {
      a.bannerLoaded = true;
      AdsManager* mgr = MaxManager();
      if (mgr != nullptr && mgr->OnMaxBannerLoaded) mgr->OnMaxBannerLoaded();
    });
  });
  bannerPaidId_ = sdk_->Banner.OnAdRevenuePaidEvent.Add([self](const std::string&, const AdInfo& info) {
    OnMain(self, [info](AdNetworkAppLovin&) { AnalyticsManager::ReportRevenue_Applovin(&info, AdFormat::Banner); });
  });
  bannerCreated = true;
  if (m != nullptr && m->BannerSize == AdsManager::BannerWidth::Half) sdk_->SetBannerWidth(BannerID, 320.0F);
}

// Also brings back a destroyed banner: DestroyBanner clears bannerCreated, so the next call
// creates a new one and answers false. Later calls return false until the loaded event arrives,
// and again after a failed load.
bool AdNetworkAppLovin::HasBanner() {
  if (bannerCreated) return bannerLoaded;
  if (isInitialized) InitializeBannerAds();
  return false;
}

void AdNetworkAppLovin::ShowBanner() {
  if (sdk_) sdk_->ShowBanner(BannerID);
}

void AdNetworkAppLovin::HideBanner() {
  if (isInitialized && bannerCreated) sdk_->HideBanner(BannerID);
}

void AdNetworkAppLovin::DestroyBanner() {
  if (!isInitialized) return;
  bannerLoaded = false;
  if (!bannerCreated) return;
  bannerCreated = false;
  // The handlers go before the banner does. InitializeBannerAds adds new ones each time, so any
  // left here would report each later event twice.
  sdk_->Banner.OnAdLoadFailedEvent.Remove(bannerFailedId_);
  sdk_->Banner.OnAdLoadedEvent.Remove(bannerLoadedId_);
  sdk_->Banner.OnAdRevenuePaidEvent.Remove(bannerPaidId_);
  bannerFailedId_ = bannerLoadedId_ = bannerPaidId_ = 0;
  sdk_->DestroyBanner(BannerID);
}

// ---------------------------------------------------------------- full-screen ads

bool AdNetworkAppLovin::HasInterstitial(bool doRequest) {
  if (!isInitialized) return false;
  if (sdk_->IsInterstitialReady(InterstitialID)) {
    // An ad in hand ends the series of failures, so the next failed load may have its one retry
    // again.
    reqInterstitialOnFail.store(true);
    return true;
  }
  if (doRequest) RequestInterstitial();
  return false;
}

bool AdNetworkAppLovin::HasRewarded(bool doRequest) {
  if (!isInitialized) return false;
  if (sdk_->IsRewardedAdReady(RewardedID)) {
    reqRewardedOnFail.store(true);
    return true;
  }
  if (doRequest) RequestRewardedAd();
  return false;
}

void AdNetworkAppLovin::RequestInterstitial() {
  if (sdk_) sdk_->LoadInterstitial(InterstitialID);
}

void AdNetworkAppLovin::RequestRewardedAd() {
  if (sdk_) sdk_->LoadRewardedAd(RewardedID);
}

void AdNetworkAppLovin::RequestAppOpen() {
  if (sdk_) sdk_->LoadAppOpenAd(AppopenID);
}

void AdNetworkAppLovin::ShowInterstitial() {
  if (!sdk_) return;
  // The mark is set only for an ad that is ready. Otherwise the flag would stay true with nothing
  // on screen, and a stray hidden event could pay out the waiting reward.
  if (sdk_->IsInterstitialReady(InterstitialID)) interstitialOnScreen_ = true;
  sdk_->ShowInterstitial(InterstitialID);
}

void AdNetworkAppLovin::ShowRewardedAd() {
  if (!sdk_) return;
  if (sdk_->IsRewardedAdReady(RewardedID)) rewardedOnScreen_ = true;
  sdk_->ShowRewardedAd(RewardedID);
}

void AdNetworkAppLovin::ShowAppOpen() {
  if (!isInitialized || m_IsShowingAppOpenAd.load()) return;
  if (!sdk_->IsAppOpenAdReady(AppopenID)) {
    // Not ready means a load and no show: the ad does not appear by itself when this load ends
    // unless ShowAppOpenOnLoad is set.
    RequestAppOpen();
    return;
  }
  // The banners are hidden before the ad covers the screen; the hidden event brings them back
  // through ResumeAllBanners.
  if (AdsManager* m = MaxManager()) m->HideAllBanners();
  sdk_->ShowAppOpenAd(AppopenID);
}

// ---------------------------------------------------------------- teardown

void AdNetworkAppLovin::OnDisable() {
  if (isInitialized && sdk_ && initId_ != 0) {
    sdk_->OnSdkInitializedEvent.Remove(initId_);
    // Zeroed so that UnsubscribeAll does not remove the same handler a second time.
    initId_ = 0;
  }
}

void AdNetworkAppLovin::UnsubscribeAll() {
  // Each stored function refers to an event inside the SDK object, so they must run while sdk_
  // still holds it.
  for (auto& fn : unsubscribe_) fn();
  unsubscribe_.clear();
  if (!sdk_) return;
  if (initId_ != 0) sdk_->OnSdkInitializedEvent.Remove(initId_);
  if (int id = appOpenLoadedId_.exchange(0); id != 0) sdk_->AppOpen.OnAdLoadedEvent.Remove(id);
  sdk_->Banner.OnAdLoadFailedEvent.Remove(bannerFailedId_);
  sdk_->Banner.OnAdLoadedEvent.Remove(bannerLoadedId_);
  sdk_->Banner.OnAdRevenuePaidEvent.Remove(bannerPaidId_);
  initId_ = 0;
}

void AdNetworkAppLovin::OnDestroy() {
  UnsubscribeAll();
  // Handlers that act on the SDK thread touch this adapter's flags: let any that are
  // running finish before the adapter goes away.
  if (sdk_) sdk_->Flush();
}

void AdNetworkAppLovin::Inspect(eng::Inspector& out) {
  out("isInitialized", isInitialized)("BannerID", BannerID)("InterstitialID", InterstitialID)("RewardedID", RewardedID);
  out("AppopenID", AppopenID)("reqInterstitialOnFail", reqInterstitialOnFail.load());
  out("reqRewardedOnFail", reqRewardedOnFail.load())("bannerCreated", bannerCreated)("bannerLoaded", bannerLoaded);
  out("ShowAppOpenOnLoad", ShowAppOpenOnLoad.load())("m_IsShowingAppOpenAd", m_IsShowingAppOpenAd.load());
}
