#include "salon/hair/WetHair.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "salon/MainController.h"
#include "salon/tools/towel/TowelTool.h"

namespace {
const eng::Color kSoaked{0.74F, 0.76F, 0.9F, 1.0F};
}

void WetHair::Wet(const Hair& lock) {
  wetness.resize(locks.size(), 0.0F);
  for (std::size_t i = 0; i < locks.size(); ++i) {
    if (locks[i].get() == &lock) {
      wetness[i] = 1.0F;
      Apply(i);
    }
  }
}

void WetHair::DryAll() {
  wetness.assign(locks.size(), 0.0F);
  for (std::size_t i = 0; i < locks.size(); ++i) Apply(i);
}

void WetHair::LateUpdate() {
  wetness.resize(locks.size(), 0.0F);
  MainController* mc = MainController::instance.get();
  float rate = 0.0F;
  if (mc != nullptr && mc->BlowerPress) rate = dryerRate;
  if (TowelTool* t = towel.get(); t != nullptr && t->holding) rate = std::max(rate, towelRate);
  if (rate <= 0.0F) return;
  const float step = rate * eng::Time::deltaTime();
  for (std::size_t i = 0; i < locks.size(); ++i) {
    if (wetness[i] <= 0.0F) continue;
    wetness[i] = std::max(0.0F, wetness[i] - step);
    Apply(i);
  }
}

void WetHair::Apply(std::size_t i) {
  Hair* h = locks[i].get();
  if (h == nullptr || !h->_hair) return;
  auto* sr = h->_hair->GetComponent<eng::SpriteRenderer>();
  if (sr == nullptr) return;
  const float w = wetness[i];
  sr->color = {1.0F + (kSoaked.r - 1.0F) * w, 1.0F + (kSoaked.g - 1.0F) * w, 1.0F + (kSoaked.b - 1.0F) * w, 1.0F};
}

void WetHair::Inspect(eng::Inspector& out) {
  out("locks", locks)("towel", towel)("wetness", wetness)("dryerRate", dryerRate)("towelRate", towelRate);
}
