#pragma once
// Static facade over the current engine's Physics2DSystem: point queries and the
// collision matrix. Without a running system the queries find nothing (with one log
// line) and matrix changes are lost.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

class Collider2D;

class Physics2D {
 public:
  // The engine's "ignore raycast" layer: left out of the default query mask.
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr std::uint32_t AllLayers = 0xFFFFFFFFU;
  static constexpr std::uint32_t DefaultRaycastLayers = ~(1U << IgnoreRaycastLayer);

  // Every shown collider whose shape contains the world point and whose object's layer
  // is in the mask, in creation order of the colliders (Collider2D::serial). Edges
  // contain no points. Transforms changed since the last fixed step are taken into
  // account. The pointers are valid for the current frame; keep Ref<> beyond it.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, std::uint32_t layerMask = DefaultRaycastLayers);
  // The first of OverlapPointAll, or nullptr.
  static Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = DefaultRaycastLayers);

  // The collision matrix: contacts between objects on layers a and b (0..31) are
  // ignored while set. Symmetric; contacts already running end at the next step.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  [[nodiscard]] static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace eng
