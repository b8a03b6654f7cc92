#pragma once
// On the splash: 6 s after it is begun (game time) it asks the ads manager for the
// banner and opens "Selection".

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class SplashObj : public eng::Component {
 public:
  void Start() override;

 private:
  eng::Routine OpenSelection();
};
