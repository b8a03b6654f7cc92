/*
 * Turns the settings record into JSON text and back. Reading starts from a record of defaults and
 * overwrites only the fields whose key is present with a fitting value, so one bad value costs
 * that field alone; the text as a whole is refused when it is nested too deeply, does not parse or
 * is not an object. The key strings are spelled out separately in both directions, so a new field
 * needs a line in ToJson and another in FromJson.
 */
#include "startup/AdsRemoteSettings.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "ads/MonetizationLogger.h"
#include "platform/engine/JsonDepth.h"

namespace {

using nlohmann::json;

void Bad(const std::string& key, const char* expected) {
  MonetizationLogger::LogWarning("AdsSettings: \"" + key + "\" is not " + expected + "; keeping its default");
}

void ReadBool(const json& j, const char* key, bool& out) {
  auto it = j.find(key);
  // An absent key is normal and stays silent; only a present value of the wrong type is logged.
  if (it == j.end()) return;
  if (it->is_boolean()) {
    out = it->get<bool>();
  } else {
    Bad(key, "true or false");
  }
}

void ReadInt(const json& j, const char* key, std::int32_t& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // True for signed and unsigned whole numbers, but not for 20.0 or "20", which fall through to
  // the warning at the end.
  if (it->is_number_integer()) {
    auto v = it->get<std::int64_t>();
    // Must come before the signed range check: 18446744073709551615 read as a signed 64-bit value
    // would be -1 and pass it.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) {
      Bad(key, "a 32-bit whole number");
      return;
    }
    if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
      out = static_cast<std::int32_t>(v);
      return;
    }
  }
  Bad(key, "a 32-bit whole number");
}

}  // namespace

std::string AdsRemoteSettings::ToJson() const {
  // The ordered variant keeps insertion order; plain nlohmann::json would sort the keys by name.
  nlohmann::ordered_json j;
  j["ShowMediationOn2GB"] = ShowMediationOn2GB;
  j["ShowInternetPopup"] = ShowInternetPopup;
  j["UseInAppReviewSDK"] = UseInAppReviewSDK;
  j["ShowFakeRatingPanel"] = ShowFakeRatingPanel;
  j["UseAdmobSDK"] = UseAdmobSDK;
  j["UseAdmobAppopen"] = UseAdmobAppopen;
  j["UseAdmobCollapsible"] = UseAdmobCollapsible;
  j["NextInterstitialDelay"] = NextInterstitialDelay;
  j["BannerRefreshRate"] = BannerRefreshRate;
  j["MRecRefreshRate"] = MRecRefreshRate;
  return j.dump();
}

std::optional<AdsRemoteSettings> AdsRemoteSettings::FromJson(std::string_view text) {
  if (eng::JsonTextDepth(text) > eng::kMaxJsonDepth) return std::nullopt;  // not a record of flat settings
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  AdsRemoteSettings s;
  ReadBool(j, "ShowMediationOn2GB", s.ShowMediationOn2GB);
  ReadBool(j, "ShowInternetPopup", s.ShowInternetPopup);
  ReadBool(j, "UseInAppReviewSDK", s.UseInAppReviewSDK);
  ReadBool(j, "ShowFakeRatingPanel", s.ShowFakeRatingPanel);
  ReadBool(j, "UseAdmobSDK", s.UseAdmobSDK);
  ReadBool(j, "UseAdmobAppopen", s.UseAdmobAppopen);
  ReadBool(j, "UseAdmobCollapsible", s.UseAdmobCollapsible);
  ReadInt(j, "NextInterstitialDelay", s.NextInterstitialDelay);
  ReadInt(j, "BannerRefreshRate", s.BannerRefreshRate);
  ReadInt(j, "MRecRefreshRate", s.MRecRefreshRate);
  return s;
}
