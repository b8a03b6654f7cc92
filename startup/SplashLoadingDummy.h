#pragma once
// The start-up scene's follow-up: shows its loading canvas. When NextScene names a
// registered scene, that scene is then loaded (the game's scene flow takes over).

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "startup/SplashCallback.h"

class SplashLoadingDummy : public SplashCallback {
 public:
  eng::Ref<eng::GameObject> Canvas;  // hidden until the follow-up runs
  std::string NextScene;             // empty: stay on the loading canvas

  void Inspect(eng::Inspector& out) override;
  void OnPolicyAccepted() override;
};
