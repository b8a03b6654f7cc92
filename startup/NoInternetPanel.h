#pragma once
// The no-internet panel itself (the template file assets/Prefabs/InternetPanel.json): while it is up the
// game's time and all sound are paused and the banner is hidden; its retry button
// removes it once the device is reachable again.

#include "platform/engine/Component.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class NoInternetPanel : public eng::Component {
 public:
  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<NoInternetPanel>& ops);
  bool PauseTimeScale = true;
  bool MuteAudioListner = true;

  void Start() override;
  void OnDestroy() override;

  void Panel_RetryBtn();
  void PauseBackground(bool value);
  void ShowToast();
  // Opens the system's Wi-Fi picker; throws when the platform cannot.
  void OpenWifiSettings();
};
