#pragma once
// Animation clips: keyframed transform values and sprite frames for an object and its
// children, plus named events. Clips are shared, immutable assets (ClipRef); an
// Animator plays them through the states of its controller.
//
// Curve and sprite tracks name their target by a child path relative to the animated
// object ("" is the object itself, "Arm/Hand" a grandchild). Times are seconds.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EnumNames.h"
#include "platform/render/Sprite.h"

namespace eng {

struct Keyframe {
  float time = 0.0F;
  float value = 0.0F;
};

// Linear between keys; constant before the first and after the last.
struct AnimationCurve {
  std::vector<Keyframe> keys;  // sorted by time
  [[nodiscard]] float Evaluate(float t) const;
  [[nodiscard]] float length() const { return keys.empty() ? 0.0F : keys.back().time; }
};

enum class AnimProperty : std::uint8_t {
  LocalPositionX,
  LocalPositionY,
  LocalScaleX,
  LocalScaleY,
  LocalRotationZ,  // degrees
  ColorAlpha,      // the SpriteRenderer's colour alpha
};

struct AnimationClip {
  struct Curve {
    std::string path;
    AnimProperty property = AnimProperty::LocalPositionX;
    AnimationCurve curve;
  };
  struct SpriteKey {
    float time = 0.0F;
    SpriteRef sprite;
  };
  // Sets the SpriteRenderer's sprite to the last key at or before the time.
  struct SpriteTrack {
    std::string path;
    std::vector<SpriteKey> keys;  // sorted by time
  };
  // Delivered to the listeners bound on the Animator under this name when the play
  // head passes `time`.
  struct Event {
    float time = 0.0F;
    std::string function;
  };

  std::string name;
  bool loop = true;
  float length = 0.0F;  // 0: the latest key of any track
  std::vector<Curve> curves;
  std::vector<SpriteTrack> spriteTracks;
  std::vector<Event> events;

  [[nodiscard]] float Duration() const;
};

using ClipRef = std::shared_ptr<const AnimationClip>;

template <>
struct EnumNames<AnimProperty> {
  static constexpr std::array<std::string_view, 6> kNames{"LocalPositionX", "LocalPositionY", "LocalScaleX",
                                                          "LocalScaleY",    "LocalRotationZ", "ColorAlpha"};
};

inline std::string AssetName(const AnimationClip& c) { return c.name; }

// The fields of a clip as animation files write them (AnimationFiles.cpp); keys are
// [time, value] pairs.
class Inspector;
void Inspect(Inspector& in, AnimationClip& clip);
void Inspect(Inspector& in, AnimationClip::Curve& curve);
void Inspect(Inspector& in, AnimationClip::SpriteKey& key);
void Inspect(Inspector& in, AnimationClip::SpriteTrack& track);
void Inspect(Inspector& in, AnimationClip::Event& event);

}  // namespace eng
