/*
 * Ties the pause of the game to the life of this component: Start freezes time and sound and hides
 * the banners, and OnDestroy reverses each step, so removing the panel is what resumes the game.
 * The retry button does not destroy the panel itself but asks the InternetPanelManager to hide it,
 * or tells the player that the device is still offline.
 */
#include "startup/NoInternetPanel.h"

#include <stdexcept>

#include "ads/AdConstants.h"
#include "ads/AdsManager.h"
#include "ads/MobileToast.h"
#include "platform/android/Activity.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Time.h"
#include "startup/AnalyticsManager.h"
#include "startup/InternetPanelManager.h"

void NoInternetPanel::Start() {
  PauseBackground(true);
  if (auto* m = AdsManager::Instance.get()) m->HideAllBanners();
  AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Monetization", "InternetPopup", "Show"});
}

void NoInternetPanel::OnDestroy() {
  PauseBackground(false);
  // The ads manager may already be gone when the panel is destroyed, for example at shutdown,
  // hence the null check.
  if (auto* m = AdsManager::Instance.get()) m->ResumeAllBanners();
  AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Monetization", "InternetPopup", "Hide"});
}

// The same two flags decide what is paused and what is released, so they must not change while the
// panel is up.
void NoInternetPanel::PauseBackground(bool value) {
  if (PauseTimeScale) eng::Time::SetTimeScale(value ? 0.0F : 1.0F);
  if (MuteAudioListner) eng::AudioListener::SetPause(value);
}

void NoInternetPanel::Panel_RetryBtn() {
  if (AdConstants::InternetAvailable()) {
    AdsManager* m = AdsManager::Instance.get();
    if (m != nullptr && m->InternetPanel) m->InternetPanel->Hide(true);
  } else {
    ShowToast();
  }
}

void NoInternetPanel::ShowToast() {
  if (eng::DeviceServices::Get().systemLanguage() == "English") {
    MobileToast::Show("No Internet Connection!", false);
    return;
  }
  // Other languages get the Wi-Fi picker instead of the English message. The toast is the fallback
  // for any failure, including the exception OpenWifiSettings throws when there is no activity.
  try {
    OpenWifiSettings();
  } catch (...) {
    MobileToast::Show("No Internet Connection!", false);
  }
}

void NoInternetPanel::OpenWifiSettings() {
  android::Activity* activity = android::CurrentActivity();
  if (activity == nullptr) throw std::runtime_error("no current activity");
  android::Intent intent;
  intent.setAction(android::WifiManager::ACTION_PICK_WIFI_NETWORK);
  activity->startActivity(intent);
}

void NoInternetPanel::Inspect(eng::Inspector& out) {
  out("PauseTimeScale", PauseTimeScale)("MuteAudioListner", MuteAudioListner);
}

void NoInternetPanel::Operations(eng::Operations<NoInternetPanel>& ops) {
  ops("Panel_RetryBtn", &NoInternetPanel::Panel_RetryBtn);
}
