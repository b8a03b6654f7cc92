/*
 * Turns trigger contact into wetting: every stay callback checks the chosen tool, the held button
 * and the "Hair" tag again, so clearing Shower_Bool ends the effect even while the water still
 * overlaps a lock.
 */
#include "salon/tools/shower/ShowerSpray.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Inspector.h"
#include "platform/physics/Collider2D.h"
#include "salon/MainController.h"
#include "salon/hair/Hair.h"
#include "salon/hair/WetHair.h"

void ShowerSpray::OnTriggerStay2D(eng::Collider2D& other) {
  MainController* mc = controller.get();
  if (mc == nullptr || !mc->Shower_Bool || !eng::Input::GetMouseButton(0)) return;
  eng::GameObject& go = other.gameObject();
  if (!go.CompareTag("Hair")) return;
  if (Hair* h = go.GetComponent<Hair>()) {
    h->SetShower();
    mc->DestroyBubbles();
    // Optional: without a WetHair the lock still takes its pose and the bubbles still go.
    if (WetHair* w = wet.get()) w->Wet(*h);
  }
}

void ShowerSpray::Inspect(eng::Inspector& out) { out("controller", controller)("wet", wet); }
