/*
 * Keeps the radius at zero or more and reports each change, including edits from the inspector,
 * through ShapeChanged.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

#include "platform/engine/Inspector.h"

namespace eng {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = std::max(radius, 0.0F);
  ShapeChanged();
}

void CircleCollider2D::Inspect(Inspector& out) {
  Collider2D::Inspect(out);
  out.Property(
      "radius", [this] { return radius_; }, [this](float v) { SetRadius(v); });
}

}  // namespace eng
