#pragma once
// The ad test screen: one button per ad operation of the ads manager, a reward counter,
// and a three-finger touch that turns the automatic app-open ads off.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

namespace eng {
template <class C>
class Operations;
}  // namespace eng

class TestAds : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> RewardCounter;
  int rewardCount = 0;
  bool flag = false;  // the multi-touch gesture has been used

  // Bound to the screen's buttons.
  void ShowInterstitial();
  void ShowRewarded();
  void BannerShow();
  void BannerHide();
  void BannerDestroy();
  void MrecShow();
  void MrecHide();
  void MrecDestroy();
  void ShowPrivacyPolicy();
  void ReloadScene();
  // Opens the privacy options form (where the consent SDK offers one).
  void ShowConsentForm();

  void Start() override;
  void Update() override;
  void Inspect(eng::Inspector& out) override;
  // What a button in a scene file can call.
  static void Operations(eng::Operations<TestAds>& ops);
};
