/*
 * Keeps two flags in the player preferences, where a missing key reads as off, asks the device
 * whether it has a network, and looks up test ad units by format name.
 */
#include "ads/AdConstants.h"

#include "ads/MobileToast.h"
#include "ads/MonetizationSettings.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/KeyValueStore.h"

bool AdConstants::InternetAvailable() {
  return eng::DeviceServices::Get().internetReachability() != eng::NetworkReachability::NotReachable;
}

bool AdConstants::PolicyAccepted() { return eng::PlayerPrefs::GetInt("PrivacyPolicy", 0) == 1; }

bool AdConstants::UseLogs() { return EditorRun || eng::PlayerPrefs::GetInt("UseLogs", 0) == 1; }

void AdConstants::AcceptPolicy() {
  eng::PlayerPrefs::SetInt("PrivacyPolicy", 1);
  eng::PlayerPrefs::Save();
}

void AdConstants::EnableLogs() {
  MobileToast::Show("Logs Enabled", false);
  eng::PlayerPrefs::SetInt("UseLogs", 1);
  eng::PlayerPrefs::Save();
}

std::string AdConstants::GetAdmobTestID(AdFormat format) {
  const auto& table = MonetizationSettings::Current().testAdUnits;
  switch (format) {
    case AdFormat::Banner:
    case AdFormat::MREC:
    case AdFormat::Interstitial:
    case AdFormat::Rewarded:
    case AdFormat::AppOpen:
    case AdFormat::NativeAd: {
      // The table is keyed by the text from ToString, so changing a name there breaks this lookup.
      // A missing row gives an empty string, which the AdMob requests take as no ad unit.
      auto it = table.find(ToString(format));
      return it != table.end() ? it->second : std::string();
    }
    default:
      return {};
  }
}
