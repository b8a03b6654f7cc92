#pragma once
// Tweens: animate one value (1 to 4 floats) to a target over a duration.
// Default ease is OutQuad. Game time by default (stops at time scale 0); SetUpdate(true)
// runs on real time. A tween dies with its target: once the target object is removed it
// is dropped without touching the value again.
//
// Targets: transform tweens (position, scale, rotation, and the UI anchored position)
// target the scene object, so killing by an object kills all of its motion; colour and
// fill tweens target the component that owns the value.
//
// Tweens are updated in the tweens phase of the frame, after the sequences; the start
// value is read when the tween is made (or when its delay ends).

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace eng {

class Transform;
class GameObject;
class Component;
class TweenManager;

enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic,
};
float Evaluate(Ease ease, float t);

enum class LoopType : std::uint8_t { Restart, Yoyo };

// Handle to a tween; safe to keep after the tween ended (it then does nothing).
class Tween {
 public:
  Tween() = default;
  Tween(TweenManager* m, std::uint32_t index, std::uint32_t generation) : m_(m), index_(index), gen_(generation) {}

  Tween& SetEase(Ease ease);
  // loops: number of cycles (-1 forever). Yoyo plays every second cycle backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetSnapping(bool snap);
  // true: real (unscaled) time.
  Tween& SetUpdate(bool unscaled);
  Tween& SetDelay(float seconds);
  Tween& SetTarget(Handle target);
  Tween& OnComplete(std::function<void()> fn);

  void Kill(bool complete = false);
  void Pause();
  void Play();
  [[nodiscard]] bool IsActive() const;
  [[nodiscard]] bool IsPlaying() const;

 private:
  TweenManager* m_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t gen_ = 0;
};

class TweenManager {
 public:
  using Getter = std::function<void(float*)>;
  using Setter = std::function<void(const float*)>;

  Tween To(int dims, Getter get, Setter set, const float* end, float duration, Handle target);
  // Kill every tween of a target; returns how many.
  int Kill(Handle target, bool complete = false);
  int Pause(Handle target);
  int Play(Handle target);
  void KillAll();
  [[nodiscard]] int CountFor(Handle target) const;

  // The tweens phase.
  void Update(float dt, float unscaledDt);
  [[nodiscard]] std::size_t ActiveCount() const { return order_.size(); }

 private:
  friend class Tween;
  struct Data {
    std::uint32_t generation = 1;
    bool alive = false;
    bool playing = true;
    bool started = false;
    bool snapping = false;
    bool unscaled = false;
    bool hasTarget = false;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    std::int8_t dims = 1;
    int loops = 1;
    float duration = 0;
    float delay = 0;
    double elapsed = 0;
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    Handle target;
    Getter get;
    Setter set;
    std::function<void()> onComplete;
  };
  Data* Get(std::uint32_t index, std::uint32_t gen);
  void Apply(Data& d, float t);
  void Complete(std::uint32_t index);
  void Release(std::uint32_t index);

  std::vector<Data> pool_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;  // live tweens in creation order
  bool dirty_ = false;
};

// Short-hands in the spirit of a tweening library's extension methods.
namespace tw {
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration, Handle target = {});
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration, Handle target = {});
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration, Handle target = {});

Tween DOMove(Transform& t, Vec3 end, float duration, bool snapping = false);
Tween DOMoveX(Transform& t, float end, float duration, bool snapping = false);
Tween DOMoveY(Transform& t, float end, float duration, bool snapping = false);
Tween DOLocalMove(Transform& t, Vec3 end, float duration, bool snapping = false);
Tween DOScale(Transform& t, Vec3 end, float duration);
Tween DOScale(Transform& t, float uniform, float duration);
// Rotation about z by the shortest way; world or local.
Tween DORotateZ(Transform& t, float degrees, float duration);
Tween DOLocalRotateZ(Transform& t, float degrees, float duration);

int Kill(const GameObject& target, bool complete = false);
int Kill(const Component& target, bool complete = false);
int Pause(const GameObject& target);
int Play(const GameObject& target);
}  // namespace tw

}  // namespace eng
