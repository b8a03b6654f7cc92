#pragma once
// Stand-in for the remote-configuration service. It serves its app configuration from
// a JSON file (assets/sdk/remote_config.json):
//
//   { "status": "success" | "failed" | "pending", "delaySeconds": 0.5,
//     "config": { "AdsSettings": { "NextInterstitialDelay": 40 } } }
//
// and delivers the fetch-completed notification on the main loop, from a hidden
// relay object, delaySeconds of real time after the fetch. A config value that is a
// JSON text (a string) is served as that text verbatim, so bad remote data can be tried.

#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/engine/Signal.h"
#include "platform/sdk/RecordLog.h"

namespace sdk {

class RemoteConfigSdk : public std::enable_shared_from_this<RemoteConfigSdk> {
 public:
  enum class RequestStatus : std::uint8_t { None, Failed, Success, Pending };
  struct ConfigResponse {
    RequestStatus requestStatus = RequestStatus::None;
  };

  explicit RemoteConfigSdk(std::string logPath = {});

  // Main thread. Listeners run on the main loop.
  eng::Signal<ConfigResponse> FetchCompleted;
  void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes);
  // The fetched app configuration's value as JSON text, or defaultValue when absent.
  [[nodiscard]] std::string GetJson(std::string_view key, std::string_view defaultValue) const;

  // Settings (tests, the sandbox file).
  void SetStatus(RequestStatus status);
  void SetDelaySeconds(double seconds);
  void SetConfig(nlohmann::json config);  // an object: key -> value
  // Reads the file; a missing or bad one logs a line and serves nothing (status failed).
  void LoadFile(const std::string& path);

  [[nodiscard]] int fetchCount() const;
  [[nodiscard]] RecordLog& log() { return log_; }

  static RequestStatus ParseStatus(std::string_view text, bool* ok = nullptr);

 private:
  mutable std::mutex mutex_;
  RequestStatus status_ = RequestStatus::Success;
  double delaySeconds_ = 0.0;
  nlohmann::json config_ = nlohmann::json::object();
  nlohmann::json fetched_ = nlohmann::json::object();  // the configuration of the last successful fetch
  int fetches_ = 0;
  RecordLog log_;
};

}  // namespace sdk
