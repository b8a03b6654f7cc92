#pragma once
// Fetches "AdsSettings" from the remote-configuration service once per run and installs
// it as the ads manager's remote settings. Only a successful fetch counts; anything
// else leaves the cached (or default) record in use.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Signal.h"
#include "platform/sdk/RemoteConfigSdk.h"

class FetchAdsRemoteSettings : public eng::Component {
 public:
  void Inspect(eng::Inspector& out) override;
  bool hasInitialized = false;

  void Initialize();
  void OnFetchCompleted(const sdk::RemoteConfigSdk::ConfigResponse& response);
  void ParseData(const std::string& data);

  void OnDestroy() override;

 private:
  eng::ScopedConnection fetched_;
};
