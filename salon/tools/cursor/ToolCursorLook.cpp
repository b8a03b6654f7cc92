#include "salon/tools/cursor/ToolCursorLook.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "salon/MainController.h"

void ToolCursorLook::LateUpdate() {
  MainController* mc = MainController::instance.get();
  if (mc == nullptr || !look) return;
  eng::SpriteRef s;
  if (mc->Color_Bool) {
    const int c = mc->HairColor_Selected;
    if (c >= 0 && c < static_cast<int>(sprayCans.size())) s = sprayCans[static_cast<std::size_t>(c)];
  } else if (mc->Blower_bool) {
    s = dryer;
  } else if (mc->Curl1_bool) {
    s = curler1;
  } else if (mc->Curl2_bool) {
    s = curler2;
  } else if (mc->Straight_bool) {
    s = straightener;
  }
  eng::Engine& e = gameObject().engine();
  if (e.pointerOverUi && e.pointerOverUi(eng::Input::mousePosition())) s = nullptr;
  look->sprite = s;
  // The dryer's nozzle is the pivot and points left: on the right half of the screen it
  // blows towards the middle as drawn, on the left half it is mirrored.
  const bool right = transform().position().x > 0.0F;
  look->flipX = mc->Blower_bool && !right;
  if (dryerAir) dryerAir->transform().SetLocalRotationZ(right ? 90.0F : -90.0F);
}

void ToolCursorLook::Inspect(eng::Inspector& out) {
  out("look", look)("sprayCans", sprayCans)("dryer", dryer);
  out("curler1", curler1)("curler2", curler2)("straightener", straightener);
  out("dryerAir", dryerAir);
}
