/*
 * Forwards static calls to the physics system registered for the current engine, looked up afresh
 * on each call.
 */
#include "platform/physics/Physics2D.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics2DSystem.h"

namespace eng {
namespace {
Physics2DSystem* Current() {
  Engine* e = Engine::CurrentOrNull();
  Physics2DSystem* s = e != nullptr ? Physics2DSystem::For(*e) : nullptr;
  if (s == nullptr) {
    // Static, so the warning is logged once per process, even if a system starts and later goes
    // away.
    static bool warned = false;
    if (!warned) {
      warned = true;
      Debug::LogWarning("Physics2D: no physics system runs for the current engine");
    }
  }
  return s;
}
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, std::uint32_t layerMask) {
  Physics2DSystem* s = Current();
  return s != nullptr ? s->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, std::uint32_t layerMask) {
  // Runs the full query because the lowest serial is known only after sorting; the result is the
  // oldest collider, not the nearest in z.
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (Physics2DSystem* s = Current()) s->IgnoreLayerCollision(a, b, ignore);
}

// False also when no system runs or a layer is outside 0..31.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  Physics2DSystem* s = Current();
  return s != nullptr && s->GetIgnoreLayerCollision(a, b);
}

}  // namespace eng
