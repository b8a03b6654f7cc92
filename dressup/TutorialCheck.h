#pragma once
// Asks the ads manager for the banner when its scene begins.

#include "platform/engine/Component.h"

class TutorialCheck : public eng::Component {
 public:
  void Start() override;
};
