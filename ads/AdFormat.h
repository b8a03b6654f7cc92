#pragma once
// The ad formats and networks shared by the ads manager, both adapters and the
// analytics reporter. Format names travel as text in analytics events, spelled
// exactly as the members.

#include <string>
#include <string_view>

enum class AdFormat : int {
  Banner = 0,
  MREC = 1,
  Interstitial = 2,
  Rewarded = 3,
  AppOpen = 4,
  NativeAd = 5,     // only a test ad unit exists; no adapter serves it
  RewardedInt = 6,  // an interstitial shown for a rewarded request
  Collapsible = 7,
};

enum class AdNetwork : int { Admob = 0, Applovin = 1, ironSource = 2 };

// The member name ("Interstitial"); a value outside the enumeration gives its number.
std::string ToString(AdFormat format);
std::string ToString(AdNetwork network);
