// Animator controllers and their clips as files: animations/<name>.json holds one
// controller with its clips inline, by the same reader as scene files.
#include <utility>

#include "platform/engine/Inspector.h"
#include "platform/render/AnimatorController.h"

namespace eng {

void Inspect(Inspector& in, AnimationClip& clip) {
  in("name", clip.name)("loop", clip.loop)("length", clip.length)("curves", clip.curves);
  in("spriteTracks", clip.spriteTracks)("events", clip.events);
}

void Inspect(Inspector& in, AnimationClip::Curve& curve) {
  in("path", curve.path)("property", curve.property);
  auto keys = [&curve] {
    std::vector<Vec2> out;
    out.reserve(curve.curve.keys.size());
    for (const Keyframe& k : curve.curve.keys) out.push_back({k.time, k.value});
    return out;
  };
  in.Property("keys", keys, [&curve](const std::vector<Vec2>& ks) {
    curve.curve.keys.clear();
    for (Vec2 k : ks) curve.curve.keys.push_back({k.x, k.y});
  });
}

void Inspect(Inspector& in, AnimationClip::SpriteKey& key) { in("time", key.time)("sprite", key.sprite); }

void Inspect(Inspector& in, AnimationClip::SpriteTrack& track) { in("path", track.path)("keys", track.keys); }

void Inspect(Inspector& in, AnimationClip::Event& event) { in("time", event.time)("function", event.function); }

void Inspect(Inspector& in, AnimatorController& controller) {
  in("name", controller.name)("parameters", controller.parameters)("states", controller.states);
  in("transitions", controller.transitions)("defaultState", controller.defaultState);
}

void Inspect(Inspector& in, AnimatorController::Parameter& parameter) {
  in("name", parameter.name)("type", parameter.type)("defaultValue", parameter.defaultValue);
}

void Inspect(Inspector& in, AnimatorController::State& state) {
  in("name", state.name);
  // The clip is written inline; a state without one has none in the file.
  if (in.loading() || state.clip) {
    in.Property(
        "clip", [&state] { return state.clip ? *state.clip : AnimationClip{}; },
        [&state](const AnimationClip& c) { state.clip = std::make_shared<const AnimationClip>(c); });
  }
  in("speed", state.speed);
}

void Inspect(Inspector& in, AnimatorController::Transition& transition) {
  in("from", transition.from)("to", transition.to)("conditions", transition.conditions);
  in("hasExitTime", transition.hasExitTime)("exitTime", transition.exitTime);
  in("canTransitionToSelf", transition.canTransitionToSelf);
}

void Inspect(Inspector& in, AnimatorCondition& condition) {
  in("parameter", condition.parameter)("mode", condition.mode)("threshold", condition.threshold);
}

}  // namespace eng
