#pragma once
// The comb object of the level controller (`CombObj`, shown with the comb, scissors
// and grower): it shows the stroke tool in use (comb, scissors, trimmer or grower), rests
// beside the character and is held by the finger while a stroke runs. A press that lands
// on a UI button does not pick it up. Each look lies in its own place on the counter
// (restPositions and restRotations, in the order comb, scissors, trimmer, grower: the
// long ones on their side), off the tray and its buttons; restPos and restRotation serve
// a look without one. The look follows the level controller's tool (its ToolChanged).

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Signal.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

class MainController;

class StrokeToolLook : public eng::Component {
 public:
  eng::Ref<MainController> controller;
  eng::Ref<eng::SpriteRenderer> look;
  eng::SpriteRef comb;
  eng::SpriteRef scissors;
  eng::SpriteRef trimmer;
  eng::SpriteRef grower;
  eng::Vec3 restPos;  // world, while the finger is up
  float restRotation = 0.0F;
  std::vector<eng::Vec3> restPositions;
  std::vector<float> restRotations;
  float heldRotation = 0.0F;  // tilt while held, degrees
  bool carried = false;       // this press picked the tool up

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Inspect(eng::Inspector& out) override;

 private:
  void ToolChanged();
  void Rest();
  int lookIndex_ = 0;  // comb, scissors, trimmer, grower
  eng::ScopedConnection toolChanged_;
};
