/*
 * Moves the pupil towards the pointer while the button is held and puts it back on release.
 */
#include "dressup/EyeLensMovement.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "salon/MainController.h"

void EyeLensMovement::Start() { lensOriginalPlace = transform().localPosition(); }

void EyeLensMovement::Update() {
  if (eng::Input::GetMouseButton(0)) {
    MainController* mc = MainController::instance.get();
    // Without a controller or character the pointer counts as the world origin.
    eng::Vec3 p = (mc != nullptr && mc->_CharacterAnimation) ? mc->_CharacterAnimation->mouseWorldPos : eng::Vec3{};
    // The pointer's world x, y against the pupil's local position, as the face is laid out.
    eng::Vec3 local = transform().localPosition();
    eng::Vec3 offset{p.x - local.x, p.y - local.y, -local.z};
    // An offset of (0.3, 0.4, 0) has length 0.5 and is scaled by 0.16 to (0.048, 0.064, 0). A zero
    // offset never reaches the division.
    if (offset.SqrLength() > kMaxOffset * kMaxOffset) offset = offset * (kMaxOffset / offset.Length());
    transform().SetLocalPosition(lensOriginalPlace + offset);
  }
  if (eng::Input::GetMouseButtonUp(0)) transform().SetLocalPosition(lensOriginalPlace);
}

void EyeLensMovement::Inspect(eng::Inspector& out) { out("lensOriginalPlace", lensOriginalPlace); }
