#pragma once
// The operator's monetization settings, read from assets/monetization.json: the ad
// unit ids of both networks, the MAX SDK key, the privacy-policy and store addresses
// and the ping target. A missing or bad file (or a field of the wrong type) gives a log
// line and the built-in defaults. The test ad units are not settings: they are the
// network's published sample ids, fixed in AdConstants; a "testAdUnits" section is
// ignored with a log line.
//
//   { "admob": {"AppID": "...", "BannerID": "...", "MrecID": "...", "InterstitialID": "...",
//               "RewardedID": "...", "CollapsibleID": "..."},
//     "max": {"MaxSDKKey": "...", "MaxBanner": "...", "MaxInterstitial": "...",
//             "MaxRewarded": "...", "MaxAppopen": "..."},
//     "PrivacyPolicy": "https://...", "StoreUrl": "https://...", "PingTarget": "8.8.8.8" }

#include <string>

namespace eng {
class ResourceStore;
}
class AdsManager;

struct MonetizationSettings {
  std::string AppID;
  std::string BannerID;
  std::string MrecID;
  std::string InterstitialID;
  std::string RewardedID;
  std::string CollapsibleID;
  std::string MaxSDKKey;
  std::string MaxBanner;
  std::string MaxInterstitial;
  std::string MaxRewarded;
  std::string MaxAppopen;
  std::string PrivacyPolicy;
  std::string StoreUrl;
  std::string PingTarget;

  static constexpr const char* kFile = "monetization.json";

  static MonetizationSettings Defaults();
  static MonetizationSettings FromJson(const std::string& text);
  // Reads kFile from the resources' assets folder.
  static MonetizationSettings Load(const eng::ResourceStore& resources);

  // The settings in use (the defaults until SetCurrent).
  static const MonetizationSettings& Current();
  static void SetCurrent(MonetizationSettings settings);

  // Fills the manager's authoring fields (ad units, SDK key, privacy policy).
  void ApplyTo(AdsManager& manager) const;
};
