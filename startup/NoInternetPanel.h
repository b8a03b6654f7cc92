#pragma once
// The no-internet panel itself (template "Prefabs/InternetPanel"): while it is up the
// game's time and all sound are paused and the banner is hidden; its retry button
// removes it once the device is reachable again.

#include "platform/engine/Component.h"

namespace eng {
class ResourceStore;
}

class NoInternetPanel : public eng::Component {
 public:
  bool PauseTimeScale = true;
  bool MuteAudioListner = true;

  void Start() override;
  void OnDestroy() override;

  void Panel_RetryBtn();
  void PauseBackground(bool value);
  void ShowToast();
  // Opens the system's Wi-Fi picker; throws when the platform cannot.
  void OpenWifiSettings();

  // Registers the panel's template (a root with this component and a "RetryBtn" child).
  static void RegisterPrefab(eng::ResourceStore& resources, const char* path = "Prefabs/InternetPanel");
};
