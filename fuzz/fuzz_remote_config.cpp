// The simulated remote-configuration service's file (assets/sdk/remote_config.json) and
// the "AdsSettings" value it serves after a fetch, as the fetcher reads it.
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "platform/android/TBMonetization.h"
#include "platform/sdk/RemoteConfigSdk.h"
#include "startup/AdsRemoteSettings.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto sdk = std::make_shared<sdk::RemoteConfigSdk>();
  sdk->LoadFile(fuzz::WriteInput(fuzz::Text(data, size), "remote_config.json"));
  sdk->FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
  const std::string value = sdk->GetJson("AdsSettings", "{}");
  if (value.size() > 2) (void)AdsRemoteSettings::FromJson(value);
  android::TBMonetization::ClearLines();
  return 0;
}
