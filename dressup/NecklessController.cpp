/*
 * Puts the chosen necklace on the single renderer, plays the click and closes the pop-up.
 */
#include "dressup/NecklessController.h"

#include "dressup/SoundManagerObj.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Inspector.h"

void NecklessController::NecklessChange(int i) {
  // The check guards the subscript below and comes before the panel closes, so a refused index
  // changes nothing.
  if (!HasItem(i, AllNeckless_sp.size())) return;
  gameObject().SetActive(false);  // closes the panel; the rest still runs
  Wear(sp, AllNeckless_sp[static_cast<std::size_t>(i)]);
  SoundManagerObj::PlayClick();
  Hide(PopUpPanel);
}

void NecklessController::Inspect(eng::Inspector& out) {
  out("AllNeckless_sp", AllNeckless_sp)("sp", sp)("PopUpPanel", PopUpPanel);
}

void NecklessController::Operations(eng::Operations<NecklessController>& ops) {
  ops("NecklessChange", &NecklessController::NecklessChange);
}
