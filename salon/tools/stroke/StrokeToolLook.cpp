/*
 * Chooses a sprite and a resting pose from the controller's tool flags, and moves between rest and
 * finger each frame. ToolChanged stores a single index that the sprite array and both rest lists
 * share, so their order must stay the same.
 */
#include "salon/tools/stroke/StrokeToolLook.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "salon/MainController.h"

void StrokeToolLook::Awake() {
  if (MainController* mc = controller.get()) toolChanged_ = mc->ToolChanged.Connect([this] { ToolChanged(); });
  // Takes the tool already selected, without waiting for the next change.
  ToolChanged();
}

void StrokeToolLook::ToolChanged() {
  const MainController* mc = controller.get();
  // TrimmBool is tested before ScissorBool because trimming runs under the scissors flag in
  // ComdPos; the other way round the trimmer would show as scissors.
  lookIndex_ = mc == nullptr ? 0 : mc->TrimmBool ? 2 : mc->ScissorBool ? 1 : mc->Grower_bool ? 3 : 0;
}

void StrokeToolLook::Rest() {
  // Place and tilt fall back separately: with two positions and four rotations, look 3 uses
  // restPos but its own rotation.
  const auto i = static_cast<std::size_t>(lookIndex_);
  transform().SetPosition(i < restPositions.size() ? restPositions[i] : restPos);
  transform().SetRotationZ(i < restRotations.size() ? restRotations[i] : restRotation);
}

void StrokeToolLook::OnEnable() {
  carried = false;
  Rest();
}

void StrokeToolLook::Update() {
  MainController* mc = controller.get();
  if (mc == nullptr) return;
  if (look) {
    const eng::SpriteRef* looks[] = {&comb, &scissors, &trimmer, &grower};
    look->sprite = *looks[lookIndex_];
  }
  eng::Engine& e = gameObject().engine();
  if (eng::Input::GetMouseButtonDown(0)) {
    // Decided only at the press, so a finger that slides off a button does not pick the tool up.
    carried = !(e.pointerOverUi && e.pointerOverUi(eng::Input::mousePosition()));
  }
  if (eng::Input::GetMouseButton(0) && carried && mc->_CharacterAnimation) {
    const eng::Vec3 p = mc->_CharacterAnimation->mouseWorldPos;
    transform().SetPosition({p.x, p.y, restPos.z});
    transform().SetRotationZ(heldRotation);
  } else if (!eng::Input::GetMouseButton(0)) {
    carried = false;
    Rest();
  }
}

void StrokeToolLook::Inspect(eng::Inspector& out) {
  out("controller", controller)("look", look)("comb", comb)("scissors", scissors)("trimmer", trimmer);
  out("grower", grower)("restPos", restPos)("restRotation", restRotation)("restPositions", restPositions);
  out("restRotations", restRotations)("heldRotation", heldRotation);
  out("carried", carried);
}
