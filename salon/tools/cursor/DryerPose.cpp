/*
 * Works in two steps: the signal handler only notes the end of a press in lifted_, and the next
 * LateUpdate consumes that note and clears the animator's flag once.
 */
#include "salon/tools/cursor/DryerPose.h"

#include "platform/engine/Inspector.h"
#include "salon/MainController.h"

void DryerPose::Awake() {
  MainController* mc = controller.get();
  if (mc == nullptr) return;
  dryerPressChanged_ = mc->DryerPressChanged.Connect([this](bool on) {
    if (pressed && !on) lifted_ = true;
    pressed = on;
  });
}

void DryerPose::LateUpdate() {
  if (!lifted_) return;
  lifted_ = false;
  if (animator) animator->SetBool("DryerAnim", false);
}

void DryerPose::Inspect(eng::Inspector& out) {
  out("controller", controller)("animator", animator)("pressed", pressed);
}
