/*
 * Stores the box size as absolute values, so (-2, 3) becomes (2, 3), and reports each change
 * through ShapeChanged.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/engine/Inspector.h"

namespace eng {

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = {std::fabs(size.x), std::fabs(size.y)};
  ShapeChanged();
}

void BoxCollider2D::Inspect(Inspector& out) {
  Collider2D::Inspect(out);
  out.Property(
      "size", [this] { return size_; }, [this](Vec2 v) { SetSize(v); });
}

}  // namespace eng
