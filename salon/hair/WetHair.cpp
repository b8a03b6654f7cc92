/*
 * Keeps one wetness value per lock and tints the lock's sprite from it. Wet raises a value to 1,
 * LateUpdate lowers it while a drying source is active, and both hand the result to Apply. Values
 * are matched to locks by index, so the array is sized to the lock list before use.
 */
#include "salon/hair/WetHair.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "salon/MainController.h"
#include "salon/hair/Hair.h"
#include "salon/hair/HairLocks.h"
#include "salon/tools/towel/TowelTool.h"

namespace {
const eng::Color kSoaked{0.74F, 0.76F, 0.9F, 1.0F};
}

void WetHair::Awake() {
  MainController* mc = controller.get();
  if (mc == nullptr) return;
  // Later changes arrive through the signal; the read below picks up a press that began before
  // this connection.
  dryerPressChanged_ = mc->DryerPressChanged.Connect([this](bool on) { dryer_ = on; });
  dryer_ = mc->BlowerPress;
}

void WetHair::Wet(const Hair& lock) {
  const auto& locks = HairLocks::Of(hairLocks);
  wetness.resize(locks.size(), 0.0F);
  for (std::size_t i = 0; i < locks.size(); ++i) {
    if (locks[i].get() == &lock) {
      wetness[i] = 1.0F;
      Apply(i);
    }
  }
}

void WetHair::DryAll() {
  wetness.assign(HairLocks::Of(hairLocks).size(), 0.0F);
  for (std::size_t i = 0; i < wetness.size(); ++i) Apply(i);
}

void WetHair::LateUpdate() {
  const auto& locks = HairLocks::Of(hairLocks);
  wetness.resize(locks.size(), 0.0F);
  float rate = 0.0F;
  if (dryer_) rate = dryerRate;
  // The faster source wins and the rates do not add up: with the default rates, dryer and towel
  // together dry at 0.9 per second.
  if (TowelTool* t = towel.get(); t != nullptr && t->holding) rate = std::max(rate, towelRate);
  if (rate <= 0.0F) return;
  const float step = rate * eng::Time::deltaTime();
  for (std::size_t i = 0; i < locks.size(); ++i) {
    if (wetness[i] <= 0.0F) continue;
    // Clamping at 0 makes the last Apply restore exact white; after that the lock is skipped.
    wetness[i] = std::max(0.0F, wetness[i] - step);
    Apply(i);
  }
}

void WetHair::Apply(std::size_t i) {
  const auto& locks = HairLocks::Of(hairLocks);
  Hair* h = i < locks.size() ? locks[i].get() : nullptr;
  if (h == nullptr || !h->_hair) return;
  auto* sr = h->_hair->GetComponent<eng::SpriteRenderer>();
  if (sr == nullptr) return;
  const float w = wetness[i];
  // Blends from white to the soaked tint: at w 0.5 red is 1 - 0.26 * 0.5 = 0.87. Alpha is always
  // written as 1.
  sr->color = {1.0F + (kSoaked.r - 1.0F) * w, 1.0F + (kSoaked.g - 1.0F) * w, 1.0F + (kSoaked.b - 1.0F) * w, 1.0F};
}

void WetHair::Inspect(eng::Inspector& out) {
  out("controller", controller)("hairLocks", hairLocks)("towel", towel)("wetness", wetness);
  out("dryerRate", dryerRate)("towelRate", towelRate);
}
