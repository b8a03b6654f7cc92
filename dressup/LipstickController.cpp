/*
 * Puts the chosen lipstick on the single lips renderer and plays the click.
 */
#include "dressup/LipstickController.h"

#include "dressup/SoundManagerObj.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Inspector.h"

void LipstickController::ChangeSpriteLips(int i) {
  // A refused index leaves the lips as they are, without a click.
  if (!HasItem(i, AllLipstick_sp.size())) return;
  Wear(sp, AllLipstick_sp[static_cast<std::size_t>(i)]);
  SoundManagerObj::PlayClick();
}

void LipstickController::Inspect(eng::Inspector& out) { out("AllLipstick_sp", AllLipstick_sp)("sp", sp); }

void LipstickController::Operations(eng::Operations<LipstickController>& ops) {
  ops("ChangeSpriteLips", &LipstickController::ChangeSpriteLips);
}
