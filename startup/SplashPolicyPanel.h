#pragma once
// The privacy policy panel (the template file assets/Prefabs/PolicyPanel (Landscape).json:
// its own overlay canvas over the splash, a dimmed backdrop, the rounded panel of the
// game's art with a title, a short text, a button that opens the policy and one that
// accepts it). The splash manager creates it on a run where the policy has not been
// accepted yet.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"

class SplashPolicyPanel : public eng::Component {
 public:
  static constexpr const char* kPrefabPath = "Prefabs/PolicyPanel (Landscape)";

  eng::Ref<eng::ui::Button> m_AcceptBtn;
  eng::Ref<eng::ui::Button> m_PolicyBtn;

  void Inspect(eng::Inspector& out) override;
  void SetListeners(std::function<void()> onAccept, std::function<void()> onVisit);
};
