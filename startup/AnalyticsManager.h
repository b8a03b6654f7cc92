#pragma once
// The one place that reports to the three analytics services: paid impressions (the
// analytics SDK's "ad_impression" event and ad revenue records for the attribution and
// second analytics SDKs), the "Placements" event and the custom events. Main loop only
// (the shared text builder is not re-entrant).

#include <string>
#include <vector>

#include "ads/AdFormat.h"
#include "platform/sdk/AdmobSdk.h"
#include "platform/sdk/AnalyticsSdks.h"
#include "platform/sdk/MaxSdk.h"

enum class AnalyticsType : int { Extras = 0, GameData = 1 };

std::string ToString(AnalyticsType type);

class AnalyticsManager {
 public:
  // The placement of the full-screen ad most recently requested; never reset.
  static inline std::string PlacementName = "none";

  // A missing record (null) reports nothing.
  static void ReportRevenue_Admob(const sdk::admob::AdValue* admobAd, AdFormat format, const std::string& adUnit);
  static void ReportRevenue_Applovin(const sdk::max::AdInfo* maxAd, AdFormat format);
  static sdk::SecondAnalyticsSdk::AdType GetAdType(AdFormat format);
  static bool isValidPlacementName(AdFormat format);
  static void ReportPlacementEvent(AdNetwork network, AdFormat format);
  static void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data);
  static bool IsNullOrEmpty(const std::vector<std::string>* value);
  // Nests the texts: every one but the last becomes a key, the last the innermost value.
  // Texts are escaped as JSON requires, so any text gives a valid body.
  static std::string GetJsonFromParams(const std::vector<std::string>& data);
  // A JSON string literal's contents for the text (quotes, backslashes, control characters).
  static void AppendEscaped(std::string& out, const std::string& text);

 private:
  static std::string& stringBuilder();
};
