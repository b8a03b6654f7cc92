/*
 * Scales a bubble in when it is enabled and out when it is told to go, by tweens on its own
 * transform.
 */
#include "salon/BubbleWork.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tween.h"

void BubbleWork::OnEnable() {
  transform().SetLocalRotationZ(static_cast<float>(eng::Random::Range(-30, 30)));
  eng::tw::DOScale(transform(), 0.8F, 0.3F);
  // Bubbles never touch anything: the collider goes before the next physics step.
  if (eng::CircleCollider2D* c = circleCollider.get()) {
    c->SetEnabled(false);
    gameObject().engine().Destroy(*c);
  }
}

// The shrink and the delayed removal get the same time, so the object goes as its scale reaches
// zero.
void BubbleWork::OnFalse(float timer) {
  eng::tw::DOScale(transform(), 0.0F, timer);
  gameObject().engine().Destroy(gameObject(), timer);
}

void BubbleWork::Inspect(eng::Inspector& out) { out("circleCollider", circleCollider); }
