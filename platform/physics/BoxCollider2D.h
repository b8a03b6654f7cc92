#pragma once
// An axis-aligned box in the object's local space (rotated and scaled with it).

#include "platform/physics/Collider2D.h"

namespace eng {

class BoxCollider2D final : public Collider2D {
 public:
  BoxCollider2D() : Collider2D(Shape::Box) {}

  // Width and height in local units; negative values count as their size.
  [[nodiscard]] Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

  void Inspect(Inspector& out) override;

 private:
  Vec2 size_{1.0F, 1.0F};
};

}  // namespace eng
