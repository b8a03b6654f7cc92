#pragma once
// On a lock's dryer hair effect (the strand): shown, it puts the character into the
// dryer pose; begun while the dryer is pressed, it mirrors its sprite once after
// 0.04 s. The locks enable and disable it while the dryer is held and released.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class HairAnim : public eng::Component {
 public:
  void OnEnable() override;
  void Start() override;
  void Inspect(eng::Inspector& out) override;

 private:
  eng::Routine Mirror();
};
