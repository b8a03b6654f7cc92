/*
 * Linear keyframe lookup and clip length, both relying on keys already sorted by time.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>

namespace eng {

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.0F;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The early returns leave t strictly between the first and last key times, so both neighbours
  // exist. Keys at 1 and 3 with t = 2 blend halfway.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float span = b.time - a.time;
  return span > 0.0F ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
}

float AnimationClip::Duration() const {
  if (length > 0.0F) return length;
  float d = 0.0F;
  for (const Curve& c : curves) d = std::max(d, c.curve.length());
  for (const SpriteTrack& s : spriteTracks) {
    if (!s.keys.empty()) d = std::max(d, s.keys.back().time);
  }
  for (const Event& e : events) d = std::max(d, e.time);
  return d;
}

}  // namespace eng
