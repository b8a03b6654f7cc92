/*
 * Maps the two overlap callbacks to one switch on the other object's Animator: staying enables it,
 * leaving disables it. An object without an Animator is passed over.
 */
#include "salon/tools/TriggerCheck.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"

namespace {
void SetAnimating(eng::Collider2D& other, bool on) {
  if (other.gameObject().layer() != TriggerCheck::kAnimatedLayer) return;
  if (auto* a = other.gameObject().GetComponent<eng::Animator>()) a->SetEnabled(on);
}
}  // namespace

void TriggerCheck::OnTriggerStay2D(eng::Collider2D& other) { SetAnimating(other, true); }

void TriggerCheck::OnTriggerExit2D(eng::Collider2D& other) { SetAnimating(other, false); }

void TriggerCheck::Inspect(eng::Inspector& /*out*/) {}
