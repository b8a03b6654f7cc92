#pragma once
// The simulated SDKs the game talks to, one set per process. Tests install a fresh
// manual set for each case (and remove the engine before the set it used); the game
// installs the sandbox set. Until something is installed, a manual, memory-only set
// answers.

#include <memory>
#include <string>

#include "platform/sdk/AdmobSdk.h"
#include "platform/sdk/AnalyticsSdks.h"
#include "platform/sdk/ConsentSdk.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/sdk/RemoteConfigSdk.h"

namespace sdk {

struct SdkSet {
  std::shared_ptr<admob::MobileAds> admob;
  std::shared_ptr<max::MaxSdk> max;
  std::shared_ptr<AnalyticsSdk> analytics;
  std::shared_ptr<AttributionSdk> attribution;
  std::shared_ptr<SecondAnalyticsSdk> secondAnalytics;
  std::shared_ptr<RemoteConfigSdk> remoteConfig;
  std::shared_ptr<ump::ConsentSdk> consent;
};

admob::MobileAds& Admob();
max::MaxSdk& Max();
AnalyticsSdk& Analytics();
AttributionSdk& Attribution();
SecondAnalyticsSdk& SecondAnalytics();
RemoteConfigSdk& RemoteConfig();
ump::ConsentSdk& Consent();

// Replaces the whole set (members left empty get manual, memory-only ones).
void Install(SdkSet set);
[[nodiscard]] SdkSet Installed();

// Manual ad SDKs and memory-only records: the test set.
SdkSet MakeManual();
// Sandbox ad SDKs configured from <assets>/sdk/sandbox_ads.json, the remote
// configuration from <assets>/sdk/remote_config.json, the consent SDK from
// <assets>/sdk/sandbox_consent.json with the app's default preference store in
// <dataFolder>/default_preferences.json, and the records appended to
// <dataFolder>/sdk/*.jsonl (memory only when dataFolder is empty).
SdkSet MakeSandbox(const std::string& assetsFolder, const std::string& dataFolder);

}  // namespace sdk
