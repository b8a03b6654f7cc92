#pragma once
// The operator's monetization settings, read from assets/monetization.json: the ad
// unit ids of both networks, the MAX SDK key, the public test ad units, the
// privacy-policy and store addresses and the ping target. A missing or bad file (or a
// field of the wrong type) gives a log line and the built-in defaults.
//
//   { "admob": {"AppID": "...", "BannerID": "...", "MrecID": "...", "InterstitialID": "...",
//               "RewardedID": "...", "CollapsibleID": "..."},
//     "max": {"MaxSDKKey": "...", "MaxBanner": "...", "MaxInterstitial": "...",
//             "MaxRewarded": "...", "MaxAppopen": "..."},
//     "testAdUnits": {"Banner": "...", "MREC": "...", ...},
//     "PrivacyPolicy": "https://...", "StoreUrl": "https://...", "PingTarget": "8.8.8.8" }

#include <map>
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
  std::map<std::string, std::string> testAdUnits;  // by format name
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
