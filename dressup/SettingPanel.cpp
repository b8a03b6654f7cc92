/*
 * Runs the settings popup from button presses. The sound and vibration handlers flip their image's
 * sprite and the device setting together, while the two link handlers pass the request on to the
 * ads manager or the device. Awake matches the sound image to the listener's current volume, so
 * the first press flips the right way. Operations makes the four handlers callable by name.
 */
#include "dressup/SettingPanel.h"

#include "ads/AdsManager.h"
#include "ads/MonetizationSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"

void SettingPanel::Awake() {
  // A panel opened after muting shows the muted face.
  if (eng::AudioListener::volume() == 0.0F && SoundBtn) SoundBtn->sprite = SoundOff;
}

void SettingPanel::Start() { eng::tw::DOScale(transform(), num, 0.7F); }

void SettingPanel::SoundControl() {
  if (!SoundBtn) return;
  // Any sprite other than SoundOff counts as on, so an image with some third sprite is muted by
  // its first press.
  if (SoundBtn->sprite == SoundOff) {
    SoundBtn->sprite = SoundOn;
    eng::AudioListener::SetVolume(1.0F);
  } else {
    SoundBtn->sprite = SoundOff;
    eng::AudioListener::SetVolume(0.0F);
  }
}

void SettingPanel::VibtraionControl() {
  if (!Vibrationbtn) return;
  // The first press goes by the sprite the scene gave this image, as Awake sets only the sound
  // one.
  if (Vibrationbtn->sprite == VibrationOff) {
    Vibrationbtn->sprite = VibrationOn;
    eng::DeviceServices::Get().Vibrate(10);
  } else {
    Vibrationbtn->sprite = VibrationOff;
    eng::DeviceServices::Get().CancelVibration();
  }
}

void SettingPanel::PrivacyPolicyLink() {
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->VisitPrivacyPolicy();
  } else {
    eng::Debug::LogWarning("SettingPanel: no ads manager to open the privacy policy");
  }
}

void SettingPanel::RateUsLink() {
  const std::string& link = MonetizationSettings::Current().StoreUrl;
  // An empty StoreUrl ends here with a warning, so the device is not asked to open an empty
  // address.
  if (link.empty()) {
    eng::Debug::LogWarning("SettingPanel: no store page link configured");
    return;
  }
  eng::DeviceServices::Get().OpenURL(link);
}

void SettingPanel::Inspect(eng::Inspector& out) {
  out("num", num)("SoundOff", SoundOff)("SoundOn", SoundOn);
  out("VibrationOff", VibrationOff)("VibrationOn", VibrationOn);
  out("SoundBtn", SoundBtn)("Vibrationbtn", Vibrationbtn);
}

void SettingPanel::Operations(eng::Operations<SettingPanel>& ops) {
  ops("SoundControl", &SettingPanel::SoundControl)("VibtraionControl", &SettingPanel::VibtraionControl);
  ops("PrivacyPolicyLink", &SettingPanel::PrivacyPolicyLink)("RateUsLink", &SettingPanel::RateUsLink);
}
