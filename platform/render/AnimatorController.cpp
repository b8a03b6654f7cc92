/*
 * Builds a controller's lists in call order and finds entries by name. An Animator holds indices
 * into these lists and sizes its values from them when it binds, so the lists must not be
 * reordered or cut afterwards.
 */
#include "platform/render/AnimatorController.h"

namespace eng {

// Every parameter type shares one float slot; true is stored as 1.
AnimatorController& AnimatorController::AddBool(std::string n, bool def) {
  parameters.push_back({std::move(n), AnimatorParameterType::Bool, def ? 1.0F : 0.0F});
  return *this;
}
AnimatorController& AnimatorController::AddTrigger(std::string n) {
  parameters.push_back({std::move(n), AnimatorParameterType::Trigger, 0.0F});
  return *this;
}
AnimatorController& AnimatorController::AddFloat(std::string n, float def) {
  parameters.push_back({std::move(n), AnimatorParameterType::Float, def});
  return *this;
}
AnimatorController& AnimatorController::AddInt(std::string n, int def) {
  parameters.push_back({std::move(n), AnimatorParameterType::Int, static_cast<float>(def)});
  return *this;
}
AnimatorController& AnimatorController::AddState(std::string n, ClipRef clip, float speed) {
  states.push_back({std::move(n), std::move(clip), speed});
  return *this;
}
// Names are not looked up here, so transitions may be added before their states. Earlier ones are
// tried first.
AnimatorController& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions, bool hasExitTime,
                                                      float exitTime) {
  Transition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  t.hasExitTime = hasExitTime;
  t.exitTime = exitTime;
  transitions.push_back(std::move(t));
  return *this;
}

// The first match wins, so a later duplicate name cannot be reached.
int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::DefaultStateIndex() const {
  if (states.empty()) return -1;
  int i = defaultState.empty() ? 0 : FindState(defaultState);
  // An unknown default name falls back to the first state, so -1 means only that there are no
  // states.
  return i < 0 ? 0 : i;
}

}  // namespace eng
