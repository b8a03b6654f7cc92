/*
 * Swaps the character's own lashes for a chosen pair, shrinking the old ones while the new sprites
 * go on at once.
 */
#include "dressup/LashesController.h"

#include "dressup/SoundManagerObj.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Tween.h"
#include "salon/MainController.h"

void LashesController::ChangeLashes(int i) {
  if (!HasItem(i, AllLashes_sp_L.size(), AllLashes_sp_R.size())) return;
  // The character's own lashes go for good; nothing in the level brings them back.
  if (MainController* mc = MainController::instance.get()) {
    // Each lash is tested on its own, so one that is unset does not keep the other from shrinking.
    // Without a level controller the chosen pair still goes on.
    if (mc->LeftEyeLash) eng::tw::DOScale(mc->LeftEyeLash->transform(), 0.0F, 0.2F);
    if (mc->RightEyelash) eng::tw::DOScale(mc->RightEyelash->transform(), 0.0F, 0.2F);
  }
  const auto item = static_cast<std::size_t>(i);
  Wear(sp_R, AllLashes_sp_R[item]);
  Wear(sp_L, AllLashes_sp_L[item]);
  SoundManagerObj::PlayClick();
}

void LashesController::Inspect(eng::Inspector& out) {
  out("AllLashes_sp_L", AllLashes_sp_L)("AllLashes_sp_R", AllLashes_sp_R);
  out("sp_R", sp_R)("sp_L", sp_L);
}

void LashesController::Operations(eng::Operations<LashesController>& ops) {
  ops("ChangeLashes", &LashesController::ChangeLashes);
}
