#pragma once
// Ends the character's dryer pose when the dryer is taken off the hair: the dryer hair
// effect starts the pose (CharAnim::DryerAnim) and this sets "DryerAnim" back to false
// once the level controller's BlowerPress falls, so the idle gestures go on.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Animator.h"

class DryerPose : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;
  bool pressed = false;  // BlowerPress as last seen

  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;
};
