/*
 * Holds one process-wide set of SDK objects behind a mutex and hands out its members. The
 * accessors go through Current, which creates whatever the slot still lacks, so they work before
 * Install has run. Install swaps in another set and lets the old one go, while the two Make
 * functions only build a set for the caller to pass to it. The accessors return plain references
 * that keep nothing alive, so code that must outlast an Install should hold the copy from
 * Installed.
 */
#include "platform/sdk/Sdks.h"

#include <mutex>

#include "platform/engine/Files.h"

namespace sdk {
namespace {

std::mutex g_mutex;
SdkSet& Slot() {
  static auto* set = new SdkSet();  // never destroyed: SDK threads may outlive main's statics
  return *set;
}

// Creates only the null members, so a caller may set just the SDKs it cares about and keep those
// objects.
void Fill(SdkSet& s) {
  if (!s.admob) s.admob = std::make_shared<admob::MobileAds>();
  if (!s.max) s.max = std::make_shared<max::MaxSdk>();
  if (!s.analytics) s.analytics = std::make_shared<AnalyticsSdk>();
  if (!s.attribution) s.attribution = std::make_shared<AttributionSdk>();
  if (!s.secondAnalytics) s.secondAnalytics = std::make_shared<SecondAnalyticsSdk>();
  if (!s.remoteConfig) s.remoteConfig = std::make_shared<RemoteConfigSdk>();
  if (!s.consent) s.consent = std::make_shared<ump::ConsentSdk>();
}

SdkSet& Current() {
  std::lock_guard lock(g_mutex);
  Fill(Slot());
  return Slot();
}

}  // namespace

admob::MobileAds& Admob() { return *Current().admob; }
max::MaxSdk& Max() { return *Current().max; }
AnalyticsSdk& Analytics() { return *Current().analytics; }
AttributionSdk& Attribution() { return *Current().attribution; }
SecondAnalyticsSdk& SecondAnalytics() { return *Current().secondAnalytics; }
RemoteConfigSdk& RemoteConfig() { return *Current().remoteConfig; }
ump::ConsentSdk& Consent() { return *Current().consent; }

void Install(SdkSet set) {
  // Filled before the lock is taken, so these SDK constructors do not run under g_mutex.
  Fill(set);
  // Declared outside the block so that it outlives the lock. If it were released under the lock, a
  // destructor waiting for a thread that calls an accessor would deadlock, since that thread needs
  // g_mutex.
  SdkSet old;
  {
    std::lock_guard lock(g_mutex);
    old = std::exchange(Slot(), std::move(set));
  }
  // old is released here, outside the lock: its threads stop in its destructors.
}

SdkSet Installed() { return Current(); }

SdkSet MakeManual() {
  SdkSet s;
  Fill(s);
  return s;
}

SdkSet MakeSandbox(const std::string& assetsFolder, const std::string& dataFolder) {
  SandboxAdSettings settings = SandboxAdSettings::FromFile(eng::files::Join(assetsFolder, "sdk/sandbox_ads.json"));
  std::string dir;
  if (!dataFolder.empty()) {
    dir = eng::files::Join(dataFolder, "sdk");
    eng::files::CreateDirectories(dir);
  }
  auto file = [&](const char* name) { return dir.empty() ? std::string() : eng::files::Join(dir, name); };
  SdkSet s;
  s.admob = std::make_shared<admob::MobileAds>(SdkMode::Sandbox, settings);
  s.max = std::make_shared<max::MaxSdk>(SdkMode::Sandbox, settings);
  s.analytics = std::make_shared<AnalyticsSdk>(file("analytics.jsonl"));
  s.attribution = std::make_shared<AttributionSdk>(file("attribution.jsonl"));
  s.secondAnalytics = std::make_shared<SecondAnalyticsSdk>(file("second_analytics.jsonl"));
  s.remoteConfig = std::make_shared<RemoteConfigSdk>(file("remote_config.jsonl"));
  s.remoteConfig->LoadFile(eng::files::Join(assetsFolder, "sdk/remote_config.json"));
  s.consent = std::make_shared<ump::ConsentSdk>(
      SdkMode::Sandbox, ump::ConsentSettings::FromFile(eng::files::Join(assetsFolder, "sdk/sandbox_consent.json")),
      dataFolder.empty() ? std::string() : eng::files::Join(dataFolder, "default_preferences.json"));
  return s;
}

}  // namespace sdk
