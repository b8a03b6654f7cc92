/*
 * Separates choosing from drawing. ToolChanged picks the sprite from the level controller's flags
 * and keeps it in held_; LateUpdate puts it on the renderer each frame and turns the dryer and its
 * air by the cursor's position.
 */
#include "salon/tools/cursor/ToolCursorLook.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "salon/MainController.h"

void ToolCursorLook::Awake() {
  if (MainController* mc = controller.get()) toolChanged_ = mc->ToolChanged.Connect([this] { ToolChanged(); });
  // Run once directly, so a tool chosen before the connection was made shows as well.
  ToolChanged();
}

void ToolCursorLook::ToolChanged() {
  const MainController* mc = controller.get();
  held_ = nullptr;
  dryer_ = mc != nullptr && mc->Blower_bool;
  if (mc == nullptr) return;
  if (mc->Color_Bool) {
    const int c = mc->HairColor_Selected;
    // A colour number without a can, such as 5 with five cans, leaves held_ null and the cursor
    // empty.
    if (c >= 0 && c < static_cast<int>(sprayCans.size())) held_ = sprayCans[static_cast<std::size_t>(c)];
  } else if (mc->Blower_bool) {
    held_ = dryer;
  } else if (mc->Curl1_bool) {
    held_ = curler1;
  } else if (mc->Curl2_bool) {
    held_ = curler2;
  } else if (mc->Straight_bool) {
    held_ = straightener;
  }
}

void ToolCursorLook::LateUpdate() {
  if (!controller || !look) return;
  eng::SpriteRef s = held_;
  eng::Engine& e = gameObject().engine();
  // Only the local copy is cleared; held_ stays, so the tool reappears once the pointer leaves the
  // UI.
  if (e.pointerOverUi && e.pointerOverUi(eng::Input::mousePosition())) s = nullptr;
  look->sprite = s;
  // The dryer's nozzle is the pivot and points left: on the right half of the screen it
  // blows towards the middle as drawn, on the left half it is mirrored.
  const bool right = transform().position().x > 0.0F;
  // At x = 2 the dryer is drawn as is with the air at 90 degrees; at x = -2, and at exactly 0, it
  // is mirrored with the air at -90.
  look->flipX = dryer_ && !right;
  if (dryerAir) dryerAir->transform().SetLocalRotationZ(right ? 90.0F : -90.0F);
}

void ToolCursorLook::Inspect(eng::Inspector& out) {
  out("controller", controller)("look", look)("sprayCans", sprayCans)("dryer", dryer);
  out("curler1", curler1)("curler2", curler2)("straightener", straightener);
  out("dryerAir", dryerAir);
}
