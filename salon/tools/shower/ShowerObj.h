#pragma once
// The shower: while the pointer is held its spray follows the finger (and runs while
// the shower is chosen); on release the spray stops and the shower returns to where it
// began.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/render/ParticleSystem.h"

class ShowerObj : public eng::Component {
 public:
  eng::Ref<eng::ParticleSystem> pars;  // the running spray
  eng::Vec2 initialPos;                // world x, y when begun

  void Start() override;
  void Update() override;
  void Inspect(eng::Inspector& out) override;
};
