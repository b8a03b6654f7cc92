/*
 * Replaces an edge's points as a whole and reports the change, or refuses a list too short to form
 * a segment.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"

namespace eng {

bool EdgeCollider2D::SetPoints(const std::vector<Vec2>& points) {
  if (points.size() < 2) {
    Debug::LogWarning(Str("EdgeCollider2D on '", gameObject().name, "' needs at least 2 points, got ", points.size(),
                          "; kept its previous ", points_.size()));
    return false;
  }
  points_ = points;
  ShapeChanged();
  return true;
}

void EdgeCollider2D::Inspect(Inspector& out) {
  Collider2D::Inspect(out);
  // Inspector edits go through SetPoints, so a list that is too short leaves the old points here
  // too.
  out.Property(
      "points", [this] { return points_; }, [this](const std::vector<Vec2>& v) { SetPoints(v); });
}

}  // namespace eng
