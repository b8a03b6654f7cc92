/*
 * Puts the chosen eye shadow on both eyes, entry i of each side's list, and plays the click.
 */
#include "dressup/EyeShadowController.h"

#include "dressup/SoundManagerObj.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Inspector.h"

void EyeShadowController::ChangeShadow(int i) {
  // Both list sizes go into the check because the same index is used on each list below.
  if (!HasItem(i, AllEyeShadow_sp_L.size(), AllEyeShadow_sp_R.size())) return;
  const auto item = static_cast<std::size_t>(i);
  Wear(sp_R, AllEyeShadow_sp_R[item]);
  Wear(sp_L, AllEyeShadow_sp_L[item]);
  SoundManagerObj::PlayClick();
}

void EyeShadowController::Inspect(eng::Inspector& out) {
  out("AllEyeShadow_sp_L", AllEyeShadow_sp_L)("AllEyeShadow_sp_R", AllEyeShadow_sp_R);
  out("sp_R", sp_R)("sp_L", sp_L);
}

void EyeShadowController::Operations(eng::Operations<EyeShadowController>& ops) {
  ops("ChangeShadow", &EyeShadowController::ChangeShadow);
}
