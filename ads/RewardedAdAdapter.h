#pragma once
// An overlay that keeps an item's button locked until the player has watched a
// rewarded ad. Its unlock flag is the int stored under the overlay object's own name
// (1: unlocked for good).

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Button.h"

class RewardedAdAdapter : public eng::Component {
 public:
  std::string PlacementName;          // authoring: reported with the rewarded ad
  eng::Ref<eng::ui::Button> CurrBtn;  // the parent item's button, found when begun

  void Inspect(eng::Inspector& out) override;
  void Start() override;
  void CallRewardedAd();
  void OnComp();

 private:
  eng::ScopedConnection click_;
};
