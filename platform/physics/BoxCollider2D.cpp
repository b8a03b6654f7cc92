/*
 * Stores the box size as magnitudes and flags the shape for rebuilding.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

namespace eng {

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = {std::fabs(size.x), std::fabs(size.y)};
  ShapeChanged();
}

}  // namespace eng
