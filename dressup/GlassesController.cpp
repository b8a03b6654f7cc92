/*
 * Puts the chosen glasses on the single renderer, plays the click and closes the pop-up with its
 * backdrop.
 */
#include "dressup/GlassesController.h"

#include "dressup/SoundManagerObj.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Inspector.h"

void GlassesController::GlassesChange(int i) {
  // The check comes before the panel closes, so a refused index leaves everything open.
  if (!HasItem(i, AllGlasses_sp.size())) return;
  gameObject().SetActive(false);  // closes the panel; the rest still runs
  Wear(sp, AllGlasses_sp[static_cast<std::size_t>(i)]);
  SoundManagerObj::PlayClick();
  Hide(PopupPanel);
}

void GlassesController::Inspect(eng::Inspector& out) {
  out("AllGlasses_sp", AllGlasses_sp)("sp", sp)("PopupPanel", PopupPanel);
}

void GlassesController::Operations(eng::Operations<GlassesController>& ops) {
  ops("GlassesChange", &GlassesController::GlassesChange);
}
