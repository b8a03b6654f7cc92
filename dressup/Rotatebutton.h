#pragma once
// Spins an object: each time it is shown, half a turn (180 degrees, the full angle,
// not the shortest way) over 6 s at an even speed, over and over from the angle it
// had then.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

class Rotatebutton : public eng::Component {
 public:
  eng::Ref<eng::GameObject> spinTarget;

  void OnEnable() override;

  void Inspect(eng::Inspector& out) override;

 private:
  eng::Tween spin_;  // replaced at each showing
};
