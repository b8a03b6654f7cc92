#pragma once
// One foam bubble left on the hair by the shampoo sponge. It pops into view at a slant
// and never takes part in contacts: its template's collider is removed when shown.
// The level controller keeps the live ones in spawnedObjects and clears them.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/CircleCollider2D.h"

class BubbleWork : public eng::Component {
 public:
  eng::Ref<eng::CircleCollider2D> circleCollider;  // the template's own collider

  void OnEnable() override;
  // Shrinks to nothing over `timer` seconds of game time and is removed then. Telling a
  // bubble to go twice is harmless: it is removed at the earlier time.
  void OnFalse(float timer);
  void Inspect(eng::Inspector& out) override;
};
