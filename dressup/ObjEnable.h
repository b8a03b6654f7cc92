#pragma once
// Grows its object to a uniform scale of 1 over 0.5 s when begun, once.

#include "platform/engine/Component.h"

class ObjEnable : public eng::Component {
 public:
  void Start() override;
};
