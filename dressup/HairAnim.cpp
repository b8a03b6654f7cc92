/*
 * Ties the dryer effect's sprite to the character's pose and flips it once.
 */
#include "dressup/HairAnim.h"

#include "dressup/CharAnim.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/render/SpriteRenderer.h"
#include "salon/MainController.h"

void HairAnim::OnEnable() {
  if (CharAnim* c = CharAnim::instance.get()) c->DryerAnim();
}

void HairAnim::Start() {
  MainController* mc = MainController::instance.get();
  // Start runs once, after the first OnEnable, so later showings repeat the pose but not the
  // mirroring.
  if (mc != nullptr && mc->BlowerPress) StartCoroutine(Mirror());
}

eng::Routine HairAnim::Mirror() {
  co_await eng::WaitForSeconds{0.04F};
  if (auto* sr = GetComponent<eng::SpriteRenderer>()) sr->flipX = !sr->flipX;
}

void HairAnim::Inspect(eng::Inspector& /*out*/) {}
