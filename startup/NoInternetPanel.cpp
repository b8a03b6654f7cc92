/*
 * Puts up a full-screen notice about the lost connection and freezes the game behind it for as
 * long as the component lives. Start and OnDestroy form a pair: the first stops time and sound and
 * hides the banners, the second undoes this, so removing the panel is what resumes the game. The
 * retry button asks the ads manager's InternetPanel to hide the panel, but only when the device is
 * reachable; otherwise ShowToast answers the tap. The template at the end builds the whole panel
 * in code.
 */
#include "startup/NoInternetPanel.h"

#include <stdexcept>

#include "ads/AdConstants.h"
#include "ads/AdsManager.h"
#include "ads/MobileToast.h"
#include "platform/android/Activity.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "startup/AnalyticsManager.h"
#include "startup/InternetPanelManager.h"
#include "startup/UiBuild.h"

void NoInternetPanel::Start() {
  PauseBackground(true);
  if (auto* m = AdsManager::Instance.get()) m->HideAllBanners();
  AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Monetization", "InternetPopup", "Show"});
}

void NoInternetPanel::OnDestroy() {
  PauseBackground(false);
  if (auto* m = AdsManager::Instance.get()) m->ResumeAllBanners();
  AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Monetization", "InternetPopup", "Hide"});
}

// Both switches must keep their values while the panel is up: one cleared in between would leave
// its pause in place. Releasing sets the time scale to 1, not to the value it had before.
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

// A device set to English gets the text at once. Any other language gets the Wi-Fi picker, and the
// text only if opening the picker throws.
void NoInternetPanel::ShowToast() {
  if (eng::DeviceServices::Get().systemLanguage() == "English") {
    MobileToast::Show("No Internet Connection!", false);
    return;
  }
  try {
    OpenWifiSettings();
  } catch (...) {
    MobileToast::Show("No Internet Connection!", false);
  }
}

void NoInternetPanel::OpenWifiSettings() {
  android::Activity* activity = android::CurrentActivity();
  // Thrown so that ShowToast falls back to its text.
  if (activity == nullptr) throw std::runtime_error("no current activity");
  android::Intent intent;
  intent.setAction(android::WifiManager::ACTION_PICK_WIFI_NETWORK);
  activity->startActivity(intent);
}

void NoInternetPanel::RegisterPrefab(eng::ResourceStore& resources, const char* path) {
  resources.RegisterPrefab(path, eng::MakePrefab("InternetPanel", [](eng::GameObject& root) {
                             // Its own overlay canvas, above the game and the loading panel.
                             auto& canvas = root.AddComponent<eng::ui::Canvas>();
                             // The policy panel uses 850, so this one also lies above it.
                             canvas.sortingOrder = 900;
                             auto& panel = root.AddComponent<NoInternetPanel>();
                             uibuild::Fill(uibuild::Stretched(root, "Dim"), eng::Color(0, 0, 0, 0.75F));
                             eng::GameObject& box = uibuild::Centered(root, "Box", {900, 520});
                             uibuild::Fill(box, eng::Color(0.98F, 0.95F, 0.97F, 1));
                             // Offsets count from the box centre with y upwards. The title covers
                             // 125 to 215, inside the box's upper edge at 260.
                             uibuild::Label(uibuild::Centered(box, "Title", {860, 90}, {0, 170}),
                                            "No Internet Connection", 56, eng::Color(0.55F, 0.15F, 0.35F, 1));
                             uibuild::Label(uibuild::Centered(box, "Message", {800, 140}, {0, 30}),
                                            "Please check your connection, then try again.", 34,
                                            eng::Color(0.2F, 0.2F, 0.2F, 1));
                             eng::GameObject& retry = uibuild::Centered(box, "RetryBtn", {360, 110}, {0, -160});
                             uibuild::Fill(retry, eng::Color(0.85F, 0.35F, 0.6F, 1));
                             auto& button = retry.AddComponent<eng::ui::Button>();
                             uibuild::Label(uibuild::Stretched(retry, "Text"), "Retry", 44, eng::Color::White());
                             // The listener holds a Ref instead of the raw reference, so a click
                             // after the panel is gone does nothing.
                             eng::Ref<NoInternetPanel> ref(panel);
                             button.onClick.AddListener([ref] {
                               if (auto* p = ref.get()) p->Panel_RetryBtn();
                             });
                           }));
}
