#pragma once
// A trigger zone: objects on physics layer 9 animate only while they overlap it, and
// freeze in their pose when they leave. Objects on other layers are left alone.

#include "platform/engine/Component.h"

class TriggerCheck : public eng::Component {
 public:
  static constexpr int kAnimatedLayer = 9;

  void OnTriggerStay2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;
  void Inspect(eng::Inspector& out) override;
};
