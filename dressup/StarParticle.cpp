/*
 * Moves a particle effect along with the pointer, polled in Update and also driven by the
 * collider's drag event. Both paths call FollowPointer before they play or stop the effect, so it
 * does so at the current position.
 */
#include "dressup/StarParticle.h"

#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "salon/MainController.h"

void StarParticle::FollowPointer() {
  MainController* mc = MainController::instance.get();
  CharacterAnimation* character = mc != nullptr ? mc->_CharacterAnimation.get() : nullptr;
  if (character != nullptr) {
    transform().SetPosition(character->mouseWorldPos);
  } else if (eng::Ref<eng::Camera> cam = eng::Camera::main()) {
    const eng::Vec2 screen = eng::Input::mousePosition();
    transform().SetPosition(cam->ScreenToWorldPoint({screen.x, screen.y, 0.0F}));
  }
}

void StarParticle::Update() {
  if (eng::Input::GetMouseButtonDown(0) || eng::Input::GetMouseButton(0)) {
    FollowPointer();
    if (star) star->Play();  // a running sparkle keeps running
  }
  // Not an else branch: a press and release seen in the same frame starts the sparkle and then
  // stops it.
  if (eng::Input::GetMouseButtonUp(0)) {
    FollowPointer();
    if (star) star->Stop();
  }
}

void StarParticle::OnMouseDrag() {
  FollowPointer();
  if (star) star->Play();
}

void StarParticle::Inspect(eng::Inspector& out) { out("star", star); }
