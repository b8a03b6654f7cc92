#pragma once
// How the simulated ad networks behave in sandbox mode, where they answer by
// themselves: read from a JSON file (assets/sdk/sandbox_ads.json). A missing or bad
// file, or a field of the wrong type, gives a log line and the defaults below.
//
//   { "seed": 1,
//     "headless": {"autoCloseSeconds": 3.0},
//     "admob": {"initSeconds": 0.5, "loadSeconds": [0.3, 1.2], "fillRate": 0.9, "failureRate": 0.05,
//               "rewardSeconds": 5, "paid": {"Banner": [200, 900], ...}, "currency": "USD"},
//     "max":   { ... same keys ..., "paid": {"Banner": [0.0002, 0.0009], ...},
//               "networks": ["AppLovin", "Sandbox Exchange"], "bannerRefreshSeconds": 15 } }
//
// Paid values are micro-units of "currency" for AdMob and US dollars for MAX, drawn
// uniformly from the range of the format.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sdk {

// The longest wait a sandbox setting may ask for, in seconds (a day): the SDK threads
// schedule waits on a clock of whole nanoseconds, which a longer one would overflow.
inline constexpr double kMaxSandboxSeconds = 86400.0;

struct Range {
  double lo = 0;
  double hi = 0;
};

struct SandboxNetworkSettings {
  double initSeconds = 0.5;            // until the initialisation event
  Range loadSeconds{0.3, 1.2};         // from a load request to its answer
  double fillRate = 0.9;               // share of answered loads that bring an ad
  double failureRate = 0.05;           // share of loads that fail with a network error first
  double rewardSeconds = 5.0;          // a rewarded ad counts down this long before its reward
  double bannerRefreshSeconds = 15.0;  // auto-refreshing banners load again this often
  std::map<std::string, Range> paid;   // by format name: "Banner", "MREC", "Interstitial", ...
  std::string currency = "USD";
  std::vector<std::string> networks{"Sandbox Exchange"};  // mediated network names (MAX)
};

struct SandboxAdSettings {
  std::uint64_t seed = 1;
  // Full-screen test ads close by themselves after this many seconds when no window
  // shows them (0: they wait for a close).
  double autoCloseSeconds = 3.0;
  SandboxNetworkSettings admob;
  SandboxNetworkSettings max;

  static SandboxAdSettings Defaults();
  // Parses the JSON text; bad input logs one line and keeps the defaults it affects.
  static SandboxAdSettings FromJson(const std::string& text);
  // Reads a file; a missing or unreadable one logs a line and gives the defaults.
  static SandboxAdSettings FromFile(const std::string& path);
};

}  // namespace sdk
