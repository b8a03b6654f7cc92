#pragma once
// A pupil that looks towards the finger while the screen is touched, never more than
// 0.08 units from its rest place, and returns there on release.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class EyeLensMovement : public eng::Component {
 public:
  static constexpr float kMaxOffset = 0.08F;  // local units
  eng::Vec3 lensOriginalPlace;                // local position when begun

  void Start() override;
  void Update() override;
  void Inspect(eng::Inspector& out) override;
};
