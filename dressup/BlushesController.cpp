/*
 * Puts the chosen blush on both cheeks, taking entry i from the left and the right list, and plays
 * the click.
 */
#include "dressup/BlushesController.h"

#include "dressup/SoundManagerObj.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Inspector.h"

void BlushesController::ChangeBlush(int i) {
  // When HasItem refuses the index, both cheeks keep what they wore and no click sounds.
  if (!HasItem(i, AllBlushes_sp_L.size(), AllBlushes_sp_R.size())) return;
  const auto item = static_cast<std::size_t>(i);
  Wear(sp_R, AllBlushes_sp_R[item]);
  Wear(sp_L, AllBlushes_sp_L[item]);
  SoundManagerObj::PlayClick();
}

void BlushesController::Inspect(eng::Inspector& out) {
  out("AllBlushes_sp_L", AllBlushes_sp_L)("AllBlushes_sp_R", AllBlushes_sp_R);
  out("sp_R", sp_R)("sp_L", sp_L);
}

void BlushesController::Operations(eng::Operations<BlushesController>& ops) {
  ops("ChangeBlush", &BlushesController::ChangeBlush);
}
