/*
 * Turns ad formats and networks into their member names. Both switches have a case for each member
 * and no default label, so control falls past them only for a value outside the enumeration.
 */
#include "ads/AdFormat.h"

std::string ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::MREC:
      return "MREC";
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::AppOpen:
      return "AppOpen";
    case AdFormat::NativeAd:
      return "NativeAd";
    case AdFormat::RewardedInt:
      return "RewardedInt";
    case AdFormat::Collapsible:
      return "Collapsible";
  }
  // Such a value is printed as its number: 9 gives "9".
  return std::to_string(static_cast<int>(format));
}

std::string ToString(AdNetwork network) {
  switch (network) {
    case AdNetwork::Admob:
      return "Admob";
    case AdNetwork::Applovin:
      return "Applovin";
    case AdNetwork::ironSource:
      return "ironSource";
  }
  return std::to_string(static_cast<int>(network));
}
