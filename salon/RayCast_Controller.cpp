/*
 * Passes a held pointer on to the hair: each frame it takes the world position kept by the
 * character animation, queries the colliders at that point and calls RayCa on those whose object
 * carries a Hair.
 */
#include "salon/RayCast_Controller.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "salon/MainController.h"
#include "salon/hair/Hair.h"

void RayCast_Controller::Start() { cam = eng::Camera::main(); }

void RayCast_Controller::Update() {
  if (!eng::Input::GetMouseButton(0)) return;
  MainController* mc = MainController::instance.get();
  // Without the controller or its character animation there is no pointer position, so the frame
  // is skipped.
  if (mc == nullptr || !mc->_CharacterAnimation) return;
  eng::Vec2 p = mc->_CharacterAnimation->mouseWorldPos.xy();
  // Every lock under the finger, in the order the query gives them.
  for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll(p)) {
    if (Hair* hair = c->gameObject().GetComponent<Hair>()) hair->RayCa();
  }
}

void RayCast_Controller::Inspect(eng::Inspector& out) { out("cam", cam); }
