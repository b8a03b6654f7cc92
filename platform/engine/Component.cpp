/*
 * Passes a component's requests on to the engine that runs its object: enabling leads to the
 * OnEnable and OnDisable hooks, sequences and delayed calls go to the scheduler. Until the
 * component is attached gameObject_ is null. SetEnabled and the sequence methods allow for that;
 * transform, name, Invoke and both CancelInvoke need an attached component.
 */
#include "platform/engine/Component.h"

#include <typeinfo>

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace eng {

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before Awake only the flag changes, and Engine::RunAwakeAndEnable reads it later. While the
  // object is hidden the same holds: OnEnable waits for the next activation.
  if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || !awoken_ || removing_) return;
  Engine& e = gameObject_->engine();
  if (on) {
    e.EnableComponent(*this);
  } else {
    e.DisableComponent(*this);
  }
}

Coroutine Component::StartCoroutine(Routine routine) {
  if (gameObject_ == nullptr || !gameObject_->activeInHierarchy()) {
    Debug::LogWarning(Str("Sequence couldn't be started because the object '",
                          gameObject_ != nullptr ? gameObject_->name : std::string("?"), "' is inactive"));
    return {};
  }
  return gameObject_->engine().sequences().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& c) {
  if (gameObject_ != nullptr && c.id() != 0) gameObject_->engine().sequences().Stop(c.id());
}

void Component::StopAllCoroutines() {
  if (gameObject_ != nullptr) gameObject_->engine().sequences().StopAll(*this);
}

std::uint64_t Component::Invoke(std::function<void()> fn, float delaySeconds) {
  Engine& e = gameObject_->engine();
  // The due time is absolute on the scaled clock: at time 10 a delay of 2.5 gives 12.5, and a time
  // scale of 0 holds the call back.
  return e.sequences().Invoke(*this, std::move(fn), e.time().time + delaySeconds);
}

void Component::CancelInvoke(std::uint64_t id) { gameObject_->engine().sequences().CancelInvoke(id); }

void Component::CancelInvoke() { gameObject_->engine().sequences().CancelInvokes(*this); }

std::string Component::TypeName() const { return ComponentTypes::ShortTypeName(typeid(*this)); }

}  // namespace eng
