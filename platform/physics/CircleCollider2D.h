#pragma once
// A circle; the object's scale grows it by the larger of |scale.x| and |scale.y|.

#include "platform/physics/Collider2D.h"

namespace eng {

class CircleCollider2D final : public Collider2D {
 public:
  CircleCollider2D() : Collider2D(Shape::Circle) {}

  [[nodiscard]] float radius() const { return radius_; }
  void SetRadius(float radius);  // local units; negative values count as 0

  void Inspect(Inspector& out) override;

 private:
  float radius_ = 0.5F;
};

}  // namespace eng
