#include "dressup/CharAnim.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Random.h"
#include "platform/render/Animator.h"

namespace {

eng::Animator* StateMachine(const eng::Component& c) { return c.GetComponent<eng::Animator>(); }

// A uniformly random entry of a name list; empty for an empty list.
const std::string* RandomName(const std::vector<std::string>& names) {
  if (names.empty()) return nullptr;
  // The pointer refers into the caller's list, so it must be used before that list changes.
  return &names[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(names.size())))];
}

}  // namespace

void CharAnim::Awake() { instance = this; }

void CharAnim::Start() { Starting(); }

void CharAnim::Starting() {
  if (eng::Animator* a = StateMachine(*this)) a->SetBool("DryerAnim", false);
  // Each call adds one more loop beside the running ones.
  StartCoroutine(IdleLoop());
}

// Not a recursion: the loop starts its next round as a new routine after its waits
// (clang, the web build's compiler, cannot see that through the suspensions).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
eng::Routine CharAnim::IdleLoop() {  // NOLINT(clang-diagnostic-infinite-recursion)
  co_await eng::WaitForSeconds{eng::Random::Range(4.0F, 8.0F)};
  if (const std::string* name = RandomName(AnimNames)) {
    if (eng::Animator* a = StateMachine(*this)) a->SetTrigger(*name);
  }
  co_await eng::WaitForSeconds{eng::Random::Range(1.0F, 3.0F)};
  StartCoroutine(IdleLoop());
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

void CharAnim::DryerAnim() {
  eng::Animator* a = StateMachine(*this);
  if (a == nullptr) return;
  a->Rebind();
  a->SetBool("DryerAnim", true);
}

void CharAnim::JoyAnim() {
  eng::Animator* a = StateMachine(*this);
  if (a == nullptr) return;
  a->Rebind();
  if (const std::string* name = RandomName(AnimNames2)) a->SetTrigger(*name);
}

void CharAnim::Inspect(eng::Inspector& out) {
  out("AnimNames", AnimNames)("AnimNames2", AnimNames2)("instance", std::as_const(instance));
}

void CharAnim::Operations(eng::Operations<CharAnim>& ops) {
  ops("JoyAnim", &CharAnim::JoyAnim)("DryerAnim", &CharAnim::DryerAnim);
}
