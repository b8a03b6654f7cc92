#include "dressup/LipstickController.h"

#include "dressup/SoundManagerObj.h"
#include "platform/engine/Inspector.h"
#include "salon/InspectNames.h"

void LipstickController::ChangeSpriteLips(int i) {
  if (!HasItem(i, AllLipstick_sp.size())) return;
  Wear(sp, AllLipstick_sp[static_cast<std::size_t>(i)]);
  SoundManagerObj::PlayClick();
}

void LipstickController::Inspect(eng::Inspector& out) const {
  out("AllLipstick_sp", inspect::Names(AllLipstick_sp))("sp", sp);
}
