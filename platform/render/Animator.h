#pragma once
// Plays an AnimatorController on its object: the current state's clip moves the
// object and its children, parameters drive the transitions. Evaluated in the
// late-update phase on game time, so parameters set in Update take effect the same
// frame. A disabled Animator (SetEnabled(false)) freezes where it is.
//
// States write defaults: values that the new state's clip does not animate return to
// what they were when the Animator first played (its bound defaults).
// Unknown parameter names are ignored with a warning, as an editor-made machine would.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Signal.h"
#include "platform/render/AnimatorController.h"

namespace eng {

template <class C>
class Operations;

class Inspector;
class GameObject;
class SpriteRenderer;

class Animator final : public Component {
 public:
  // A looping clip shorter than a frame calls each of its events at most this many
  // times in one Advance.
  static constexpr int kMaxEventPassesPerAdvance = 8;

  ControllerRef runtimeAnimatorController;
  float speed = 1.0F;
  // Off: showing the object again (or enabling the Animator) restarts the machine from
  // its default state with default parameters. On: it goes on where it was.
  bool keepAnimatorStateOnDisable = false;

  void SetBool(std::string_view name, bool value);
  [[nodiscard]] bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  [[nodiscard]] float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  [[nodiscard]] int GetInteger(std::string_view name) const;

  // Back to the default state at its start, parameters at their defaults, animated
  // values at their bound defaults.
  void Rebind();
  // Jumps to a state (normalizedTime: fraction of its clip). Unknown names: warning.
  void Play(std::string_view state, float normalizedTime = 0.0F);

  [[nodiscard]] const std::string& currentStateName() const;
  [[nodiscard]] bool IsInState(std::string_view state) const { return currentStateName() == state; }
  // Seconds and fraction of the current state's clip played (the fraction keeps
  // growing past 1 for looping clips, as the loop count plus the position).
  [[nodiscard]] float stateTime() const { return stateTime_; }
  [[nodiscard]] float normalizedTime() const;

  // Animation events of the clips call these listeners by name.
  Connection BindEvent(std::string name, std::function<void()> fn);

  // Advances by dt seconds of game time (the late-update phase does this).
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Inspect(Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<Animator>& ops);

 private:
  struct Binding {
    std::string path;
    AnimProperty property;
    Ref<GameObject> target;
    float defaultValue = 0.0F;
  };
  struct SpriteBinding {
    std::string path;
    Ref<SpriteRenderer> target;
    SpriteRef defaultSprite;
  };
  void EnsureBound();
  void ResetMachine();
  void RestoreDefaults();
  void EnterState(int index, float time);
  bool TryTransitions();
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  void Sample(bool entering);
  void FireEvents(float from, float to);
  int Param(std::string_view name, AnimatorParameterType type) const;
  GameObject* Resolve(const std::string& path) const;

  ControllerRef bound_;
  std::vector<float> values_;  // parameter values by controller index
  std::vector<Binding> bindings_;
  std::vector<SpriteBinding> spriteBindings_;
  std::vector<char> touched_;
  int state_ = -1;
  float stateTime_ = 0.0F;
  bool entered_ = false;  // the current state has been sampled since it was entered
  bool wasDisabled_ = false;
  std::map<std::string, Signal<>, std::less<>> events_;
};

}  // namespace eng
