#include "dressup/TableImg.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "salon/MainController.h"

void TableImg::Start() {
  cam = eng::Camera::main();
  onetime = true;
}

float TableImg::PointerX() {
  if (!cam) cam = eng::Camera::main();
  const eng::Vec2 screen = eng::Input::mousePosition();
  return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0.0F}).x : x;
}

void TableImg::Drag_Begin() {
  x = PointerX();
  onetime = true;
}

void TableImg::Dragging() {
  if (!onetime) return;
  const float a = PointerX();
  MainController* mc = MainController::instance.get();
  if (a > x) {
    if (mc != nullptr) mc->Right_Click();
    onetime = false;
  } else if (a < x) {
    if (mc != nullptr) mc->Left_Click();
    onetime = false;
  }
  x = a;
}

void TableImg::Inspect(eng::Inspector& out) { out("x", x)("onetime", onetime)("cam", cam); }

void TableImg::Operations(eng::Operations<TableImg>& ops) {
  ops("Drag_Begin", &TableImg::Drag_Begin)("Dragging", &TableImg::Dragging);
}
