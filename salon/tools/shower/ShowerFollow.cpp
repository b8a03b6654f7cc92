#include "salon/tools/shower/ShowerFollow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "salon/MainController.h"

void ShowerFollow::Update() {
  MainController* mc = MainController::instance.get();
  if (mc == nullptr || !mc->Shower_Bool || !mc->_CharacterAnimation || !eng::Input::GetMouseButton(0)) return;
  const eng::Vec3 p = mc->_CharacterAnimation->mouseWorldPos;
  transform().SetPosition({p.x + offset.x, p.y + offset.y, transform().position().z});
}

void ShowerFollow::Inspect(eng::Inspector& out) { out("offset", offset); }
