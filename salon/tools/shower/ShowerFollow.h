#pragma once
// Carries the shower (the object with ShowerObj, the shower head "ShowerObj" a child of
// it) with the finger while the shower is chosen and the finger is down, the nozzle a
// little above the finger where the water comes out; ShowerObj puts it back on release.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class ShowerFollow : public eng::Component {
 public:
  eng::Vec2 offset{0.35F, 0.55F};  // nozzle relative to the finger, world units

  void Update() override;
  void Inspect(eng::Inspector& out) override;
};
