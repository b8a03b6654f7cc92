#pragma once
// A hand hint that hides itself the first time it is begun; shown again later, it
// stays.

#include "platform/engine/Component.h"

class HandIndi : public eng::Component {
 public:
  void Start() override;
};
