#pragma once
// Carries the shower (the object with ShowerObj, the shower head "ShowerObj" a child of
// it) with the finger while the shower is chosen and the finger is down, the nozzle a
// little above the finger where the water comes out; ShowerObj puts it back on release.
// Whether the shower is the tool it hears from the level controller (ToolChanged).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Signal.h"

class MainController;

class ShowerFollow : public eng::Component {
 public:
  eng::Ref<MainController> controller;
  eng::Vec2 offset{0.35F, 0.55F};  // nozzle relative to the finger, world units

  void Awake() override;
  void Update() override;
  void Inspect(eng::Inspector& out) override;

 private:
  bool shower_ = false;  // the shower is the tool
  eng::ScopedConnection toolChanged_;
};
