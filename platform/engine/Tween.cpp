/*
 * Animates one to four floats towards an end value, reading and writing them through getter and
 * setter closures. The tw helpers wrap a transform property or custom functions and hand them to
 * TweenManager::To, which fills a pooled slot and returns a Tween handle. Update then advances the
 * tweens in creation order, shapes their progress with Evaluate and writes the result through the
 * setter. Slots are recycled, so a handle works only while its generation matches the slot's. A
 * released slot stays in order_ until the sweep ending Update, or KillAll, frees it.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace eng {

// Maps linear progress to eased progress. The input is clamped to 0..1 but the result is not:
// InBack dips to about -0.1 near t = 0.42, and OutBack and OutElastic pass 1 before settling.
float Evaluate(Ease ease, float t) {
  t = Clamp01(t);
  constexpr float c1 = 1.70158F;
  constexpr float c2 = c1 * 1.525F;
  constexpr float c3 = c1 + 1.0F;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5F ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0F) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0F);
    case Ease::InOutCubic:
      return t < 0.5F ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0F) / 2;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InExpo:
      // The power alone gives 2^-10 at t = 0, not 0, so the exact end is returned by hand; the
      // other Expo cases do the same.
      return t == 0 ? 0 : std::pow(2.0F, 10 * t - 10);
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::pow(2.0F, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5F ? std::pow(2.0F, 20 * t - 10) / 2 : (2 - std::pow(2.0F, -20 * t + 10)) / 2;
    case Ease::InBack:
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
      return 1 + c3 * std::pow(t - 1, 3.0F) + c1 * std::pow(t - 1, 2.0F);
    case Ease::InOutBack:
      return t < 0.5F ? (std::pow(2 * t, 2.0F) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0F) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::OutBounce: {
      // n1 equals d1 squared, so the arcs join at exactly 1: at t = 1/d1 the first gives 1, and
      // the second, with its low point 0.75 at 1.5/d1, starts from 0.25 + 0.75 = 1.
      constexpr float n1 = 7.5625F;
      constexpr float d1 = 2.75F;
      if (t < 1 / d1) return n1 * t * t;
      if (t < 2 / d1) {
        t -= 1.5F / d1;
        return n1 * t * t + 0.75F;
      }
      if (t < 2.5F / d1) {
        t -= 2.25F / d1;
        return n1 * t * t + 0.9375F;
      }
      t -= 2.625F / d1;
      return n1 * t * t + 0.984375F;
    }
    case Ease::OutElastic: {
      // At t = 1 the formula would leave a remainder of about 0.0005 above 1, so the ends are
      // pinned.
      if (t == 0 || t == 1) return t;
      constexpr float c4 = (2 * kPi) / 3;
      return std::pow(2.0F, -10 * t) * std::sin((t * 10 - 0.75F) * c4) + 1;
    }
  }
  return t;
}

// --- Tween handle -----------------------------------------------------------

#define TWEEN_DATA_OR_RETURN(ret)                               \
  TweenManager::Data* d = m_ ? m_->Get(index_, gen_) : nullptr; \
  if (d == nullptr) return ret

// Like every setter here, does nothing on an empty or outdated handle and still returns *this, so
// a chain of calls can go on.
Tween& Tween::SetEase(Ease ease) {
  TWEEN_DATA_OR_RETURN(*this);
  d->ease = ease;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  TWEEN_DATA_OR_RETURN(*this);
  // Zero counts as one cycle. Negative values are kept and mean endless, because Update tests for
  // the end only when loops > 0.
  d->loops = loops == 0 ? 1 : loops;
  d->loopType = type;
  return *this;
}
Tween& Tween::SetSnapping(bool snap) {
  TWEEN_DATA_OR_RETURN(*this);
  d->snapping = snap;
  return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
  TWEEN_DATA_OR_RETURN(*this);
  d->unscaled = unscaled;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  TWEEN_DATA_OR_RETURN(*this);
  d->delay = std::max(0.0F, seconds);
  // A positive delay puts the tween back to not started, so Update reads the start value again
  // when the delay runs out, replacing the one To read.
  d->started = d->delay <= 0.0F;
  return *this;
}
Tween& Tween::SetTarget(Handle target) {
  TWEEN_DATA_OR_RETURN(*this);
  d->target = target;
  // With a null target the tween skips the liveness check and cannot be found by the calls that
  // take a target.
  d->hasTarget = !target.IsNull();
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  TWEEN_DATA_OR_RETURN(*this);
  d->onComplete = std::move(fn);
  return *this;
}
void Tween::Kill(bool complete) {
  TWEEN_DATA_OR_RETURN();
  // Completing jumps to the end state and runs the callback; a plain kill leaves the value where
  // it is and drops the callback.
  if (complete) {
    m_->Complete(index_);
  } else {
    m_->Release(index_);
  }
}
void Tween::Pause() {
  TWEEN_DATA_OR_RETURN();
  // Update skips a paused tween entirely, so neither its delay nor its elapsed time advances.
  d->playing = false;
}
void Tween::Play() {
  TWEEN_DATA_OR_RETURN();
  d->playing = true;
}
bool Tween::IsActive() const { return m_ != nullptr && m_->Get(index_, gen_) != nullptr; }
bool Tween::IsPlaying() const {
  TWEEN_DATA_OR_RETURN(false);
  return d->playing;
}
#undef TWEEN_DATA_OR_RETURN

// --- Manager ---------------------------------------------------------------

TweenManager::Data* TweenManager::Get(std::uint32_t index, std::uint32_t gen) {
  if (index >= pool_.size()) return nullptr;
  Data& d = pool_[index];
  // Release raises the generation, so a handle to an earlier tween in this slot fails here even
  // when the slot is alive again.
  return (d.alive && d.generation == gen) ? &d : nullptr;
}

Tween TweenManager::To(int dims, Getter get, Setter set, const float* end, float duration, Handle target) {
  std::uint32_t index = 0;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(pool_.size());
    pool_.emplace_back();
  }
  Data& d = pool_[index];
  // The generation must survive the reset below; starting again at 1 could make old handles match
  // the new tween.
  std::uint32_t gen = d.generation;
  d = Data{};
  d.generation = gen;
  d.alive = true;
  d.started = true;
  // from, to and the buffer in Apply hold four floats, so dims must stay within 1 to 4.
  d.dims = static_cast<std::int8_t>(Clamp(dims, 1, 4));
  d.duration = std::max(0.0F, duration);
  d.get = std::move(get);
  d.set = std::move(set);
  d.target = target;
  d.hasTarget = !target.IsNull();
  // The end values are copied, so callers may pass a pointer to a local array; it must hold at
  // least dims floats.
  std::copy(end, end + d.dims, d.to);
  if (d.get) d.get(d.from);
  order_.push_back(index);
  return Tween(this, index, gen);
}

void TweenManager::Apply(Data& d, float t) {
  float e = Evaluate(d.ease, t);
  float v[4];
  for (int i = 0; i < d.dims; ++i) {
    v[i] = Lerp(d.from[i], d.to[i], e);
    // Rounds each component to a whole number, the final one included: an end value of 2.6 lands
    // on 3.
    if (d.snapping) v[i] = std::round(v[i]);
  }
  if (d.set) d.set(v);
}

void TweenManager::Release(std::uint32_t index) {
  Data& d = pool_[index];
  // A second release must not raise the generation again or mark the order for another sweep.
  if (!d.alive) return;
  d.alive = false;
  ++d.generation;
  // Dropping the closures now frees what they captured without waiting for the slot to be reused.
  d.get = nullptr;
  d.set = nullptr;
  d.onComplete = nullptr;
  // The slot is reused only once the update order has dropped it: a tween made right
  // after a kill (in the same frame, or in an OnComplete) must not appear twice there.
  dirty_ = true;
}

void TweenManager::Complete(std::uint32_t index) {
  Data& d = pool_[index];
  if (!d.alive) return;
  // The setter may point into the removed object, so the tween is dropped without a last write and
  // without its callback.
  if (d.hasTarget && !Object::IsAlive(d.target)) {
    Release(index);
    return;
  }
  // The end state: an even number of yoyo cycles comes back to the start.
  bool backAtStart = d.loopType == LoopType::Yoyo && d.loops > 0 && d.loops % 2 == 0;
  // Yoyo with 2 loops ends on from, with 3 on to. An endless yoyo completed by hand also ends on
  // to, since loops > 0 fails.
  Apply(d, backAtStart ? 0.0F : 1.0F);
  // The callback is moved out first because Release clears it. It runs last, when the slot is
  // already dead, and may create tweens that grow pool_, so d must not be used after it.
  auto fn = std::move(d.onComplete);
  Release(index);
  if (fn) fn();
}

int TweenManager::Kill(Handle target, bool complete) {
  int n = 0;
  // Loops by index and fetches the slot anew each time, because a completion callback may append
  // to order_ and reallocate both vectors. Release removes nothing from order_, so positions do
  // not shift.
  for (size_t i = 0; i < order_.size(); ++i) {
    std::uint32_t idx = order_[i];
    Data& d = pool_[idx];
    if (d.alive && d.hasTarget && d.target == target) {
      ++n;
      if (complete) {
        Complete(idx);
      } else {
        Release(idx);
      }
    }
  }
  return n;
}

int TweenManager::Pause(Handle target) {
  int n = 0;
  for (std::uint32_t idx : order_) {
    Data& d = pool_[idx];
    // Only tweens that change state are counted; ones already paused are not.
    if (d.alive && d.hasTarget && d.target == target && d.playing) {
      d.playing = false;
      ++n;
    }
  }
  return n;
}

int TweenManager::Play(Handle target) {
  int n = 0;
  for (std::uint32_t idx : order_) {
    Data& d = pool_[idx];
    if (d.alive && d.hasTarget && d.target == target && !d.playing) {
      d.playing = true;
      ++n;
    }
  }
  return n;
}

int TweenManager::CountFor(Handle target) const {
  int n = 0;
  for (std::uint32_t idx : order_) {
    const Data& d = pool_[idx];
    // Paused and delayed tweens count too; released ones still waiting for the sweep do not.
    if (d.alive && d.hasTarget && d.target == target) ++n;
  }
  return n;
}

void TweenManager::KillAll() {
  for (std::uint32_t idx : order_) Release(idx);
  // Slots released earlier but not yet swept are in order_ as well, so each index goes to free_
  // once and no sweep is left to do. No completion callbacks run.
  free_.insert(free_.end(), order_.begin(), order_.end());
  order_.clear();
  dirty_ = false;
}

void TweenManager::Update(float dt, float unscaledDt) {
  // Tweens made during this update (in OnComplete callbacks) first move next frame.
  size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    std::uint32_t idx = order_[i];
    Data& d = pool_[idx];
    if (!d.alive || !d.playing) continue;
    // Checked before any getter or setter call, since those closures may hold a raw pointer into
    // the target.
    if (d.hasTarget && !Object::IsAlive(d.target)) {
      Release(idx);
      continue;
    }
    float step = d.unscaled ? unscaledDt : dt;
    if (!d.started) {
      d.delay -= step;
      if (d.delay > 0) continue;
      d.started = true;
      // Time beyond the delay counts as motion: with 0.25 s of delay left and a step of 0.75 s,
      // the tween starts 0.5 s in.
      step = -d.delay;
      d.delay = 0;
      if (d.get) d.get(d.from);
    }
    d.elapsed += step;
    // Avoids dividing by zero below; such a tween finishes on its first active update, whatever
    // its loop count.
    if (d.duration <= 0.0F) {
      Complete(idx);
      continue;
    }
    double cycles = d.elapsed / d.duration;
    if (d.loops > 0 && cycles >= d.loops) {
      Complete(idx);
      continue;
    }
    // Splits the time into whole cycles and progress within one. With duration 2 and elapsed 2.5,
    // cycles is 1.25, so cycle is 1 and t is 0.25; as a yoyo, the odd cycle runs backwards and t
    // becomes 0.75.
    auto cycle = static_cast<long long>(std::floor(cycles));
    auto t = static_cast<float>(cycles - static_cast<double>(cycle));
    if (d.loopType == LoopType::Yoyo && (cycle % 2) == 1) t = 1.0F - t;
    // A getter, setter or conversion that throws here ends only its own tween; the rest of the
    // loop goes on.
    try {
      Apply(d, t);
    } catch (const std::exception& e) {
      Debug::LogError(Str("Exception in a tween: ", e.what()));
      Release(idx);
    }
  }
  // Swept after the loop so that positions stay valid during it. This is where a released slot
  // leaves order_ and becomes available to To.
  if (dirty_) {
    dirty_ = false;
    std::erase_if(order_, [this](std::uint32_t idx) {
      if (pool_[idx].alive) return false;
      free_.push_back(idx);
      return true;
    });
  }
}

// --- Short-hands -----------------------------------------------------------

namespace tw {
namespace {
TweenManager& M() { return Engine::Current().tweens(); }

// Transforms live inside their object; the object's handle tells whether they are alive.
Tween TransformTween(Transform& t, int dims, const float* end, float duration, void (*get)(Transform&, float*),
                     void (*set)(Transform&, const float*)) {
  // The closures keep this raw pointer, so the object's handle must be passed as target: Update
  // and Complete test it before they use them.
  Transform* tp = &t;
  return M().To(
      dims, [tp, get](float* out) { get(*tp, out); }, [tp, set](const float* v) { set(*tp, v); }, end, duration,
      t.gameObject().handle());
}
}  // namespace

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration, Handle target) {
  return M().To(
      1, [g = std::move(get)](float* out) { out[0] = g(); }, [s = std::move(set)](const float* v) { s(v[0]); }, &end,
      duration, target);
}

Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration, Handle target) {
  float e[3] = {end.x, end.y, end.z};
  return M().To(
      3,
      [g = std::move(get)](float* out) {
        Vec3 v = g();
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
      },
      [s = std::move(set)](const float* v) {
        s({v[0], v[1], v[2]});
      },
      e, duration, target);
}

Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration, Handle target) {
  float e[4] = {end.r, end.g, end.b, end.a};
  return M().To(
      4,
      [g = std::move(get)](float* out) {
        Color c = g();
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
      },
      [s = std::move(set)](const float* v) {
        s({v[0], v[1], v[2], v[3]});
      },
      e, duration, target);
}

Tween DOMove(Transform& t, Vec3 end, float duration, bool snapping) {
  float e[3] = {end.x, end.y, end.z};
  return TransformTween(
             t, 3, e, duration,
             [](Transform& tr, float* out) {
               Vec3 p = tr.position();
               out[0] = p.x;
               out[1] = p.y;
               out[2] = p.z;
             },
             [](Transform& tr, const float* v) {
               tr.SetPosition({v[0], v[1], v[2]});
             })
      .SetSnapping(snapping);
}

Tween DOMoveX(Transform& t, float end, float duration, bool snapping) {
  return TransformTween(
             t, 1, &end, duration, [](Transform& tr, float* out) { out[0] = tr.position().x; },
             [](Transform& tr, const float* v) {
               // The other axes are read afresh at every step, so a DOMoveY on the same object can
               // run alongside without being overwritten.
               Vec3 p = tr.position();
               tr.SetPosition({v[0], p.y, p.z});
             })
      .SetSnapping(snapping);
}

Tween DOMoveY(Transform& t, float end, float duration, bool snapping) {
  return TransformTween(
             t, 1, &end, duration, [](Transform& tr, float* out) { out[0] = tr.position().y; },
             [](Transform& tr, const float* v) {
               Vec3 p = tr.position();
               tr.SetPosition({p.x, v[0], p.z});
             })
      .SetSnapping(snapping);
}

// Works in the parent's space, so the object still follows a moving parent, unlike DOMove, which
// writes world positions.
Tween DOLocalMove(Transform& t, Vec3 end, float duration, bool snapping) {
  float e[3] = {end.x, end.y, end.z};
  return TransformTween(
             t, 3, e, duration,
             [](Transform& tr, float* out) {
               Vec3 p = tr.localPosition();
               out[0] = p.x;
               out[1] = p.y;
               out[2] = p.z;
             },
             [](Transform& tr, const float* v) {
               tr.SetLocalPosition({v[0], v[1], v[2]});
             })
      .SetSnapping(snapping);
}

Tween DOScale(Transform& t, Vec3 end, float duration) {
  float e[3] = {end.x, end.y, end.z};
  return TransformTween(
      t, 3, e, duration,
      [](Transform& tr, float* out) {
        Vec3 s = tr.localScale();
        out[0] = s.x;
        out[1] = s.y;
        out[2] = s.z;
      },
      [](Transform& tr, const float* v) {
        tr.SetLocalScale({v[0], v[1], v[2]});
      });
}

Tween DOScale(Transform& t, float uniform, float duration) {
  return DOScale(t, Vec3{uniform, uniform, uniform}, duration);
}

Tween DORotateZ(Transform& t, float degrees, float duration) {
  // Tween the angle numerically from the current one by the shortest way round.
  float from = t.rotationZ();
  // From 350 to 10 degrees the difference is 20, so the end is 370 and the angle never runs back
  // through 180.
  float end = from + DeltaAngle(from, degrees);
  return TransformTween(
      t, 1, &end, duration, [](Transform& tr, float* out) { out[0] = tr.rotationZ(); },
      [](Transform& tr, const float* v) { tr.SetRotationZ(v[0]); });
}

Tween DOLocalRotateZ(Transform& t, float degrees, float duration) {
  float from = t.localRotationZ();
  float end = from + DeltaAngle(from, degrees);
  return TransformTween(
      t, 1, &end, duration, [](Transform& tr, float* out) { out[0] = tr.localRotationZ(); },
      [](Transform& tr, const float* v) { tr.SetLocalRotationZ(v[0]); });
}

int Kill(const GameObject& target, bool complete) { return M().Kill(target.handle(), complete); }
// Matches the component's own handle. Tweens from TransformTween carry the game object's handle,
// so they answer to the overload above.
int Kill(const Component& target, bool complete) { return M().Kill(target.handle(), complete); }
int Pause(const GameObject& target) { return M().Pause(target.handle()); }
int Play(const GameObject& target) { return M().Play(target.handle()); }

}  // namespace tw
}  // namespace eng
