#pragma once
// The settings popup: a sound toggle (the master volume 1 or 0), a vibration toggle,
// the privacy policy and the store page. A toggle's state is the sprite its image
// shows; nothing is persisted, so each launch starts with the sound on. It grows to
// `num` when begun.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class SettingPanel : public eng::Component {
 public:
  float num = 1.0F;  // uniform scale the panel grows to
  eng::SpriteRef SoundOff;
  eng::SpriteRef SoundOn;
  eng::SpriteRef VibrationOff;
  eng::SpriteRef VibrationOn;
  eng::Ref<eng::ui::Image> SoundBtn;
  eng::Ref<eng::ui::Image> Vibrationbtn;

  void Awake() override;
  void Start() override;

  void SoundControl();
  void VibtraionControl();
  void PrivacyPolicyLink();
  void RateUsLink();  // the store page of the monetization settings (StoreUrl)

  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<SettingPanel>& ops);
};
