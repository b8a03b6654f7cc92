/*
 * Subscribes to the remote-configuration service, requests a fetch, and on success passes the
 * "AdsSettings" text through ParseData to the ads manager.
 */
#include "startup/FetchAdsRemoteSettings.h"

#include "ads/AdsManager.h"
#include "ads/MonetizationLogger.h"
#include "platform/engine/Inspector.h"
#include "platform/sdk/Sdks.h"
#include "startup/AdsRemoteSettings.h"

void FetchAdsRemoteSettings::Initialize() {
  hasInitialized = true;
  sdk::RemoteConfigSdk& service = sdk::RemoteConfig();
  eng::Ref<FetchAdsRemoteSettings> self(this);
  // Connected before the request below, so that even an immediate reply finds its handler.
  fetched_ = service.FetchCompleted.Connect([self](sdk::RemoteConfigSdk::ConfigResponse r) {
    if (auto* f = self.get()) f->OnFetchCompleted(r);
  });
  service.FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
}

void FetchAdsRemoteSettings::OnFetchCompleted(const sdk::RemoteConfigSdk::ConfigResponse& response) {
  if (response.requestStatus != sdk::RemoteConfigSdk::RequestStatus::Success) return;
  ParseData(sdk::RemoteConfig().GetJson("AdsSettings", "{}"));
}

void FetchAdsRemoteSettings::ParseData(const std::string& data) {
  // The fallback "{}" asked for above is two characters long; parsing it would replace the record
  // in use with plain defaults.
  if (data.size() <= 2) return;
  auto settings = AdsRemoteSettings::FromJson(data);
  if (!settings) {
    // Treated like a failed fetch: the record in use stays.
    MonetizationLogger::LogWarning(
        "AdsSettings is not a JSON object (or is nested too deeply); keeping the current remote settings");
    return;
  }
  // The whole record is replaced: a key missing from the text takes its field's default, not the
  // value used until now.
  AdsManager::SetRemoteSettings(*settings);
}

void FetchAdsRemoteSettings::OnDestroy() {
  if (hasInitialized) fetched_.Disconnect();
}

void FetchAdsRemoteSettings::Inspect(eng::Inspector& out) { out("hasInitialized", hasInitialized); }
