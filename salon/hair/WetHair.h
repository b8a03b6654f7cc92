#pragma once
// Wet hair looks wet: a lock the shower reaches turns darker and cooler, and dries back
// to its own colour under the dryer (fast) or in the towel (slower). Restart dries all.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "salon/hair/Hair.h"

class TowelTool;

class WetHair : public eng::Component {
 public:
  std::vector<eng::Ref<Hair>> locks;
  eng::Ref<TowelTool> towel;
  std::vector<float> wetness;  // by lock, 0 dry .. 1 soaked
  float dryerRate = 0.9F;      // per second of drying
  float towelRate = 0.6F;

  void Wet(const Hair& lock);
  void DryAll();
  void LateUpdate() override;
  void Inspect(eng::Inspector& out) override;

 private:
  void Apply(std::size_t i);
};
