#pragma once
// A sparkle that follows the finger: while the pointer is held (or drags over its own
// collider) it sits at the pointer's world position and plays; on release it stops
// there. The position is the level's shared pointer position (the level controller's
// character); a scene without a level controller converts the pointer with its main
// camera instead.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/ParticleSystem.h"

class StarParticle : public eng::Component {
 public:
  eng::Ref<eng::ParticleSystem> star;

  void Update() override;
  void OnMouseDrag() override;

  void Inspect(eng::Inspector& out) override;

 private:
  void FollowPointer();
};
