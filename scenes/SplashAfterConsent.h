#pragma once
// The splash screens wait for the consent step of a first run: once the policy is
// accepted the start-up asks for consent a moment later, and the form comes up over
// the splash. `Screens` (the typed loading text, the logo fill and the splash object
// that opens "Selection") is shown, and `Waiting` (the spinner) hidden, once consent
// has been gathered in this or an earlier run and no consent form is on screen, so the
// player sees the splash screens after the form, not under it. Without an ads manager,
// or while the device has no network (the start-up then waits for one, and the form
// comes whenever it does), they show at once.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class SplashAfterConsent : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Screens;  // hidden in the scene file
  eng::Ref<eng::GameObject> Waiting;  // optional

  void Update() override;
  void Inspect(eng::Inspector& out) override;

  // Whether the splash screens may show now.
  [[nodiscard]] static bool ConsentStepOver();
};
