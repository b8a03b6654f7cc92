/*
 * Runs an animation state machine on an object and its children. Parameter setters store floats in
 * values_, and Advance, called from LateUpdate, moves the play head, emits the clip events it
 * passed, then either takes one transition or samples the current clip. Entry points that change
 * the machine first call EnsureBound, which notices a changed controller, puts back the old
 * animated values and builds bindings from path and property to target. Values_ and touched_ are
 * parallel to the controller's parameters and to bindings_, so they must be rebuilt together with
 * them. Event listeners can re-enter the machine, which is why state is checked again after events
 * fire.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {
namespace {
// The result becomes the binding's default, so a missing SpriteRenderer reads as opaque (1) rather
// than as 0.
float ReadProperty(GameObject& go, AnimProperty p) {
  Transform& t = go.transform();
  switch (p) {
    case AnimProperty::LocalPositionX:
      return t.localPosition().x;
    case AnimProperty::LocalPositionY:
      return t.localPosition().y;
    case AnimProperty::LocalScaleX:
      return t.localScale().x;
    case AnimProperty::LocalScaleY:
      return t.localScale().y;
    case AnimProperty::LocalRotationZ:
      return t.localRotationZ();
    case AnimProperty::ColorAlpha: {
      auto* sr = go.GetComponent<SpriteRenderer>();
      return sr != nullptr ? sr->color.a : 1.0F;
    }
  }
  return 0.0F;
}

// Each case replaces one axis and keeps the others as they are now, so separate curves for x and y
// on one object combine. The setter is skipped when the value is already equal, so a flat stretch
// of a curve causes no transform writes.
void WriteProperty(GameObject& go, AnimProperty p, float v) {
  Transform& t = go.transform();
  switch (p) {
    case AnimProperty::LocalPositionX: {
      Vec3 l = t.localPosition();
      if (l.x != v) t.SetLocalPosition({v, l.y, l.z});
      break;
    }
    case AnimProperty::LocalPositionY: {
      Vec3 l = t.localPosition();
      if (l.y != v) t.SetLocalPosition({l.x, v, l.z});
      break;
    }
    case AnimProperty::LocalScaleX: {
      Vec3 s = t.localScale();
      if (s.x != v) t.SetLocalScale({v, s.y, s.z});
      break;
    }
    case AnimProperty::LocalScaleY: {
      Vec3 s = t.localScale();
      if (s.y != v) t.SetLocalScale({s.x, v, s.z});
      break;
    }
    case AnimProperty::LocalRotationZ:
      if (t.localRotationZ() != v) t.SetLocalRotationZ(v);
      break;
    case AnimProperty::ColorAlpha:
      if (auto* sr = go.GetComponent<SpriteRenderer>()) sr->color.a = v;
      break;
  }
}

// Where a state's play head is inside its clip.
float ClipTime(const AnimationClip& clip, float t) {
  float d = clip.Duration();
  // Returning early here also keeps fmod below from dividing by zero. With a duration of 2, time 5
  // becomes 1 in a looping clip and stays at 2, the last pose, in one that does not loop.
  if (d <= 0.0F) return 0.0F;
  if (clip.loop) return std::fmod(std::max(0.0F, t), d);
  return Clamp(t, 0.0F, d);
}
}  // namespace

// An empty path means the Animator's own object; a null result means that no such child was found.
GameObject* Animator::Resolve(const std::string& path) const {
  if (path.empty()) return &gameObject();
  Transform* t = transform().Find(path);
  return t != nullptr ? &t->gameObject() : nullptr;
}

// Does nothing while the controller is unchanged, so it is cheap to call from every setter and
// every frame.
void Animator::EnsureBound() {
  if (bound_ == runtimeAnimatorController) return;
  // This must come before new defaults are read: otherwise the pose left by the old controller
  // would be recorded as the new one's defaults.
  RestoreDefaults();
  bound_ = runtimeAnimatorController;
  bindings_.clear();
  spriteBindings_.clear();
  values_.clear();
  if (!bound_) {
    state_ = -1;
    return;
  }
  // Bind every value any state animates, remembering its value now as its default.
  for (const auto& st : bound_->states) {
    if (!st.clip) continue;
    for (const auto& c : st.clip->curves) {
      bool known = false;
      // Several states often animate the same value. One binding per path and property keeps a
      // single default for it.
      for (const Binding& b : bindings_) known = known || (b.path == c.path && b.property == c.property);
      if (known) continue;
      GameObject* go = Resolve(c.path);
      if (go == nullptr) Debug::LogWarning(Str("Animator on '", name(), "': no child '", c.path, "' to animate"));
      // A binding is kept even without a target, so the warning comes once per binding, not each
      // time the clip is sampled. Later writes skip null targets.
      bindings_.push_back({c.path, c.property, go, go != nullptr ? ReadProperty(*go, c.property) : 0.0F});
    }
    for (const auto& s : st.clip->spriteTracks) {
      bool known = false;
      for (const SpriteBinding& b : spriteBindings_) known = known || b.path == s.path;
      if (known) continue;
      GameObject* go = Resolve(s.path);
      SpriteRenderer* sr = go != nullptr ? go->GetComponent<SpriteRenderer>() : nullptr;
      if (sr == nullptr) Debug::LogWarning(Str("Animator on '", name(), "': no sprite renderer at '", s.path, "'"));
      spriteBindings_.push_back({s.path, sr, sr != nullptr ? sr->sprite : nullptr});
    }
  }
  touched_.assign(bindings_.size(), 0);
  ResetMachine();
}

// Puts parameters and play head back but writes no pose. Clearing entered_ makes the next Advance
// fire the events at time 0 and sample the state with its defaults.
void Animator::ResetMachine() {
  values_.clear();
  if (!bound_) return;
  for (const auto& p : bound_->parameters) values_.push_back(p.defaultValue);
  state_ = bound_->DefaultStateIndex();
  stateTime_ = 0.0F;
  entered_ = false;
}

void Animator::RestoreDefaults() {
  for (Binding& b : bindings_) {
    if (GameObject* go = b.target.get()) WriteProperty(*go, b.property, b.defaultValue);
  }
  for (SpriteBinding& b : spriteBindings_) {
    if (SpriteRenderer* sr = b.target.get()) sr->sprite = b.defaultSprite;
  }
}

// Returns an index into values_, or -1 when nothing is bound, the name is unknown or the type
// differs. Since values_ holds plain floats for every type, this check is what stops SetFloat from
// writing into a Bool.
int Animator::Param(std::string_view n, AnimatorParameterType type) const {
  if (!bound_) return -1;
  int i = bound_->FindParameter(n);
  if (i < 0) {
    Debug::LogWarning(Str("Animator on '", name(), "': parameter '", n, "' does not exist."));
    return -1;
  }
  if (bound_->parameters[static_cast<size_t>(i)].type != type) {
    Debug::LogWarning(Str("Animator on '", name(), "': parameter '", n, "' is of another type."));
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view n, bool v) {
  EnsureBound();
  if (int i = Param(n, AnimatorParameterType::Bool); i >= 0) values_[static_cast<size_t>(i)] = v ? 1.0F : 0.0F;
}
bool Animator::GetBool(std::string_view n) const {
  int i = bound_ == runtimeAnimatorController ? Param(n, AnimatorParameterType::Bool) : -1;
  // A const getter cannot bind, so while a newly assigned controller waits to be bound, the answer
  // is that controller's default value instead of a value from the old one.
  if (i < 0 && bound_ != runtimeAnimatorController && runtimeAnimatorController) {
    int j = runtimeAnimatorController->FindParameter(n);
    return j >= 0 && runtimeAnimatorController->parameters[static_cast<size_t>(j)].defaultValue != 0.0F;
  }
  return i >= 0 && values_[static_cast<size_t>(i)] != 0.0F;
}
// The trigger stays set until a transition that tests it is taken, or ResetTrigger or a machine
// reset clears it. Setting it twice before then counts once.
void Animator::SetTrigger(std::string_view n) {
  EnsureBound();
  if (int i = Param(n, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 1.0F;
}
void Animator::ResetTrigger(std::string_view n) {
  EnsureBound();
  if (int i = Param(n, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 0.0F;
}
void Animator::SetFloat(std::string_view n, float v) {
  EnsureBound();
  if (int i = Param(n, AnimatorParameterType::Float); i >= 0) values_[static_cast<size_t>(i)] = v;
}
float Animator::GetFloat(std::string_view n) const {
  int i = bound_ == runtimeAnimatorController ? Param(n, AnimatorParameterType::Float) : -1;
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0F;
}
void Animator::SetInteger(std::string_view n, int v) {
  EnsureBound();
  // Stored as a float, which is exact for whole numbers up to 16,777,216 in size.
  if (int i = Param(n, AnimatorParameterType::Int); i >= 0) values_[static_cast<size_t>(i)] = static_cast<float>(v);
}
int Animator::GetInteger(std::string_view n) const {
  int i = bound_ == runtimeAnimatorController ? Param(n, AnimatorParameterType::Int) : -1;
  return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}

void Animator::Rebind() {
  EnsureBound();
  RestoreDefaults();
  ResetMachine();
}

void Animator::Play(std::string_view st, float normalizedTime) {
  EnsureBound();
  if (!bound_) return;
  int i = bound_->FindState(st);
  if (i < 0) {
    Debug::LogWarning(Str("Animator on '", name(), "': state '", st, "' could not be found."));
    return;
  }
  const auto& s = bound_->states[static_cast<size_t>(i)];
  // A normalizedTime of 0.5 in a 2-second clip starts at 1 second; a state without a clip starts
  // at 0. The new pose is written during this call, without waiting for Advance.
  EnterState(i, s.clip ? normalizedTime * s.clip->Duration() : 0.0F);
}

// Returns a reference into the controller or to a static empty string, so no temporary is
// involved. Before binding it names the state the assigned controller will start in.
const std::string& Animator::currentStateName() const {
  static const std::string none;
  if (!bound_ || state_ < 0 || bound_ != runtimeAnimatorController) {
    if (runtimeAnimatorController && !runtimeAnimatorController->states.empty()) {
      return runtimeAnimatorController->states[static_cast<size_t>(runtimeAnimatorController->DefaultStateIndex())]
          .name;
    }
    return none;
  }
  return bound_->states[static_cast<size_t>(state_)].name;
}

float Animator::normalizedTime() const {
  if (!bound_ || state_ < 0) return 0.0F;
  const auto& s = bound_->states[static_cast<size_t>(state_)];
  float d = s.clip ? s.clip->Duration() : 0.0F;
  // Three seconds into a 2-second clip gives 1.5. Without a clip, or with one of no length, the
  // result stays 0, so a transition with an exit time above 0 cannot leave such a state.
  return d > 0.0F ? stateTime_ / d : 0.0F;
}

// Listeners are stored by name, apart from any controller, so they survive a rebind. Map nodes do
// not move, so a listener may bind another name while a signal is being emitted.
Connection Animator::BindEvent(std::string n, std::function<void()> fn) {
  auto it = events_.find(n);
  if (it == events_.end()) it = events_.try_emplace(std::move(n)).first;
  return it->second.Connect(std::move(fn));
}

// Samples at once, so the object shows the new state in the same frame. Advance relies on this and
// does not sample again after a transition.
void Animator::EnterState(int index, float time) {
  state_ = index;
  stateTime_ = time;
  entered_ = false;
  Sample(true);
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    int i = bound_->FindParameter(c.parameter);
    // A condition on an unknown parameter fails the whole transition. TryTransitions depends on
    // this when it indexes parameters without checking again.
    if (i < 0) return false;
    float v = values_[static_cast<size_t>(i)];
    switch (c.mode) {
      case ConditionMode::If:
        if (v == 0.0F) return false;
        break;
      case ConditionMode::IfNot:
        if (v != 0.0F) return false;
        break;
      case ConditionMode::Greater:
        // Written as a negated comparison so that a NaN value fails the condition; Less does the
        // same.
        if (!(v > c.threshold)) return false;
        break;
      case ConditionMode::Less:
        if (!(v < c.threshold)) return false;
        break;
      case ConditionMode::Equals:
        if (v != c.threshold) return false;
        break;
    }
  }
  // The fraction is not wrapped for loops: with an exit time of 0.75, a looping state at 1.2 still
  // qualifies, so conditions may become true in a later pass.
  if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
  // A transition with neither conditions nor an exit time is never taken; otherwise it would fire
  // on the first frame.
  return !t.conditions.empty() || t.hasExitTime;
}

// Takes at most one transition per call, so a chain from A through B to C needs two frames. Pass 0
// looks at transitions from any state, pass 1 at those from the current state.
bool Animator::TryTransitions() {
  const std::string& current = bound_->states[static_cast<size_t>(state_)].name;
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : bound_->transitions) {
      bool any = t.from == AnimatorController::kAnyState;
      if (pass == 0 ? !any : (any || t.from != current)) continue;
      // Without this, an any-state transition whose condition stays true would restart its own
      // target every frame.
      if (any && !t.canTransitionToSelf && t.to == current) continue;
      if (!ConditionsHold(t)) continue;
      int to = bound_->FindState(t.to);
      // Skipped before any trigger is cleared, so an unknown target does not use up triggers that
      // a later transition could take.
      if (to < 0) continue;
      // The transition uses up the triggers it tested.
      for (const AnimatorCondition& c : t.conditions) {
        int i = bound_->FindParameter(c.parameter);
        if (bound_->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger) {
          values_[static_cast<size_t>(i)] = 0.0F;
        }
      }
      EnterState(to, 0.0F);
      return true;
    }
  }
  return false;
}

// Covers the half-open span (from, to], so spans that meet end to end fire an event on their
// border once. A span that is empty or runs backwards, as with zero or negative speed, fires
// nothing.
void Animator::FireEvents(float from, float to) {
  const auto& s = bound_->states[static_cast<size_t>(state_)];
  if (!s.clip || s.clip->events.empty() || to <= from) return;
  const AnimationClip& clip = *s.clip;
  float d = clip.Duration();
  // Names are copied before anything is emitted, because a listener may play another state or swap
  // the controller and so leave the clip reference dangling. Names follow the clip's event order,
  // with repeats of one event side by side.
  std::vector<std::string> due;
  for (const auto& e : clip.events) {
    if (clip.loop && d > 0.0F) {
      // Every pass of the play head over the event's time in (from, to], up to a few a
      // frame: a clip far shorter than a frame would otherwise pass it without end (the
      // float sums stop growing).
      float k = std::ceil((from - e.time) / d);
      if (e.time + k * d <= from) k += 1.0F;
      for (int n = 0; n < kMaxEventPassesPerAdvance && e.time + (k + static_cast<float>(n)) * d <= to; ++n)
        due.push_back(e.function);
    } else if (e.time > from && e.time <= to) {
      due.push_back(e.function);
    }
  }
  for (const std::string& f : due) {
    auto it = events_.find(f);
    if (it != events_.end()) it->second.Emit();
  }
}

void Animator::Sample(bool entering) {
  if (!bound_ || state_ < 0) return;
  const auto& s = bound_->states[static_cast<size_t>(state_)];
  std::fill(touched_.begin(), touched_.end(), 0);
  if (s.clip) {
    float t = ClipTime(*s.clip, stateTime_);
    for (const auto& c : s.clip->curves) {
      for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        if (b.path != c.path || b.property != c.property) continue;
        // Marks the value as owned by this state, so the pass over defaults below leaves it alone.
        touched_[i] = 1;
        if (GameObject* go = b.target.get()) WriteProperty(*go, b.property, c.curve.Evaluate(t));
      }
    }
    for (const auto& track : s.clip->spriteTracks) {
      for (SpriteBinding& b : spriteBindings_) {
        if (b.path != track.path) continue;
        SpriteRenderer* sr = b.target.get();
        if (sr == nullptr || track.keys.empty()) continue;
        // The last key in the list at or before t wins, which needs keys in time order. With keys
        // at 0, 0.1 and 0.2, t = 0.15 picks the second; before the first key, the first sprite is
        // used.
        const SpriteRef* pick = &track.keys.front().sprite;
        for (const auto& k : track.keys) {
          if (k.time <= t) pick = &k.sprite;
        }
        if (sr->sprite != *pick) sr->sprite = *pick;
      }
    }
  }
  // Done on entry only. In later frames, values the clip does not animate are left alone, so
  // scripts can change them while the state plays.
  if (entering) {
    // Write defaults: what this state leaves alone goes back to its bound value.
    for (size_t i = 0; i < bindings_.size(); ++i) {
      if (touched_[i] != 0) continue;
      if (GameObject* go = bindings_[i].target.get())
        WriteProperty(*go, bindings_[i].property, bindings_[i].defaultValue);
    }
    for (SpriteBinding& b : spriteBindings_) {
      bool animated = false;
      if (s.clip) {
        for (const auto& track : s.clip->spriteTracks) animated = animated || track.path == b.path;
      }
      if (!animated) {
        if (SpriteRenderer* sr = b.target.get()) sr->sprite = b.defaultSprite;
      }
    }
  }
  entered_ = true;
}

void Animator::Advance(float dt) {
  EnsureBound();
  if (!bound_ || state_ < 0) return;
  if (!entered_) {
    // First frame in this state: its events at time 0 are due, its pose is set.
    FireEvents(-1e-6F, 0.0F);
    // Listeners may have replaced or removed the controller, so the state is checked again before
    // it is used as an index.
    if (!bound_ || state_ < 0) return;
    Sample(true);
  }
  const auto& s = bound_->states[static_cast<size_t>(state_)];
  float before = stateTime_;
  // Both speeds multiply: 0.02 seconds at Animator speed 2 and state speed 0.5 adds 0.02.
  stateTime_ += dt * speed * s.speed;
  int stateBefore = state_;
  // Events come before transitions, so those passed in this step still fire in the old state, and
  // a parameter set by a listener can drive a transition in the same frame.
  FireEvents(before, stateTime_);
  if (state_ != stateBefore || !bound_) return;  // an event moved the machine
  if (!TryTransitions()) Sample(false);
}

void Animator::Awake() { EnsureBound(); }

void Animator::OnEnable() {
  // The flag keeps the very first enable from resetting. The reset writes no pose; the next
  // Advance does that.
  if (wasDisabled_ && !keepAnimatorStateOnDisable) {
    EnsureBound();
    ResetMachine();
  }
  wasDisabled_ = false;
}

void Animator::OnDisable() { wasDisabled_ = true; }

void Animator::LateUpdate() { Advance(Time::deltaTime()); }

void Animator::Inspect(Inspector& out) {
  out("state", currentStateName())("enabled", enabled());
  out("runtimeAnimatorController", runtimeAnimatorController)("speed", speed);
  out("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
}

void Animator::Operations(eng::Operations<Animator>& ops) {
  ops("SetBool", &Animator::SetBool)("SetTrigger", &Animator::SetTrigger)("ResetTrigger", &Animator::ResetTrigger);
  ops("SetFloat", &Animator::SetFloat)("SetInteger", &Animator::SetInteger)("Play", &Animator::Play);
}

}  // namespace eng
