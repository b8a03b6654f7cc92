#pragma once
// Base of the 2D colliders (box, circle, edge). A collider takes part in contacts and
// point queries while it is shown (object active, component enabled) and a
// Physics2DSystem runs for its engine. Its shape follows the object's world transform
// (position, z rotation, scale; z position is only the press depth) at each fixed step
// and before every query. Shape values (offset, size, radius, points) are local units
// before the object's scale.
//
// Contacts: two overlapping colliders of different objects are in contact when at least
// one of them is a trigger and the collision matrix lets their layers meet. Begin, stay
// and end go to every shown component of both objects as OnTriggerEnter2D / Stay2D /
// Exit2D(other). Hiding, disabling or removing a collider ends its contacts at once:
// the exits go to the shown components that remain, never to removed ones.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

class Physics2DSystem;
struct ColliderSlot;

class Collider2D : public Component {
 public:
  enum class Shape : std::uint8_t { Box, Circle, Edge };

  ~Collider2D() override;

  [[nodiscard]] Shape shape() const { return shape_; }

  [[nodiscard]] bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool on);

  [[nodiscard]] Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // True when the world point lies inside the shape as the physics world sees it now.
  // Edges contain no points; a collider that is hidden or has no physics system
  // contains nothing.
  [[nodiscard]] bool OverlapPoint(Vec2 worldPoint) const;

  // Creation order of colliders: the order of query results and contact reports.
  [[nodiscard]] std::uint64_t serial() const { return serial_; }

  // isTrigger and offset; each shape adds its own.
  void Inspect(Inspector& out) override;
  void OnEnable() final;
  void OnDisable() final;

 protected:
  explicit Collider2D(Shape shape);
  // Subclasses call this after any change of their shape values.
  void ShapeChanged();

 private:
  friend class Physics2DSystem;

  Shape shape_;
  bool isTrigger_ = false;
  Vec2 offset_;
  std::uint64_t serial_;
  ColliderSlot* slot_ = nullptr;  // set while the physics world holds this collider
  Physics2DSystem* system_ = nullptr;
};

}  // namespace eng
