#pragma once
// The shower's running water (the spray that follows the finger, with a trigger circle
// of its own): while the shower is chosen and the finger is down, every lock the water
// reaches takes the wet pose (Hair::SetShower) and the foam rinses away. The exact
// finger point is handled by the pointer probe as well.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class MainController;
class WetHair;

class ShowerSpray : public eng::Component {
 public:
  eng::Ref<MainController> controller;
  eng::Ref<WetHair> wet;  // the locks it reaches look wet

  void OnTriggerStay2D(eng::Collider2D& other) override;
  void Inspect(eng::Inspector& out) override;
};
