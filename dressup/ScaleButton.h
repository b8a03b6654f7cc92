#pragma once
// Grows to a uniform `num` and back, 1 s each way, for as long as it is shown (started
// afresh at each showing).

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

class ScaleButton : public eng::Component {
 public:
  float num = 1.0F;

  void OnEnable() override;

  void Inspect(eng::Inspector& out) override;

 private:
  eng::Tween pulse_;  // replaced at each showing
};
