/*
 * Copies the leader's enabled state to the lid in LateUpdate, only when they differ.
 */
#include "salon/BlinkTogether.h"

#include "platform/engine/Inspector.h"

void BlinkTogether::LateUpdate() {
  if (leader && lid && lid->enabled() != leader->enabled()) lid->SetEnabled(leader->enabled());
}

void BlinkTogether::Inspect(eng::Inspector& out) { out("leader", leader)("lid", lid); }
