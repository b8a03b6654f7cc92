/*
 * While the button is held, turns the pointer into a world position and a lean; on release it
 * straightens the character and resets the face through MainController.
 */
#include "salon/CharacterAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Tween.h"
#include "salon/MainController.h"

namespace {
constexpr float kTilt = 1.5F;  // degrees towards the finger's side
}

void CharacterAnimation::Start() { cam = eng::Camera::main(); }

void CharacterAnimation::Update() {
  if (eng::Input::GetMouseButton(0)) {
    // Looks the camera up again if the one from Start is missing. Without any, the last position
    // stays and still decides the lean.
    if (!cam) cam = eng::Camera::main();
    if (cam) {
      eng::Vec2 screen = eng::Input::mousePosition();
      mouseWorldPos = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0F});
    }
    // A fresh tween each held frame; the newest one wins.
    if (mouseWorldPos.x < 0.0F) {
      // At exactly x = 0 neither branch runs and the current lean is left alone.
      eng::tw::DORotateZ(transform(), kTilt, 1.0F);
    } else if (mouseWorldPos.x > 0.0F) {
      eng::tw::DORotateZ(transform(), -kTilt, 1.0F);
    }
  }
  if (eng::Input::GetMouseButtonUp(0)) {
    eng::tw::DORotateZ(transform(), 0.0F, 1.0F);
    if (MainController* mc = MainController::instance.get()) {
      // Expression 0 also brings the lashes back; the eye objects, which EyeBlinking hides, are
      // switched on separately.
      mc->ExpressionChanges(0);
      if (mc->REyes) mc->REyes->SetActive(true);
      if (mc->LEyes) mc->LEyes->SetActive(true);
    }
  }
}

void CharacterAnimation::Inspect(eng::Inspector& out) { out("cam", cam)("mouseWorldPos", mouseWorldPos); }
