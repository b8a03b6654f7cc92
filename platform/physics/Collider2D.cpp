/*
 * Connects colliders to the physics system of their engine: enabling adds them, disabling removes
 * them, and destruction makes the system forget them. Shape changes and point tests are forwarded
 * through system_; while it is null, changes are only stored and no point is inside.
 */
#include "platform/physics/Collider2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics2DSystem.h"

namespace eng {
namespace {
std::uint64_t g_nextSerial = 1;  // main thread only, like every component
}  // namespace

Collider2D::Collider2D(Shape shape) : shape_(shape), serial_(g_nextSerial++) {}

Collider2D::~Collider2D() {
  if (system_ != nullptr) system_->Forget(*this);
}

void Collider2D::SetTrigger(bool on) { isTrigger_ = on; }

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  if (system_ != nullptr) system_->ShapeChanged(*this);
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  return system_ != nullptr && system_->TestPoint(*this, worldPoint);
}

void Collider2D::OnEnable() {
  // For may return null; the collider is then enabled but not added to a system.
  if (Physics2DSystem* s = Physics2DSystem::For(gameObject().engine())) s->Add(*this);
}

void Collider2D::OnDisable() {
  if (system_ != nullptr) system_->Remove(*this);
}

void Collider2D::Inspect(Inspector& out) {
  out.Property(
      "isTrigger", [this] { return isTrigger_; }, [this](bool on) { SetTrigger(on); });
  out.Property(
      "offset", [this] { return offset_; }, [this](Vec2 o) { SetOffset(o); });
}

}  // namespace eng
