/*
 * Records what the game reports to its analytics and attribution services. Each call is turned
 * into one JSON object whose "kind" field names the sort of record, and is appended to that
 * service's own log. Only the dependency check answers back, through a callback on a worker
 * thread. Ordered JSON keeps the fields in the order in which they are added here, so moving an
 * assignment changes the record's layout.
 */
#include "platform/sdk/AnalyticsSdks.h"

#include "platform/sdk/SdkChaos.h"

namespace sdk {

using nlohmann::ordered_json;

// ---------------------------------------------------------------- AnalyticsSdk

AnalyticsSdk::AnalyticsSdk(std::string filePath) : log_(std::move(filePath)) {}
// Stops the worker first, so that a late completion cannot call into an object that is being torn
// down.
AnalyticsSdk::~AnalyticsSdk() { worker_.Stop(); }

const char* AnalyticsSdk::Name(ConsentType t) {
  switch (t) {
    case ConsentType::AdStorage:
      return "ad_storage";
    case ConsentType::AnalyticsStorage:
      return "analytics_storage";
    case ConsentType::AdUserData:
      return "ad_user_data";
    case ConsentType::AdPersonalization:
      return "ad_personalization";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "?";
}

const char* AnalyticsSdk::Name(ConsentStatus s) { return s == ConsentStatus::Granted ? "granted" : "denied"; }

void AnalyticsSdk::SetLogLevel(LogLevel level) {
  // Levels are stored by their position in the enum, so Warning is written as 3; reordering the
  // enum would change the meaning of recorded numbers.
  log_.Append({{"kind", "log_level"}, {"level", static_cast<int>(level)}});
}

void AnalyticsSdk::SetDependencyResult(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  result_ = status;
}

// The result is settled and logged at the time of the call; only the callback is delayed. A
// SetDependencyResult made while the callback is waiting therefore affects later checks, not this
// one.
void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  DependencyStatus result;
  {
    std::lock_guard lock(mutex_);
    result = result_;
  }
  // A simulated failure can only spoil a good result; a failure set by a test is kept as it is.
  // With Available configured and Chaos::Fail() true, the log shows 2 (UnavailableInvalid) and the
  // callback gets the same value.
  if (result == DependencyStatus::Available && Chaos::Fail()) result = DependencyStatus::UnavailableInvalid;
  log_.Append({{"kind", "dependency_check"}, {"result", static_cast<int>(result)}});
  worker_.Post(
      [done = std::move(done), result] {
        if (done) done(result);
      },
      Chaos::ExtraDelay());
}

// The flag is kept for collectionEnabled and the change is recorded. LogEvent does not consult it,
// so events are logged in either state.
void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool on) {
  {
    std::lock_guard lock(mutex_);
    collection_ = on;
  }
  log_.Append({{"kind", "collection"}, {"enabled", on}});
}

bool AnalyticsSdk::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collection_;
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  // Starts as an explicit array, so an event without parameters is recorded with [] and not null.
  ordered_json params = ordered_json::array();
  for (const auto& p : parameters) {
    ordered_json v;
    // The stored alternative picks the type label: an int64 5 is recorded as "long" and a double
    // 5.0 as "double", so the log shows which type the caller passed. A new alternative in the
    // variant needs its own branch, since the last one assumes an integer and std::get would
    // throw.
    if (const auto* s = std::get_if<std::string>(&p.value)) {
      v = {{"name", p.name}, {"type", "string"}, {"value", *s}};
    } else if (const auto* d = std::get_if<double>(&p.value)) {
      v = {{"name", p.name}, {"type", "double"}, {"value", *d}};
    } else {
      v = {{"name", p.name}, {"type", "long"}, {"value", std::get<std::int64_t>(p.value)}};
    }
    params.push_back(std::move(v));
  }
  log_.Append({{"kind", "event"}, {"name", name}, {"parameters", std::move(params)}});
}

void AnalyticsSdk::SetConsent(const std::vector<std::pair<ConsentType, ConsentStatus>>& consent) {
  ordered_json list = ordered_json::array();
  // A list rather than an object keyed by type: the caller's order survives, and so does a signal
  // given twice.
  for (const auto& [t, s] : consent) list.push_back({{"type", Name(t)}, {"status", Name(s)}});
  log_.Append({{"kind", "consent"}, {"signals", std::move(list)}});
}

// ---------------------------------------------------------------- AttributionSdk

AttributionSdk::AttributionSdk(std::string filePath) : log_(std::move(filePath)) {}

void AttributionSdk::TrackAdRevenue(const AdRevenue& r) {
  ordered_json j = {{"kind", "ad_revenue"}, {"source", r.source}, {"revenue", r.revenue}, {"currency", r.currency}};
  // An unset optional leaves its key out altogether, while an empty string that was set is still
  // written.
  if (r.adRevenueNetwork) j["adRevenueNetwork"] = *r.adRevenueNetwork;
  if (r.adRevenueUnit) j["adRevenueUnit"] = *r.adRevenueUnit;
  log_.Append(std::move(j));
}

void AttributionSdk::TrackThirdPartySharing(const ThirdPartySharing& s) {
  ordered_json j = {{"kind", "third_party_sharing"}};
  // Unlike the optional revenue fields, this key is always present: null means unspecified, which
  // stays distinct from an explicit false.
  j["enabled"] = s.enabled ? ordered_json(*s.enabled) : ordered_json(nullptr);
  ordered_json options = ordered_json::array();
  for (const auto& [partner, key, value] : s.granularOptions) {
    options.push_back({{"partner", partner}, {"key", key}, {"value", value}});
  }
  j["granularOptions"] = std::move(options);
  log_.Append(std::move(j));
}

// ---------------------------------------------------------------- SecondAnalyticsSdk

SecondAnalyticsSdk::SecondAnalyticsSdk(std::string filePath) : log_(std::move(filePath)) {}

const char* SecondAnalyticsSdk::Name(AdType t) {
  switch (t) {
    case AdType::Native:
      return "native";
    case AdType::Banner:
      return "banner";
    case AdType::Rewarded:
      return "rewarded";
    case AdType::Interstitial:
      return "interstitial";
    case AdType::Mrec:
      return "mrec";
    case AdType::AppOpen:
      return "app-open";
    case AdType::Other:
      return "other";
  }
  // Values outside the enum fall back to the same text as Other.
  return "other";
}

void SecondAnalyticsSdk::ReportAdRevenue(const AdRevenue& r) {
  ordered_json j = {{"kind", "ad_revenue"}, {"revenue", r.revenue}, {"currency", r.currency}};
  // Adds a key only when the value is set, so a missing key means the caller gave nothing. The
  // calls below also fix the order of the fields.
  auto opt = [&j](const char* key, const std::optional<std::string>& v) {
    if (v) j[key] = *v;
  };
  if (r.adType) j["adType"] = Name(*r.adType);
  opt("adNetwork", r.adNetwork);
  opt("adUnitId", r.adUnitId);
  opt("adUnitName", r.adUnitName);
  opt("placementId", r.placementId);
  opt("placementName", r.placementName);
  opt("precision", r.precision);
  opt("payload", r.payload);
  log_.Append(std::move(j));
}

void SecondAnalyticsSdk::LogEvent(const std::string& name, const std::string& body) {
  // The body is stored as a string and not parsed, so {"a":1} stays text inside the record and
  // malformed JSON is recorded as it came.
  log_.Append({{"kind", "event"}, {"name", name}, {"body", body}});
}

void SecondAnalyticsSdk::ReportError(const std::string& exception, const std::string& condition) {
  log_.Append({{"kind", "error"}, {"exception", exception}, {"condition", condition}});
}

}  // namespace sdk
