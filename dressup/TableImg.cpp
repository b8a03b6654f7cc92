/*
 * Turns a horizontal drag into at most one stage step. Drag_Begin records the starting world x and
 * arms onetime; Dragging compares each new x with the last and disarms at the first difference,
 * until the next Drag_Begin. The UI events and the named operations lead to the same two methods.
 */
#include "dressup/TableImg.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "salon/MainController.h"

namespace {

// A step is offered while its arrow shows; a level without that arrow does not limit it.
bool Offered(const eng::Ref<eng::GameObject>& arrow) { return !arrow || arrow->activeSelf(); }

}  // namespace

void TableImg::Start() {
  cam = eng::Camera::main();
  onetime = true;
}

eng::Vec3 TableImg::PointerWorld() {
  if (!cam) cam = eng::Camera::main();
  const eng::Vec2 screen = eng::Input::mousePosition();
  // Without a camera the stored x comes back, so Dragging sees no movement and stays armed.
  return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0.0F}) : eng::Vec3{x, 0.0F, 0.0F};
}

void TableImg::Drag_Begin() {
  x = PointerWorld().x;
  onetime = true;
}

void TableImg::Dragging() {
  if (!onetime) return;
  const float a = PointerWorld().x;
  MainController* mc = MainController::instance.get();
  // From x 1.0 to 1.2 the drag goes right and is checked against Leftbtn; it is used up even if
  // the step is refused.
  if (a > x) {
    if (mc != nullptr && Offered(mc->Leftbtn)) mc->Right_Click();
    onetime = false;
  } else if (a < x) {
    if (mc != nullptr && Offered(mc->rightBtn)) mc->Left_Click();
    onetime = false;
  }
  x = a;
}

void TableImg::OnBeginDrag(eng::ui::PointerEventData& /*e*/) { Drag_Begin(); }

void TableImg::OnDrag(eng::ui::PointerEventData& /*e*/) { Dragging(); }

void TableImg::Inspect(eng::Inspector& out) { out("x", x)("onetime", onetime)("cam", cam); }

void TableImg::Operations(eng::Operations<TableImg>& ops) {
  ops("Drag_Begin", &TableImg::Drag_Begin)("Dragging", &TableImg::Dragging);
}
