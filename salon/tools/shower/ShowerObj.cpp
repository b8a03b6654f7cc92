/*
 * Polls the pointer once a frame. The release is handled before the held check returns early, so
 * the frame in which the finger lifts still stops the spray and puts the object back; while held,
 * the spray is moved before Shower_Bool decides whether sound and particles may run.
 */
#include "salon/tools/shower/ShowerObj.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "salon/MainController.h"

void ShowerObj::Start() { initialPos = transform().position().xy(); }

void ShowerObj::Update() {
  if (eng::Input::GetMouseButtonUp(0)) {
    if (pars) pars->Stop();
    transform().SetPosition({initialPos.x, initialPos.y, 0.0F});
  }
  if (!eng::Input::GetMouseButton(0)) return;
  MainController* mc = MainController::instance.get();
  if (mc == nullptr) return;
  eng::Vec3 p = mc->_CharacterAnimation ? mc->_CharacterAnimation->mouseWorldPos : eng::Vec3{};
  if (pars) pars->transform().SetPosition({p.x, p.y, 0.0F});
  if (!mc->Shower_Bool) return;
  if (mc->ShowerSound && !mc->ShowerSound->isPlaying()) mc->ShowerSound->Play();
  if (pars) pars->Play();  // a running spray keeps running
}

void ShowerObj::Inspect(eng::Inspector& out) { out("pars", pars)("initialPos", initialPos); }
