#pragma once
// Slides a UI rectangle's anchored x to `PosX` and back, 1 s each way, for as long as
// it lives (from when it is begun).

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

class AnimButton : public eng::Component {
 public:
  float PosX = 0.0F;
  eng::Ref<eng::ui::RectTransform> slideRect;

  void Start() override;

  void Inspect(eng::Inspector& out) override;
};
