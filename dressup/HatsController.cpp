/*
 * Puts the chosen hat on the single renderer and closes the pop-up with its backdrop.
 */
#include "dressup/HatsController.h"

#include "dressup/SoundManagerObj.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Inspector.h"

void HatsController::HatsChange(int i) {
  // A refused index returns before the panel is switched off, so the choice stays open.
  if (!HasItem(i, AllHats_sp.size())) return;
  gameObject().SetActive(false);  // closes the panel; the rest still runs
  Wear(sp, AllHats_sp[static_cast<std::size_t>(i)]);
  SoundManagerObj::PlayClick();
  Hide(PopupPanel);
}

void HatsController::Inspect(eng::Inspector& out) { out("AllHats_sp", AllHats_sp)("sp", sp)("PopupPanel", PopupPanel); }

void HatsController::Operations(eng::Operations<HatsController>& ops) {
  ops("HatsChange", &HatsController::HatsChange);
}
