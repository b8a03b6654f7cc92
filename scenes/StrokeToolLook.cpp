/*
 * Draws the tool in use and moves it with the pointer while the button is held, then puts it back
 * at its rest pose. The press decides whether the tool is carried, and that choice holds until the
 * release.
 */
#include "scenes/StrokeToolLook.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "salon/MainController.h"

void StrokeToolLook::OnEnable() {
  carried = false;
  transform().SetPosition(restPos);
  transform().SetRotationZ(restRotation);
}

void StrokeToolLook::Update() {
  MainController* mc = MainController::instance.get();
  if (mc == nullptr) return;
  if (look) {
    const eng::SpriteRef& s = mc->TrimmBool ? trimmer : mc->ScissorBool ? scissors : mc->Grower_bool ? grower : comb;
    look->sprite = s;
  }
  eng::Engine& e = gameObject().engine();
  if (eng::Input::GetMouseButtonDown(0)) {
    // A press that starts on the UI never picks the tool up, even if it then slides off. With no
    // pointerOverUi set, each press counts as off the UI.
    carried = !(e.pointerOverUi && e.pointerOverUi(eng::Input::mousePosition()));
  }
  if (eng::Input::GetMouseButton(0) && carried && mc->_CharacterAnimation) {
    const eng::Vec3 p = mc->_CharacterAnimation->mouseWorldPos;
    // The rest z is kept, so carrying does not change the tool's depth.
    transform().SetPosition({p.x, p.y, restPos.z});
    transform().SetRotationZ(heldRotation);
  } else if (!eng::Input::GetMouseButton(0)) {
    carried = false;
    transform().SetPosition(restPos);
    transform().SetRotationZ(restRotation);
  }
}

void StrokeToolLook::Inspect(eng::Inspector& out) {
  out("look", look)("comb", comb)("scissors", scissors)("trimmer", trimmer);
  out("grower", grower)("restPos", restPos)("restRotation", restRotation)("heldRotation", heldRotation);
  out("carried", carried);
}
