#pragma once
// Turns an object round and round at a steady speed on real time, so a loading spinner
// keeps turning while the game is paused. It starts when this component wakes, so it
// can sit on an object that is always shown and turn one that is hidden for a while.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace eng {
class GameObject;
}

class LoadingSpinner : public eng::Component {
 public:
  eng::Ref<eng::GameObject> spinner;  // the object that turns; null: this one
  float degrees = -360.0F;            // one turn (negative: clockwise)...
  float seconds = 1.2F;               // ...in this many seconds

  void Awake() override;
  void Inspect(eng::Inspector& out) override;
};
