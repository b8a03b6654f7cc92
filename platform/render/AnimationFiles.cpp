// Animator controllers and their clips as files: animations/<name>.json holds one
// controller with its clips inline, by the same reader as scene files.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Inspector.h"
#include "platform/render/AnimatorController.h"

namespace eng {
namespace {

// The shortest clip a file may give: a looping clip passes its events once a loop, and
// thousands of loops a frame would be noise, not animation.
constexpr float kShortestClip = 0.001F;  // seconds
constexpr float kLongestClip = 3600.0F;

std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(s));
  return text;
}

bool Empty(const AnimationClip& clip) {
  return clip.curves.empty() && clip.spriteTracks.empty() && clip.events.empty();
}

std::vector<Keyframe>& KeysOfCurve(AnimationClip::Curve& c) { return c.curve.keys; }
std::vector<AnimationClip::SpriteKey>& KeysOfTrack(AnimationClip::SpriteTrack& t) { return t.keys; }

template <class Key>
bool ByTime(const Key& a, const Key& b) {
  return a.time < b.time;
}

// What a clip's tracks must be for playing them: keys in time order (they are looked up
// by time), and at least one (a curve without keys would hold its value at 0).
template <class Track, class KeysOf>
void CheckTracks(Inspector& in, const char* list, std::vector<Track>& tracks, KeysOf keysOf) {
  std::size_t fileIndex = 0;
  for (auto it = tracks.begin(); it != tracks.end(); ++fileIndex) {
    const std::string at = std::string(list) + "[" + std::to_string(fileIndex) + "]";
    auto& keys = keysOf(*it);
    using Key = typename std::decay_t<decltype(keys)>::value_type;
    if (keys.empty()) {
      in.Warn(at, "a track without keys; left out");
      it = tracks.erase(it);
      continue;
    }
    if (!std::is_sorted(keys.begin(), keys.end(), ByTime<Key>)) {
      in.Warn(at + ".keys", "the keys are not in time order; sorted by time");
      std::stable_sort(keys.begin(), keys.end(), ByTime<Key>);
    }
    ++it;
  }
}

}  // namespace

void Inspect(Inspector& in, AnimationClip& clip) {
  in("name", clip.name)("loop", clip.loop).Clamped("length", clip.length, 0.0F, kLongestClip);
  in("curves", clip.curves)("spriteTracks", clip.spriteTracks)("events", clip.events);
  if (!in.loading()) return;
  if (Empty(clip)) in.Warn("", "a clip without keys or events plays nothing; the state has no clip");
  CheckTracks(in, "curves", clip.curves, KeysOfCurve);
  CheckTracks(in, "spriteTracks", clip.spriteTracks, KeysOfTrack);
  // Its length as given, or else as long as its latest key or event.
  if (const float d = clip.Duration(); d > 0.0F && d < kShortestClip) {
    in.Warn("length", "the clip lasts " + Seconds(d) + " s, less than " + Seconds(kShortestClip) + " s; taken as " +
                          Seconds(kShortestClip));
    clip.length = kShortestClip;
  }
}

void Inspect(Inspector& in, AnimationClip::Curve& curve) {
  in("path", curve.path)("property", curve.property);
  auto keys = [&curve] {
    std::vector<Vec2> out;
    out.reserve(curve.curve.keys.size());
    for (const Keyframe& k : curve.curve.keys) out.emplace_back(k.time, k.value);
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
        [&state](const AnimationClip& c) {
          // A clip that plays nothing (said as it was read) is a state without one.
          state.clip = Empty(c) ? nullptr : std::make_shared<const AnimationClip>(c);
        });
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
