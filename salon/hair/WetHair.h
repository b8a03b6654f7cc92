#pragma once
// Wet hair looks wet: a lock the shower reaches turns darker and cooler, and dries back
// to its own colour under the dryer (fast) or in the towel (slower). Restart dries all.
// The dryer dries while the level controller says it is pressed on the hair
// (DryerPressChanged).

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Signal.h"

class Hair;
class HairLocks;
class MainController;
class TowelTool;

class WetHair : public eng::Component {
 public:
  eng::Ref<MainController> controller;
  eng::Ref<HairLocks> hairLocks;
  eng::Ref<TowelTool> towel;
  std::vector<float> wetness;  // by lock, 0 dry .. 1 soaked
  float dryerRate = 0.9F;      // per second of drying
  float towelRate = 0.6F;

  void Awake() override;
  void Wet(const Hair& lock);
  void DryAll();
  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;

 private:
  void Apply(std::size_t i);
  bool dryer_ = false;  // the dryer is on the hair
  eng::ScopedConnection dryerPressChanged_;
};
