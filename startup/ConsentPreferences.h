#pragma once
// The settings screen's privacy button: shown only while the consent SDK says privacy
// options are required; it reopens the privacy options form with the loading panel
// over the screen, and applies the new consent to the SDKs once the form is closed.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class ConsentPreferences : public eng::Component {
 public:
  eng::Ref<eng::GameObject> LoadingPanel;
  eng::Ref<eng::ui::Button> SettingsBtn;

  // Bound to SettingsBtn.
  void Inspect(eng::Inspector& out) override;
  void OpenSettings();
  void UpdateButton();

  void Start() override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<ConsentPreferences>& ops);
};
