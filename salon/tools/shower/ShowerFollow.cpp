/*
 * Keeps the controller's shower flag in shower_, refreshed on each tool change, and while it is
 * set and the button is held places the object at the character animation's mouse position plus
 * the offset.
 */
#include "salon/tools/shower/ShowerFollow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "salon/MainController.h"

void ShowerFollow::Awake() {
  MainController* mc = controller.get();
  if (mc == nullptr) return;
  toolChanged_ = mc->ToolChanged.Connect([this] { shower_ = controller && controller->Shower_Bool; });
  // Covers a shower already chosen before the connection.
  shower_ = mc->Shower_Bool;
}

void ShowerFollow::Update() {
  MainController* mc = controller.get();
  if (mc == nullptr || !shower_ || !mc->_CharacterAnimation || !eng::Input::GetMouseButton(0)) return;
  const eng::Vec3 p = mc->_CharacterAnimation->mouseWorldPos;
  // With the default offset a finger at (1, 2) puts the object at (1.35, 2.55); its own z is kept.
  transform().SetPosition({p.x + offset.x, p.y + offset.y, transform().position().z});
}

void ShowerFollow::Inspect(eng::Inspector& out) { out("controller", controller)("offset", offset); }
