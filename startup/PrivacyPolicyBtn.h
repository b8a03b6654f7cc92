#pragma once
// A button that opens the privacy policy (the ads manager's configured link).

#include "platform/engine/Component.h"

class PrivacyPolicyBtn : public eng::Component {
 public:
  // Bound to the button.
  void VisitWebsite();
};
