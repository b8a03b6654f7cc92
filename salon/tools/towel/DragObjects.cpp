/*
 * Follows the controller's pointer position during a drag and lets the distance at release choose
 * between hiding and snapping back. A drop at exactly the limit still snaps back.
 */
#include "salon/tools/towel/DragObjects.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "salon/MainController.h"

namespace {
constexpr float kDropDistance = 2.5F;  // world units from the rest place beyond which a drop puts it away
}

// A tool put away stays where it was dropped while hidden; this brings it home when it is shown
// again.
void DragObjects::OnEnable() { transform().SetLocalPosition(InitialPos); }

void DragObjects::OnMouseDrag() {
  MainController* mc = MainController::instance.get();
  eng::Vec3 p = (mc != nullptr && mc->_CharacterAnimation) ? mc->_CharacterAnimation->mouseWorldPos : eng::Vec3{};
  mousePosition = {p.x, p.y, -2.0F};
  transform().SetPosition(mousePosition);
}

void DragObjects::OnMouseUp() {
  if (eng::Distance(transform().position(), InitialPos) > kDropDistance) {
    gameObject().SetActive(false);
  } else {
    transform().SetLocalPosition(InitialPos);
  }
}

void DragObjects::Inspect(eng::Inspector& out) { out("mousePosition", mousePosition)("InitialPos", InitialPos); }
