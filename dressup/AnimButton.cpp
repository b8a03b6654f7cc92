/*
 * Slides slideRect to the anchored x PosX and back without end, if one is set.
 */
#include "dressup/AnimButton.h"

#include "platform/engine/Inspector.h"
#include "platform/ui/UiTweens.h"

void AnimButton::Start() {
  if (slideRect) eng::tw::DOAnchorPosX(*slideRect, PosX, 1.0F).SetLoops(-1, eng::LoopType::Yoyo);
}

void AnimButton::Inspect(eng::Inspector& out) { out("PosX", PosX)("slideRect", slideRect); }
