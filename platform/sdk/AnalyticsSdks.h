#pragma once
// Stand-ins for the three analytics services: the analytics SDK (events with typed
// parameters, consent mode, collection switch, dependency check), the attribution SDK
// (ad revenue, partner sharing) and the second analytics SDK (ad revenue, named events
// with a JSON body, error reports). Each keeps what it received in a RecordLog.
// Nothing is sent anywhere.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "platform/sdk/CallbackThread.h"
#include "platform/sdk/RecordLog.h"

namespace sdk {

class AnalyticsSdk {
 public:
  enum class LogLevel : std::uint8_t { Verbose, Debug, Info, Warning, Error, Assert };
  enum class DependencyStatus : std::uint8_t {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableOther
  };
  enum class ConsentType : std::uint8_t { AdStorage, AnalyticsStorage, AdUserData, AdPersonalization };
  enum class ConsentStatus : std::uint8_t { Granted, Denied };
  struct Parameter {
    std::string name;
    std::variant<std::string, double, std::int64_t> value;
  };

  explicit AnalyticsSdk(std::string filePath = {});
  ~AnalyticsSdk();

  void SetLogLevel(LogLevel level);
  // Completes on a worker thread of its own with the configured result.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  void SetAnalyticsCollectionEnabled(bool on);
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
  // Keeps the order in which the caller added the signals.
  void SetConsent(const std::vector<std::pair<ConsentType, ConsentStatus>>& consent);

  // Tests: the answer of the next dependency checks; wait for the check's completion.
  void SetDependencyResult(DependencyStatus status);
  void Flush() { worker_.Flush(); }
  [[nodiscard]] RecordLog& log() { return log_; }
  [[nodiscard]] bool collectionEnabled() const;

  static const char* Name(ConsentType t);
  static const char* Name(ConsentStatus s);

 private:
  RecordLog log_;
  mutable std::mutex mutex_;
  DependencyStatus result_ = DependencyStatus::Available;
  bool collection_ = false;
  CallbackThread worker_{"analytics dependency check"};
};

class AttributionSdk {
 public:
  struct AdRevenue {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::optional<std::string> adRevenueNetwork;
    std::optional<std::string> adRevenueUnit;
  };
  struct ThirdPartySharing {
    std::optional<bool> enabled;  // unset: the overall state is left unspecified
    std::vector<std::tuple<std::string, std::string, std::string>> granularOptions;  // partner, key, value
  };

  explicit AttributionSdk(std::string filePath = {});
  void TrackAdRevenue(const AdRevenue& revenue);
  void TrackThirdPartySharing(const ThirdPartySharing& sharing);
  [[nodiscard]] RecordLog& log() { return log_; }

 private:
  RecordLog log_;
};

class SecondAnalyticsSdk {
 public:
  enum class AdType : std::uint8_t { Native, Banner, Rewarded, Interstitial, Mrec, AppOpen, Other };
  struct AdRevenue {
    double revenue = 0;  // decimal in the real SDK
    std::string currency;
    std::optional<AdType> adType;
    std::optional<std::string> adNetwork;
    std::optional<std::string> adUnitId;
    std::optional<std::string> adUnitName;
    std::optional<std::string> placementId;
    std::optional<std::string> placementName;
    std::optional<std::string> precision;
    std::optional<std::string> payload;
  };

  explicit SecondAnalyticsSdk(std::string filePath = {});
  void ReportAdRevenue(const AdRevenue& revenue);
  // A named event with a JSON text body (sent as given).
  void LogEvent(const std::string& name, const std::string& body);
  void ReportError(const std::string& exception, const std::string& condition);
  [[nodiscard]] RecordLog& log() { return log_; }

  static const char* Name(AdType t);

 private:
  RecordLog log_;
};

}  // namespace sdk
