#include "ads/AdConstants.h"

#include "ads/MobileToast.h"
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
  // The ad network's published sample units. They live here, not in the settings file:
  // an edited file must never turn a test request into a live one.
  switch (format) {
    case AdFormat::Banner:
    case AdFormat::MREC:
      return "ca-app-pub-3940256099942544/6300978111";
    case AdFormat::Interstitial:
      return "ca-app-pub-3940256099942544/1033173712";
    case AdFormat::Rewarded:
      return "ca-app-pub-3940256099942544/5224354917";
    case AdFormat::AppOpen:
      return "ca-app-pub-3940256099942544/9257395921";
    case AdFormat::NativeAd:
      return "ca-app-pub-3940256099942544/2247696110";
    default:
      return {};
  }
}
