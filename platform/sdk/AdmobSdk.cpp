/*
 * Plays the AdMob surface on top of AdSimulator: calls become simulator loads, banner slots and
 * shows, and the answers come back as events on the SDK thread. A full-screen load hands over a
 * fresh ad object that one show uses up, while a banner view works through its slot id until it is
 * destroyed. The factory and load code sets each object's self_ before handing it out, because
 * LoadAd and ShowWith find their owner through that weak reference.
 */
#include "platform/sdk/AdmobSdk.h"

#include "platform/sdk/SdkChaos.h"
#include "platform/sdk/SdkWatch.h"

namespace sdk::admob {

// ---------------------------------------------------------------- BannerView

BannerView::BannerView(MobileAds& sdk, std::string adUnit, AdSize size, int position, std::string format)
    : sdk_(sdk), adUnit_(std::move(adUnit)), format_(std::move(format)) {
  BannerSlot slot;
  slot.format = format_;
  slot.adUnit = adUnit_;
  slot.position = position;
  slot.width = size.width;
  slot.height = size.height;
  slot.visible = true;  // a banner view shows itself once it has loaded, unless hidden
  // The paid hook stays empty here: it needs a weak_ptr to the view, which exists only once
  // make_shared has returned, so CreateBannerView fills it in afterwards.
  slot_ = sdk_.AddBanner(slot, {});
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed()) return;
  // A pending load must not keep the view alive. The answer locks the weak reference first, and
  // the resulting shared_ptr then holds the view until the listeners have returned, even if one of
  // them drops the last outside reference.
  std::weak_ptr<BannerView> weak = self_;
  sdk_.RequestLoad(format_, adUnit_, request.extras, [this, weak](bool filled, int code, const std::string& message) {
    auto self = weak.lock();
    if (!self || destroyed()) return;
    if (filled) {
      // The slot is marked loaded before the event, so a listener already sees the new state; the
      // sandbox's paid event is requested only after the listeners ran.
      sdk_.UpdateBanner(slot_, [](BannerSlot& s) { s.loaded = true; });
      OnBannerAdLoaded.Raise();
      sdk_.SandboxPayBanner(slot_);
    } else {
      OnBannerAdLoadFailed.Raise(AdError{code, message});
    }
  });
}

void BannerView::Show() {
  sdk_.UpdateBanner(slot_, [](BannerSlot& s) { s.visible = true; });
}
void BannerView::Hide() {
  sdk_.UpdateBanner(slot_, [](BannerSlot& s) { s.visible = false; });
}

void BannerView::Destroy() {
  // Slot id 0 means destroyed. The atomic exchange lets one caller take the id, so an explicit
  // Destroy followed by the destructor, or two racing calls, removes the slot once.
  std::uint64_t slot = slot_.exchange(0);
  if (slot == 0) return;
  sdk_.DropLoads(format_, adUnit_);
  sdk_.RemoveBanner(slot);
}

bool BannerView::destroyed() const { return slot_ == 0; }

// ---------------------------------------------------------------- FullScreenAd

FullScreenAd::FullScreenAd(MobileAds& sdk, std::string adUnit, std::string format)
    : sdk_(sdk), adUnit_(std::move(adUnit)), format_(std::move(format)) {}

// A snapshot only: ShowWith checks the same flags again under the lock.
bool FullScreenAd::CanShowAd() const {
  std::lock_guard lock(mutex_);
  return !used_ && !destroyed_;
}

void FullScreenAd::Destroy() {
  std::lock_guard lock(mutex_);
  destroyed_ = true;
}

// Shows the ad at most once. A refused show is reported through OnAdFullScreenContentFailed, not
// to the caller.
void FullScreenAd::ShowWith(std::function<void(Reward)> onReward) {
  auto self = self_.lock();
  {
    std::lock_guard lock(mutex_);
    if (used_ || destroyed_ || !self) {
      // Posted rather than raised here, so listeners run on the SDK thread and without mutex_
      // held; one that calls CanShowAd would otherwise deadlock. Without an owner there is nobody
      // to tell.
      sdk_.thread_.Post([self] {
        if (self) self->OnAdFullScreenContentFailed.Raise(AdError{1, "The ad cannot be shown"});
      });
      return;
    }
    // Set under the same lock as the check, so two simultaneous shows cannot both pass. Nothing
    // resets it: showing again takes a new load.
    used_ = true;
  }
  FullScreenInfo info;
  info.network = "AdMob";
  info.format = format_;
  info.adUnit = adUnit_;
  info.label = "Test Ad: AdMob " + format_;
  // The callback decides this, not the class: a RewardedAd shown with an empty function counts as
  // unrewarded and gets no reward hook.
  info.rewarded = static_cast<bool>(onReward);
  MobileAds::FullScreenHooks hooks;
  // The hooks hold the ad strongly, so its events can still be raised after the game has let go of
  // it.
  hooks.displayed = [self] {
    self->OnAdFullScreenContentOpened.Raise();
    self->OnAdImpressionRecorded.Raise();
  };
  hooks.paid = [self](double value, const std::string& currency) {
    // The cast drops any fraction: 1250.9 micro-units are reported as 1250.
    self->OnAdPaid.Raise(AdValue{AdValue::PrecisionType::Estimated, static_cast<std::int64_t>(value), currency});
  };
  if (onReward) hooks.reward = [onReward] { onReward(Reward{}); };
  hooks.closed = [self] { self->OnAdFullScreenContentClosed.Raise(); };
  sdk_.Present(std::move(info), std::move(hooks));
}

// ---------------------------------------------------------------- MobileAds

MobileAds::MobileAds(SdkMode mode, SandboxAdSettings settings) : AdSimulator("AdMob", mode, settings, settings.admob) {}

// Stops the SDK thread while onInit_, configMutex_ and the listeners still exist, since queued
// callbacks use them.
MobileAds::~MobileAds() { thread_.Stop(); }

void MobileAds::SetRequestConfiguration(const RequestConfiguration& config) {
  std::lock_guard lock(configMutex_);
  config_ = config;
}

RequestConfiguration MobileAds::requestConfiguration() const {
  std::lock_guard lock(configMutex_);
  return config_;
}

int MobileAds::initializeCalls() const {
  std::lock_guard lock(configMutex_);
  return initializeCalls_;
}

// Stores the completion for later. In sandbox mode it is due after the configured start time plus
// any extra delay; in manual mode it waits for CompleteInitialization. A second call before then
// replaces the stored callback, though both calls are counted.
void MobileAds::Initialize(std::function<void(InitializationStatus)> onComplete) {
  {
    std::lock_guard lock(configMutex_);
    ++initializeCalls_;
    onInit_ = std::move(onComplete);
  }
  SdkWatch::Tell({SdkFact::Kind::NetworkStarted, network(), "", false, 0});
  if (mode() == SdkMode::Sandbox) {
    thread_.Post([this] { CompleteInitialization(); }, own().initSeconds + Chaos::ExtraDelay());
  }
}

bool MobileAds::CompleteInitialization() {
  std::function<void(InitializationStatus)> done;
  {
    std::lock_guard lock(configMutex_);
    // Taking the callback out makes it run at most once per Initialize; a repeated release finds
    // it empty and returns false. It is called after the lock is released, so it may use
    // requestConfiguration or Initialize itself.
    done = std::exchange(onInit_, nullptr);
  }
  if (!done) return false;
  RunOnThread([done] { done(InitializationStatus{}); }, true);
  return true;
}

void MobileAds::RaiseAppState(AppState state) {
  RunOnThread([this, state] { AppStateChanged.Raise(state); }, true);
}

std::shared_ptr<BannerView> MobileAds::CreateBannerView(const std::string& adUnit, AdSize size, AdPosition position,
                                                        const std::string& format) {
  auto view = std::make_shared<BannerView>(*this, adUnit, size, static_cast<int>(position), format);
  view->self_ = view;
  // Weak, because the simulator keeps this hook as long as the slot exists, and the slot goes only
  // when the view is destroyed. A strong reference would keep an abandoned view alive.
  std::weak_ptr<BannerView> weak = view;
  SetBannerHooks(
      view->slot_, {[weak](double value, const std::string& currency) {
        auto v = weak.lock();
        if (!v || v->destroyed()) return;
        v->OnAdPaid.Raise(AdValue{AdValue::PrecisionType::Estimated, static_cast<std::int64_t>(value), currency});
      }});
  return view;
}

void MobileAds::LoadInterstitial(const std::string& adUnit, const AdRequest& request, InterstitialLoadCallback done) {
  RequestLoad("Interstitial", adUnit, request.extras,
              [this, adUnit, done = std::move(done)](bool filled, int code, const std::string& message) {
                if (!done) return;
                if (!filled) {
                  done(nullptr, AdError{code, message});
                  return;
                }
                auto ad = std::make_shared<InterstitialAd>(*this, adUnit, "Interstitial");
                // Must come before the callback, which may show the ad at once: ShowWith refuses
                // an ad whose self_ is empty.
                ad->self_ = ad;
                done(ad, std::nullopt);
              });
}

void MobileAds::LoadRewarded(const std::string& adUnit, const AdRequest& request, RewardedLoadCallback done) {
  // Works as LoadInterstitial does: exactly one of ad and error is passed on, and without a
  // callback no ad is created.
  RequestLoad("Rewarded", adUnit, request.extras,
              [this, adUnit, done = std::move(done)](bool filled, int code, const std::string& message) {
                if (!done) return;
                if (!filled) {
                  done(nullptr, AdError{code, message});
                  return;
                }
                auto ad = std::make_shared<RewardedAd>(*this, adUnit, "Rewarded");
                ad->self_ = ad;
                done(ad, std::nullopt);
              });
}

}  // namespace sdk::admob
