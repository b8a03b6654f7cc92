#include "salon/tools/cursor/DryerPose.h"

#include "platform/engine/Inspector.h"
#include "salon/MainController.h"

void DryerPose::LateUpdate() {
  MainController* mc = MainController::instance.get();
  const bool now = mc != nullptr && mc->BlowerPress;
  if (pressed && !now && animator) animator->SetBool("DryerAnim", false);
  pressed = now;
}

void DryerPose::Inspect(eng::Inspector& out) { out("animator", animator)("pressed", pressed); }
