#pragma once
// What the start-up scene does once the policy step lets it go on (the ads manager has
// just been started): scene-specific.

#include "platform/engine/Component.h"

class SplashCallback : public eng::Component {
 public:
  virtual void OnPolicyAccepted() = 0;
};
