#pragma once
// An animation state machine as data: parameters, states (each playing a clip) and
// transitions on parameters. Shared by every Animator that uses it.
//
// Transitions are instant (no blending). Each frame the Animator tries the transitions
// from any state first, then those of the current state, in the order they were added,
// and takes the first whose conditions all hold (and, with an exit time, once the
// state has played that far). Triggers are used up by the transition that takes them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EnumNames.h"
#include "platform/render/AnimationClip.h"

namespace eng {

enum class AnimatorParameterType : std::uint8_t { Bool, Trigger, Float, Int };

enum class ConditionMode : std::uint8_t {
  If,       // bool true / trigger set
  IfNot,    // bool false
  Greater,  // float or int above threshold
  Less,     // float or int below threshold
  Equals,   // int equal to threshold
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0F;
};

struct AnimatorController {
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0F;  // bools: non-zero is true
  };
  struct State {
    std::string name;
    ClipRef clip;  // may be null: an empty state
    float speed = 1.0F;
  };
  struct Transition {
    std::string from;  // a state name, or kAnyState
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0F;             // fraction of the state's clip
    bool canTransitionToSelf = false;  // from any state only
  };
  static constexpr std::string_view kAnyState = "Any State";

  std::string name;
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::string defaultState;  // empty: the first state

  // Builders; each returns *this so a controller reads as one expression.
  AnimatorController& AddBool(std::string n, bool def = false);
  AnimatorController& AddTrigger(std::string n);
  AnimatorController& AddFloat(std::string n, float def = 0.0F);
  AnimatorController& AddInt(std::string n, int def = 0);
  AnimatorController& AddState(std::string n, ClipRef clip = nullptr, float speed = 1.0F);
  AnimatorController& AddTransition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                                    bool hasExitTime = false, float exitTime = 1.0F);

  [[nodiscard]] int FindParameter(std::string_view n) const;
  [[nodiscard]] int FindState(std::string_view n) const;
  [[nodiscard]] int DefaultStateIndex() const;
};

using ControllerRef = std::shared_ptr<const AnimatorController>;

template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr std::array<std::string_view, 4> kNames{"Bool", "Trigger", "Float", "Int"};
};
template <>
struct EnumNames<ConditionMode> {
  static constexpr std::array<std::string_view, 5> kNames{"If", "IfNot", "Greater", "Less", "Equals"};
};

// Scene files name a controller by its name: the file animations/<name>.json.
inline std::string AssetName(const AnimatorController& c) { return c.name; }

// The fields of a controller as its file writes them (AnimationFiles.cpp).
class Inspector;
void Inspect(Inspector& in, AnimatorController& controller);
void Inspect(Inspector& in, AnimatorController::Parameter& parameter);
void Inspect(Inspector& in, AnimatorController::State& state);
void Inspect(Inspector& in, AnimatorController::Transition& transition);
void Inspect(Inspector& in, AnimatorCondition& condition);

}  // namespace eng
