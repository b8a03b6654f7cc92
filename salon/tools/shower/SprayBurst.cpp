/*
 * Moves the burst in Start and only then plays it, so the particles begin at the pointer; without
 * a controller or character it plays where it was instantiated.
 */
#include "salon/tools/shower/SprayBurst.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/render/ParticleSystem.h"
#include "salon/MainController.h"

void SprayBurst::Start() {
  const MainController* mc = gameObject().engine().FindObjectOfType<MainController>();
  if (mc != nullptr && mc->_CharacterAnimation) {
    const eng::Vec3 p = mc->_CharacterAnimation->mouseWorldPos;
    transform().SetPosition({p.x, p.y, 0.0F});
  }
  if (auto* ps = GetComponent<eng::ParticleSystem>()) ps->Play();
}

void SprayBurst::Inspect(eng::Inspector& /*out*/) {}
