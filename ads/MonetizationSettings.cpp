/*
 * Builds the settings record by laying the file's values over the built-in defaults, so a field
 * that is absent or of the wrong type still holds a value. One table of member pointers ties each
 * ad unit's JSON key to its field here and on the ads manager, and both the parser and the copy to
 * the manager walk it. Loading publishes nothing: a result takes effect only through SetCurrent or
 * ApplyTo.
 */
#include "ads/MonetizationSettings.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "ads/AdsManager.h"
#include "ads/MonetizationLogger.h"
#include "platform/engine/Resources.h"

namespace {

// Built on the first call, so it does not depend on the order of static initialisation, and never
// deleted, so references to it stay valid through program exit.
MonetizationSettings& CurrentSlot() {
  static auto* s = new MonetizationSettings(MonetizationSettings::Defaults());
  return *s;
}

void Bad(const std::string& what) {
  MonetizationLogger::LogWarning("Monetization settings: " + what + "; using the built-in default");
}

// An absent key keeps the default silently; a value of another type, null included, keeps it with
// a log line. An empty string counts as a text and replaces the default. The contains check must
// come first: operator[] on a const object requires the key to exist.
void ReadText(const nlohmann::json& o, const char* key, std::string& out, const std::string& where) {
  if (!o.contains(key)) return;
  if (o[key].is_string()) {
    out = o[key].get<std::string>();
  } else {
    Bad(where + key + " is not a text");
  }
}

// The ad unit ids and the SDK key: a section of the file, the key (the field's name) and
// the field on the settings and on the ads manager.
struct AdUnitField {
  const char* section;
  const char* key;
  std::string MonetizationSettings::*setting;
  std::string AdsManager::*manager;
};
// A new row is parsed and copied without further code, but its section must also be in FromJson's
// loop, and its default is set separately in Defaults.
constexpr AdUnitField kAdUnitFields[] = {
    {"admob", "AppID", &MonetizationSettings::AppID, &AdsManager::AppID},
    {"admob", "BannerID", &MonetizationSettings::BannerID, &AdsManager::BannerID},
    {"admob", "MrecID", &MonetizationSettings::MrecID, &AdsManager::MrecID},
    {"admob", "InterstitialID", &MonetizationSettings::InterstitialID, &AdsManager::InterstitialID},
    {"admob", "RewardedID", &MonetizationSettings::RewardedID, &AdsManager::RewardedID},
    {"admob", "CollapsibleID", &MonetizationSettings::CollapsibleID, &AdsManager::CollapsibleID},
    {"max", "MaxSDKKey", &MonetizationSettings::MaxSDKKey, &AdsManager::MaxSDKKey},
    {"max", "MaxBanner", &MonetizationSettings::MaxBanner, &AdsManager::MaxBanner},
    {"max", "MaxInterstitial", &MonetizationSettings::MaxInterstitial, &AdsManager::MaxInterstitial},
    {"max", "MaxRewarded", &MonetizationSettings::MaxRewarded, &AdsManager::MaxRewarded},
    {"max", "MaxAppopen", &MonetizationSettings::MaxAppopen, &AdsManager::MaxAppopen},
};

}  // namespace

MonetizationSettings MonetizationSettings::Defaults() {
  MonetizationSettings s;
  // The network's published sample units stand in for the operator's own in the sandbox.
  s.AppID = "ca-app-pub-3940256099942544~3347511713";
  s.BannerID = "ca-app-pub-3940256099942544/6300978111";
  s.MrecID = "ca-app-pub-3940256099942544/6300978111";
  s.InterstitialID = "ca-app-pub-3940256099942544/1033173712";
  s.RewardedID = "ca-app-pub-3940256099942544/5224354917";
  s.CollapsibleID = "ca-app-pub-3940256099942544/6300978111";
  s.MaxSDKKey = "sandbox-max-sdk-key";
  s.MaxBanner = "sandbox-max-banner";
  s.MaxInterstitial = "sandbox-max-interstitial";
  s.MaxRewarded = "sandbox-max-rewarded";
  s.MaxAppopen = "sandbox-max-appopen";
  s.PrivacyPolicy = "https://www.tallbeam.example/privacy-policy";
  s.StoreUrl = "https://play.google.com/store/apps/details?id=com.tallbeam.salon";
  s.PingTarget = "8.8.8.8";
  return s;
}

MonetizationSettings MonetizationSettings::FromJson(const std::string& text) {
  MonetizationSettings s = Defaults();
  // With false as the last argument, malformed text yields a discarded value instead of an
  // exception. Text such as [1] parses, so the object test is needed as well.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    MonetizationLogger::LogWarning("Monetization settings: not a JSON object; using the built-in defaults");
    return s;
  }
  for (const char* section : {"admob", "max"}) {
    if (!j.contains(section)) continue;
    const auto& o = j[section];
    if (!o.is_object()) {
      Bad(std::string(section) + " is not an object");
      continue;
    }
    for (const AdUnitField& f : kAdUnitFields) {
      // Compares characters; == on the two const char* would compare addresses. With {"max":
      // {"MaxBanner": 7}}, the log names "max.MaxBanner" and only that field keeps its default.
      if (std::string_view(f.section) == section) ReadText(o, f.key, s.*f.setting, std::string(section) + ".");
    }
  }
  if (j.contains("testAdUnits")) {
    MonetizationLogger::LogWarning(
        "Monetization settings: testAdUnits is ignored; the test ad units are the network's published sample ids");
  }
  ReadText(j, "PrivacyPolicy", s.PrivacyPolicy, "");
  ReadText(j, "StoreUrl", s.StoreUrl, "");
  ReadText(j, "PingTarget", s.PingTarget, "");
  return s;
}

MonetizationSettings MonetizationSettings::Load(const eng::ResourceStore& resources) {
  auto text = resources.LoadText(kFile);
  if (!text) {
    MonetizationLogger::LogWarning(std::string("Monetization settings: cannot read ") + kFile +
                                   "; using the built-in defaults");
    return Defaults();
  }
  return FromJson(*text);
}

const MonetizationSettings& MonetizationSettings::Current() { return CurrentSlot(); }
// Assigns into the same object, so a reference taken earlier from Current() sees the new values.
void MonetizationSettings::SetCurrent(MonetizationSettings settings) { CurrentSlot() = std::move(settings); }

// Copies the strings: a later SetCurrent does not reach the manager until this runs again.
void MonetizationSettings::ApplyTo(AdsManager& m) const {
  for (const AdUnitField& f : kAdUnitFields) m.*f.manager = this->*f.setting;
  m.PrivacyPolicy = PrivacyPolicy;
}
