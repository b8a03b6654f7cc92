#pragma once
// Ends the character's dryer pose when the dryer is taken off the hair: the dryer hair
// effect starts the pose (CharAnim::DryerAnim) and this sets "DryerAnim" back to false
// once the level controller says the dryer press ended, so the idle gestures go on.
// The press ends in the frame's update, after the character's animator has stepped in
// the late update before; the pose is ended in the late update, for its next step.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Signal.h"
#include "platform/render/Animator.h"

class MainController;

class DryerPose : public eng::Component {
 public:
  eng::Ref<MainController> controller;
  eng::Ref<eng::Animator> animator;
  bool pressed = false;  // the dryer is on the hair

  void Awake() override;
  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;

 private:
  bool lifted_ = false;  // the press ended since the last late update
  eng::ScopedConnection dryerPressChanged_;
};
