/*
 * Replaces its endless yoyo scale tween at each enabling, killing the earlier one first.
 */
#include "dressup/ScaleButton.h"

#include "platform/engine/Inspector.h"

void ScaleButton::OnEnable() {
  pulse_.Kill();
  pulse_ = eng::tw::DOScale(transform(), num, 1.0F).SetLoops(-1, eng::LoopType::Yoyo);
}

void ScaleButton::Inspect(eng::Inspector& out) { out("num", num); }
