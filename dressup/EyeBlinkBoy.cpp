/*
 * Blinks by a chain of coroutines, each doing one blink and starting the next.
 */
#include "dressup/EyeBlinkBoy.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Random.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// The sprite is the shut lid, so shut means drawn.
void ShowLid(const eng::Component& c, bool shut) {
  if (auto* sr = c.GetComponent<eng::SpriteRenderer>()) sr->SetEnabled(shut);
}
}  // namespace

void EyeBlinkBoy::OnEnable() {
  blink_ = StartCoroutine(Blink());
  ShowLid(*this, false);
  // Setting this after the start is in time: Blink reads it only after its waits.
  EyeBool = true;
}

eng::Routine EyeBlinkBoy::Blink() {
  co_await eng::WaitForSeconds{eng::Random::Range(0.5F, 2.5F)};
  ShowLid(*this, true);
  co_await eng::WaitForSeconds{eng::Random::Range(0.1F, 0.7F)};
  ShowLid(*this, false);
  // The new handle replaces the finished one, so StopBlinking stops the current round.
  if (EyeBool) blink_ = StartCoroutine(Blink());
}

void EyeBlinkBoy::StopBlinking() {
  EyeBool = false;
  StopCoroutine(blink_);
  ShowLid(*this, true);
}

void EyeBlinkBoy::OnDisable() { StopBlinking(); }

void EyeBlinkBoy::OnDestroy() { StopBlinking(); }

void EyeBlinkBoy::Inspect(eng::Inspector& out) { out("EyeBool", EyeBool); }
