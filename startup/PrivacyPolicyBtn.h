#pragma once
// A button that opens the privacy policy (the ads manager's configured link).

#include "platform/engine/Component.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class PrivacyPolicyBtn : public eng::Component {
 public:
  // Bound to the button.
  void VisitWebsite();
  // What a button in a scene file can call.
  static void Operations(eng::Operations<PrivacyPolicyBtn>& ops);
};
