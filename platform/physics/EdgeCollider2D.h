#pragma once
// An open polyline (the stroke of a comb or scissors). It touches boxes and circles
// but contains no points, so point queries and presses pass through it. Points are
// local; the offset is added to each. Points closer than half a hundredth of a unit to
// the previous one are merged (the physics library needs distinct vertices); while
// fewer than two distinct points remain the edge touches nothing.

#include <vector>

#include "platform/physics/Collider2D.h"

namespace eng {

class EdgeCollider2D final : public Collider2D {
 public:
  EdgeCollider2D() : Collider2D(Shape::Edge) {}

  [[nodiscard]] const std::vector<Vec2>& points() const { return points_; }
  [[nodiscard]] int pointCount() const { return static_cast<int>(points_.size()); }
  // Replaces the polyline; may be called at every fixed step. Fewer than two points
  // are refused with a log line (false), keeping the previous points.
  bool SetPoints(const std::vector<Vec2>& points);

  void Inspect(Inspector& out) override;

 private:
  std::vector<Vec2> points_{{-0.5F, 0.0F}, {0.5F, 0.0F}};
};

}  // namespace eng
