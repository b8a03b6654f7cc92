/*
 * Ties a splash and a sound to the press and undoes both on release, with spray_ carrying the
 * burst from one handler to the other. The name test comes first on press but halfway through
 * release, so objects with another name still get their tweens resumed and the sound stopped.
 */
#include "salon/tools/shower/WorkingDrag.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Tween.h"
#include "platform/render/Animator.h"
#include "salon/MainController.h"

namespace {
constexpr const char* kShowerHead = "ShowerObj";
}

void WorkingDrag::OnMouseDown() {
  if (gameObject().name != kShowerHead) return;
  MainController* mc = MainController::instance.get();
  if (sprayTemplate) {
    eng::Vec3 p = (mc != nullptr && mc->_CharacterAnimation) ? mc->_CharacterAnimation->mouseWorldPos : eng::Vec3{};
    spray_ = gameObject().engine().Instantiate(*sprayTemplate, eng::Vec3{p.x, p.y, 0.0F}, 0.0F, nullptr);
  }
  if (mc != nullptr && mc->ShowerSound) mc->ShowerSound->Play();
}

void WorkingDrag::OnMouseUp() {
  eng::tw::Play(gameObject());
  MainController* mc = MainController::instance.get();
  if (mc != nullptr && mc->ShowerSound) mc->ShowerSound->Stop();
  if (gameObject().name != kShowerHead) return;
  // Empty when the press made no burst, for example with no template set.
  if (eng::GameObject* spray = spray_.get()) gameObject().engine().Destroy(*spray);
  if (auto* a = GetComponent<eng::Animator>()) a->Rebind();
  if (mc != nullptr) mc->Shower_Bool = false;
  // Pos is in the parent's space, hence the local move.
  eng::tw::DOLocalMove(transform(), Pos, 0.4F, false);
}

void WorkingDrag::OnEnableFalse() { gameObject().engine().Destroy(*this); }

void WorkingDrag::Inspect(eng::Inspector& out) { out("sprayTemplate", sprayTemplate)("Pos", Pos); }
