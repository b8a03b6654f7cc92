#pragma once
// The 2D physics world of one engine. Create it once after the engine (tests: next to
// the FrameDriver) and destroy it before the engine; colliders made before it are
// picked up when it starts. At each fixed step (after every FixedUpdate) it moves the
// colliders to their objects' transforms, finds their overlaps through a broad phase
// (one dynamic tree per layer, so a step costs about n log n, not n squared), and then
// delivers the contacts that began, stayed and ended in the step. In the pointer phase of each frame
// it sends press / drag / release to the collider under the primary pointer.
//
// Contact reports of one step come in this order: every end, then every begin, then
// every stay; within each group by the colliders' creation order. A contact reports
// begin in its first step and stay in each later step while it lasts. A report is
// skipped when an earlier handler of the same step already ended that contact.
//
// Pointer rules: press (OnMouseDown) goes to the shown components of the object whose
// collider is frontmost under the pointer when the primary pointer goes down (smallest
// world z, then creation order; default query mask), unless Engine::pointerOverUi says
// UI covers the point. Drag (OnMouseDrag) follows in every later frame while the
// pointer stays held, and release (OnMouseUp) when it goes up, wherever it is then.
// Screen positions become world positions through Engine::screenToWorld; without it,
// the frame driver's default view (100 pixels a unit around the screen centre, y up).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"

namespace eng {

class Collider2D;

class Physics2DSystem final : public EngineSystem {
 public:
  explicit Physics2DSystem(Engine& engine);
  ~Physics2DSystem() override;
  Physics2DSystem(const Physics2DSystem&) = delete;
  Physics2DSystem& operator=(const Physics2DSystem&) = delete;

  // The system running for that engine, or nullptr.
  [[nodiscard]] static Physics2DSystem* For(const Engine& engine);

  void OnFixedStep(Engine& engine, float dt) override;
  void OnPointerEvents(Engine& engine) override;

  [[nodiscard]] std::vector<Collider2D*> OverlapPointAll(Vec2 point, std::uint32_t layerMask);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  [[nodiscard]] bool GetIgnoreLayerCollision(int a, int b) const;

  // Colliders in the world now, and contacts that are running (after the last step).
  [[nodiscard]] std::size_t colliderCount() const;
  [[nodiscard]] std::size_t contactCount() const;
  // The object that took the current press, or nullptr.
  [[nodiscard]] GameObject* pressedObject() const;

 private:
  friend class Collider2D;
  struct Impl;

  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  void Forget(Collider2D& c);  // a collider freed while still held: no reports
  void ShapeChanged(Collider2D& c);
  [[nodiscard]] bool TestPoint(const Collider2D& c, Vec2 point);

  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
