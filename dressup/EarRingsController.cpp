/*
 * Puts the chosen earrings on both ears, then closes the pop-up: panel first, backdrop last.
 */
#include "dressup/EarRingsController.h"

#include "dressup/SoundManagerObj.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Inspector.h"

void EarRingsController::EarRingsChange(int i) {
  // A refused index returns before anything is closed, so the panel stays open for another choice.
  if (!HasItem(i, AllEar_Rings_sp_L.size(), AllAllEar_Rings_sp_R.size())) return;
  gameObject().SetActive(false);  // closes the panel; the rest still runs
  const auto item = static_cast<std::size_t>(i);
  Wear(sp_R, AllAllEar_Rings_sp_R[item]);
  Wear(sp_L, AllEar_Rings_sp_L[item]);
  SoundManagerObj::PlayClick();
  // The backdrop is held by its own reference and needs its own call.
  Hide(PopUpPanel);
}

void EarRingsController::Inspect(eng::Inspector& out) {
  out("AllEar_Rings_sp_L", AllEar_Rings_sp_L)("AllAllEar_Rings_sp_R", AllAllEar_Rings_sp_R);
  out("sp_R", sp_R)("sp_L", sp_L)("PopUpPanel", PopUpPanel);
}

void EarRingsController::Operations(eng::Operations<EarRingsController>& ops) {
  ops("EarRingsChange", &EarRingsController::EarRingsChange);
}
