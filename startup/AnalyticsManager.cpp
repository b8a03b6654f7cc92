/*
 * Sends ad revenue and game events to the analytics and attribution services. Each revenue report
 * takes one network's ad data and fans it out to three receivers, the first only once Firebase is
 * ready. Placement and custom events go to the second analytics service alone, as JSON built by
 * hand with AppendEscaped. PlacementName is shared state, so it has to be set before the report
 * that should carry it.
 */
#include "startup/AnalyticsManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/sdk/Sdks.h"
#include "startup/FirebaseManager.h"

std::string ToString(AnalyticsType type) { return type == AnalyticsType::Extras ? "Extras" : "GameData"; }

namespace {

// The parameter is unsigned char because tolower is undefined for negative values, which a plain
// char can hold for bytes outside ASCII.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

void LogImpression(const char* platform, const std::string& source, const std::string& unitName,
                   const std::string& adFormat, double value, const std::string& currency) {
  using P = sdk::AnalyticsSdk::Parameter;
  sdk::Analytics().LogEvent(
      "ad_impression", {P{"ad_platform", std::string(platform)}, P{"ad_source", source}, P{"ad_unit_name", unitName},
                        P{"ad_format", adFormat}, P{"value", value}, P{"currency", currency}});
}

}  // namespace

// Created on first use and shared by every caller, so two uses must not overlap in time.
std::string& AnalyticsManager::stringBuilder() {
  static std::string builder;
  return builder;
}

void AnalyticsManager::ReportRevenue_Admob(const sdk::admob::AdValue* admobAd, AdFormat format,
                                           const std::string& adUnit) {
  if (admobAd == nullptr) return;
  // Single precision on purpose: the services have always received this rounding.
  float single = static_cast<float>(admobAd->value) / 1000000.0F;
  // The ad's value arrives in millionths of a currency unit: 2500000 becomes 2.5.
  double value = single;
  std::string name = ToString(format);
  // An impression that comes before Firebase is ready is dropped, not queued; the two reports
  // below go out regardless.
  if (FirebaseManager::hasInitialized.load()) {
    LogImpression("Admob", "Admob_Native", name + "_" + adUnit, "Admob_" + name, value, admobAd->currencyCode);
  }
  sdk::AttributionSdk::AdRevenue attribution;
  attribution.source = "admob_sdk";
  attribution.revenue = value;
  attribution.currency = "USD";
  sdk::Attribution().TrackAdRevenue(attribution);

  sdk::SecondAnalyticsSdk::AdRevenue second;
  second.revenue = value;
  second.currency = "USD";
  second.adType = GetAdType(format);
  second.adNetwork = "Admob_Native";
  second.adUnitId = adUnit;
  // Other formats leave the placement unset, so a name left over from an earlier ad is not
  // attached to a banner.
  if (isValidPlacementName(format)) second.placementName = Lower(PlacementName);
  sdk::SecondAnalytics().ReportAdRevenue(second);
}

void AnalyticsManager::ReportRevenue_Applovin(const sdk::max::AdInfo* maxAd, AdFormat format) {
  if (maxAd == nullptr) return;
  double value = maxAd->revenue;
  std::string name = ToString(format);
  std::string unitName = name + "_" + maxAd->adUnitIdentifier;
  if (FirebaseManager::hasInitialized.load()) {
    LogImpression("AppLovin", maxAd->networkName, unitName, "Applovin_" + name, value, "USD");
  }
  sdk::AttributionSdk::AdRevenue attribution;
  attribution.source = "applovin_max_sdk";
  attribution.revenue = value;
  attribution.currency = "USD";
  attribution.adRevenueNetwork = maxAd->networkName;
  // The attribution service gets the format-prefixed unit name, while the second analytics service
  // below gets the bare identifier.
  attribution.adRevenueUnit = unitName;
  sdk::Attribution().TrackAdRevenue(attribution);

  sdk::SecondAnalyticsSdk::AdRevenue second;
  second.revenue = value;
  second.currency = "USD";
  second.adType = GetAdType(format);
  second.adNetwork = maxAd->networkName;
  second.adUnitId = maxAd->adUnitIdentifier;
  if (isValidPlacementName(format)) second.placementName = Lower(PlacementName);
  sdk::SecondAnalytics().ReportAdRevenue(second);
}

// Maps onto the coarser types of the second service: app-open ads have no counterpart here and go
// to Other, and rewarded interstitials count as Interstitial.
sdk::SecondAnalyticsSdk::AdType AnalyticsManager::GetAdType(AdFormat format) {
  using T = sdk::SecondAnalyticsSdk::AdType;
  switch (format) {
    case AdFormat::Banner:
      return T::Banner;
    case AdFormat::MREC:
      return T::Mrec;
    case AdFormat::Interstitial:
      return T::Interstitial;
    case AdFormat::Rewarded:
      return T::Rewarded;
    case AdFormat::AppOpen:
      return T::Other;
    case AdFormat::NativeAd:
      return T::Native;
    case AdFormat::RewardedInt:
      return T::Interstitial;
    default:
      return T::Other;
  }
}

bool AnalyticsManager::isValidPlacementName(AdFormat format) {
  return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::RewardedInt;
}

// Builds an object with one pair, the format as key and the placement as value, such as
// {"Rewarded":"shop"} for a placement "shop". Here the name keeps its case, unlike in the revenue
// reports.
void AnalyticsManager::ReportPlacementEvent(AdNetwork /*network*/, AdFormat format) {
  std::string body = "{\"";
  AppendEscaped(body, ToString(format));
  body += "\":\"";
  AppendEscaped(body, PlacementName);
  body += "\"}";
  sdk::SecondAnalytics().LogEvent("Placements", body);
}

void AnalyticsManager::ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data) {
  if (IsNullOrEmpty(&data)) return;
  sdk::SecondAnalytics().LogEvent(ToString(type), GetJsonFromParams(data));
}

bool AnalyticsManager::IsNullOrEmpty(const std::vector<std::string>* value) {
  return value == nullptr || value->empty();
}

// Appends text as the inside of a JSON string; the caller adds the quotes around it.
void AnalyticsManager::AppendEscaped(std::string& out, const std::string& text) {
  for (char ch : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would land in the
    // control-character branch; as unsigned they pass through unchanged.
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
}

// Nests the items, each one the key of the next, with the last as the innermost value. For a, b, c
// the loop writes {"a":{"b": and then come "c" and two closing braces, giving {"a":{"b":"c"}}. A
// single item becomes a plain JSON string.
std::string AnalyticsManager::GetJsonFromParams(const std::vector<std::string>& data) {
  std::string& sb = stringBuilder();
  sb.clear();
  // Needed before the code below, since back() requires an element and size() - 1 would wrap
  // around to a huge count.
  if (data.empty()) return sb;
  for (std::size_t i = 0; i + 1 < data.size(); ++i) {
    sb += "{\"";
    AppendEscaped(sb, data[i]);
    sb += "\":";
  }
  sb += '"';
  AppendEscaped(sb, data.back());
  sb += '"';
  sb.append(data.size() - 1, '}');
  // Returned by value, so the caller's text survives the next use of the shared buffer.
  return sb;
}
