#pragma once
// A squash pulse on a button or image: each time it is shown it picks one axis (0 the
// width, 1 the height) and, while shown, squashes that axis by `val` over 0.5 s, holds
// 0.5 s, springs back to the rest scale over 0.5 s and starts again 0.4 s later (a
// 0.9 s cycle; the spring-back overlaps the next squash by 0.1 s).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

class BtnAnim : public eng::Component {
 public:
  eng::Vec3 scalOrg;  // the rest scale, recorded when begun
  int RandNum = 0;    // 0 squashes the width, 1 the height; drawn at each showing
  bool Stop = true;   // the pulse repeats while set
  float val = 0.0F;   // how far the squashed axis shrinks, in local scale units

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Inspect(eng::Inspector& out) override;

 private:
  eng::Routine Pulse();
  eng::Coroutine pulse_;
};
