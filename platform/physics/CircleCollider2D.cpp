/*
 * Clamps the radius at 0 and flags the shape for rebuilding.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

namespace eng {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = std::max(radius, 0.0F);
  ShapeChanged();
}

}  // namespace eng
