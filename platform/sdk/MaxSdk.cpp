/*
 * Simulates an ad SDK with banners and full-screen formats, on top of the loading, slot and
 * presentation machinery of AdSimulator. Load requests are answered through callbacks that update
 * the state kept here and then raise the event set of the format. A full-screen ad must be loaded
 * before Show and is used up by it, while a banner lives from CreateBanner to DestroyBanner and
 * may keep reloading itself. stateMutex_ guards the shared records; events are raised outside its
 * scope, so that handlers can call back into the SDK.
 */
#include "platform/sdk/MaxSdk.h"

#include "platform/sdk/SdkChaos.h"
#include "platform/sdk/SdkWatch.h"

namespace sdk::max {

MaxSdk::MaxSdk(SdkMode mode, SandboxAdSettings settings) : AdSimulator("MAX", mode, settings, settings.max) {
  // Ads name the first configured network until SetNetworkName changes it; with an empty list
  // networkName_ keeps its initial value.
  if (!own().networks.empty()) networkName_ = own().networks.front();
}

// Queued work captures this and reads the banner and ready records, so the thread has to stop
// while those members still exist.
MaxSdk::~MaxSdk() { thread_.Stop(); }

void MaxSdk::SetTestDeviceAdvertisingIdentifiers(std::vector<std::string> ids) {
  std::lock_guard lock(stateMutex_);
  start_.testDevices = std::move(ids);
}

void MaxSdk::SetVerboseLogging(bool on) {
  std::lock_guard lock(stateMutex_);
  start_.verbose = on;
}

void MaxSdk::SetSdkKey(std::string key) {
  std::lock_guard lock(stateMutex_);
  start_.sdkKey = std::move(key);
}

bool MaxSdk::Personalised(const Extras& /*extras*/) const {
  std::lock_guard lock(stateMutex_);
  // As long as SetHasUserConsent has not been called, the answer is no.
  return start_.hasUserConsent.value_or(false);
}

void MaxSdk::SetHasUserConsent(bool consent) {
  std::lock_guard lock(stateMutex_);
  start_.hasUserConsent = consent;
}

void MaxSdk::SetNetworkName(std::string name) {
  std::lock_guard lock(stateMutex_);
  networkName_ = std::move(name);
}

MaxSdk::StartRecord MaxSdk::startRecord() const {
  std::lock_guard lock(stateMutex_);
  return start_;
}

void MaxSdk::InitializeSdk(std::vector<std::string> adUnits) {
  {
    std::lock_guard lock(stateMutex_);
    start_.adUnits = std::move(adUnits);
    ++start_.initializeCalls;
    initPending_ = true;
  }
  SdkWatch::Tell({SdkFact::Kind::NetworkStarted, network(), "", false, 0});
  if (mode() == SdkMode::Sandbox)
    thread_.Post([this] { CompleteInitialization(); }, own().initSeconds + Chaos::ExtraDelay());
}

bool MaxSdk::CompleteInitialization() {
  {
    std::lock_guard lock(stateMutex_);
    // One flag covers the start: if InitializeSdk is called twice before completion, the first
    // completion raises the event and the second finds nothing to do and returns false.
    if (!initPending_) return false;
    initPending_ = false;
  }
  RunOnThread([this] { OnSdkInitializedEvent.Raise(SdkConfiguration{}); }, true);
  return true;
}

// Returns a reference to a member, so the callbacks below can hold it as long as this object
// lives. A format that matches none of the three names gets the Interstitial events.
AdEvents& MaxSdk::EventsOf(const std::string& format) {
  if (format == "Banner") return Banner;
  if (format == "Rewarded") return Rewarded;
  if (format == "AppOpen") return AppOpen;
  return Interstitial;
}

// Locks stateMutex_ itself, so callers use it after their own lock scope has ended. The network
// name is read when the event is built, so a change made after the load still shows.
AdInfo MaxSdk::Info(const std::string& format, const std::string& adUnit, double revenue) const {
  AdInfo info;
  info.adUnitIdentifier = adUnit;
  info.adFormat = format;
  {
    std::lock_guard lock(stateMutex_);
    info.networkName = networkName_;
  }
  info.revenue = revenue;
  return info;
}

// ---------------------------------------------------------------- banners

void MaxSdk::CreateBanner(const std::string& adUnit, BannerPosition position) {
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(stateMutex_);
    // A second call changes nothing, not even the position, and is not counted in bannersCreated_.
    if (banners_.count(adUnit) != 0) return;  // one banner per ad unit
    ++bannersCreated_;
    BannerState state;
    state.record.adUnit = adUnit;
    state.record.position = position;
    state.generation = generation = ++bannerGeneration_;
    banners_[adUnit] = state;
  }
  BannerSlot slot;
  slot.format = "Banner";
  slot.adUnit = adUnit;
  slot.position = static_cast<int>(position);
  slot.height = 50;
  std::uint64_t id = AddBanner(slot, {[this, adUnit](double value, const std::string&) {
                                 Banner.OnAdRevenuePaidEvent.Raise(adUnit, Info("Banner", adUnit, value));
                               }});
  {
    std::lock_guard lock(stateMutex_);
    banners_[adUnit].slot = id;
  }
  (void)generation;
  // Comes last because the load's answer reads the slot id from the record; before the id is
  // stored, the answer would update the wrong slot.
  LoadBanner(adUnit, 0.0);
}

void MaxSdk::LoadBanner(const std::string& adUnit, double delay) {
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(stateMutex_);
    auto it = banners_.find(adUnit);
    if (it == banners_.end()) return;
    generation = it->second.generation;
  }
  auto request = [this, adUnit, generation] {
    RequestLoad("Banner", adUnit, {}, [this, adUnit, generation](bool filled, int code, const std::string& message) {
      std::uint64_t slot = 0;
      bool refresh = false;
      {
        std::lock_guard lock(stateMutex_);
        auto it = banners_.find(adUnit);
        // The generation tells a banner from a later one with the same ad unit. If generation 1 is
        // destroyed and the unit created again as generation 2, an answer to the first banner's
        // load finds 2 instead of 1 and is dropped without an event or a reload.
        if (it == banners_.end() || it->second.generation != generation) return;
        it->second.record.loaded = filled;
        slot = it->second.slot;
        // Read before the events are raised, so a handler that turns auto-refresh on affects the
        // next answer, not this one. A failed load is repeated just like a filled one.
        refresh = it->second.record.autoRefresh;
      }
      UpdateBanner(slot, [filled](BannerSlot& s) { s.loaded = filled; });
      if (filled) {
        Banner.OnAdLoadedEvent.Raise(adUnit, Info("Banner", adUnit, 0));
        SandboxPayBanner(slot);
      } else {
        Banner.OnAdLoadFailedEvent.Raise(adUnit, ErrorInfo{code, message});
      }
      // An auto-refreshing banner asks again: at once in manual mode (the test answers
      // it), after the refresh interval in the sandbox.
      if (refresh) LoadBanner(adUnit, mode() == SdkMode::Sandbox ? own().bannerRefreshSeconds : 0.0);
    });
  };
  if (delay > 0) {
    thread_.Post(request, delay);
  } else {
    request();
  }
}

void MaxSdk::StartBannerAutoRefresh(const std::string& adUnit) {
  std::lock_guard lock(stateMutex_);
  auto it = banners_.find(adUnit);
  if (it != banners_.end()) it->second.record.autoRefresh = true;
}

void MaxSdk::SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) {
  std::lock_guard lock(stateMutex_);
  auto it = banners_.find(adUnit);
  if (it != banners_.end()) it->second.record.extras[key] = value;
}

void MaxSdk::SetBannerBackgroundColor(const std::string& adUnit, Color color) {
  std::lock_guard lock(stateMutex_);
  auto it = banners_.find(adUnit);
  if (it != banners_.end()) it->second.record.background = color;
}

void MaxSdk::SetBannerWidth(const std::string& adUnit, float width) {
  std::uint64_t slot = 0;
  {
    std::lock_guard lock(stateMutex_);
    auto it = banners_.find(adUnit);
    if (it == banners_.end()) return;
    it->second.record.width = width;
    slot = it->second.slot;
  }
  // The slot takes whole units, so a width of 320.7 becomes 320 there, while the record keeps the
  // value as given.
  UpdateBanner(slot, [width](BannerSlot& s) { s.width = static_cast<int>(width); });
}

void MaxSdk::ShowBanner(const std::string& adUnit) {
  std::uint64_t slot = 0;
  {
    std::lock_guard lock(stateMutex_);
    auto it = banners_.find(adUnit);
    if (it == banners_.end()) return;
    it->second.record.visible = true;
    slot = it->second.slot;
  }
  // Visibility is kept twice: in the record, which banner() returns, and in the slot. Both have to
  // change together, here and in HideBanner.
  UpdateBanner(slot, [](BannerSlot& s) { s.visible = true; });
}

void MaxSdk::HideBanner(const std::string& adUnit) {
  std::uint64_t slot = 0;
  {
    std::lock_guard lock(stateMutex_);
    auto it = banners_.find(adUnit);
    if (it == banners_.end()) return;
    it->second.record.visible = false;
    slot = it->second.slot;
  }
  UpdateBanner(slot, [](BannerSlot& s) { s.visible = false; });
}

void MaxSdk::DestroyBanner(const std::string& adUnit) {
  std::uint64_t slot = 0;
  {
    std::lock_guard lock(stateMutex_);
    auto it = banners_.find(adUnit);
    if (it == banners_.end()) return;
    slot = it->second.slot;
    // The slot id is copied out before the erase destroys it. With the record gone, a load answer
    // that still arrives finds no banner and stops, whatever DropLoads does afterwards.
    banners_.erase(it);
  }
  DropLoads("Banner", adUnit);
  RemoveBanner(slot);
}

std::optional<BannerRecord> MaxSdk::banner(const std::string& adUnit) const {
  std::lock_guard lock(stateMutex_);
  auto it = banners_.find(adUnit);
  if (it == banners_.end()) return std::nullopt;
  return it->second.record;
}

int MaxSdk::bannersCreated() const {
  std::lock_guard lock(stateMutex_);
  return bannersCreated_;
}

// ---------------------------------------------------------------- full screen

void MaxSdk::Load(const std::string& format, const std::string& adUnit) {
  RequestLoad(format, adUnit, {}, [this, format, adUnit](bool filled, int code, const std::string& message) {
    AdEvents& events = EventsOf(format);
    if (filled) {
      {
        std::lock_guard lock(stateMutex_);
        // Set before the event, so a handler that calls Show at once finds the ad ready. The key
        // joins format and ad unit, as in "Rewarded:unit1". It is a flag, not a count: two loads
        // still allow one show.
        ready_[format + ":" + adUnit] = true;
      }
      events.OnAdLoadedEvent.Raise(adUnit, Info(format, adUnit, 0));
    } else {
      events.OnAdLoadFailedEvent.Raise(adUnit, ErrorInfo{code, message});
    }
  });
}

bool MaxSdk::IsReady(const std::string& format, const std::string& adUnit) const {
  std::lock_guard lock(stateMutex_);
  auto it = ready_.find(format + ":" + adUnit);
  return it != ready_.end() && it->second;
}

void MaxSdk::Show(const std::string& format, const std::string& adUnit, const std::string& placement,
                  const std::string& /*customData*/) {
  AdEvents& events = EventsOf(format);
  {
    std::lock_guard lock(stateMutex_);
    // Recorded before the readiness check, so shows() lists failed attempts too.
    shows_.push_back(format + ":" + adUnit);
    auto it = ready_.find(format + ":" + adUnit);
    if (it == ready_.end() || !it->second) {
      // Posted instead of raised here, so the failure event arrives on the SDK thread and its call
      // to Info does not run under the lock held now.
      thread_.Post([this, &events, format, adUnit] {
        events.OnAdDisplayFailedEvent.Raise(adUnit, ErrorInfo{-24, "Ad not ready"}, Info(format, adUnit, 0));
      });
      return;
    }
    // Uses up the load: another Show for this key fails until a new Load has been filled.
    it->second = false;
  }
  FullScreenInfo info;
  info.network = "MAX";
  info.format = format;
  info.adUnit = adUnit;
  info.label = "Test Ad: MAX " + format;
  info.rewarded = format == "Rewarded";
  FullScreenHooks hooks;
  hooks.displayed = [this, &events, format, adUnit, placement] {
    AdInfo i = Info(format, adUnit, 0);
    i.placement = placement;
    events.OnAdDisplayedEvent.Raise(adUnit, i);
  };
  hooks.paid = [this, &events, format, adUnit](double value, const std::string&) {
    events.OnAdRevenuePaidEvent.Raise(adUnit, Info(format, adUnit, value));
  };
  // Other formats leave the reward hook unset, so only a "Rewarded" ad can raise the reward event.
  if (info.rewarded) {
    hooks.reward = [this, &events, format, adUnit] {
      events.OnAdReceivedRewardEvent.Raise(adUnit, Reward{}, Info(format, adUnit, 0));
    };
  }
  hooks.closed = [this, &events, format, adUnit] { events.OnAdHiddenEvent.Raise(adUnit, Info(format, adUnit, 0)); };
  Present(std::move(info), std::move(hooks));
}

std::vector<std::string> MaxSdk::shows() const {
  std::lock_guard lock(stateMutex_);
  return shows_;
}

}  // namespace sdk::max
