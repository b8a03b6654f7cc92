/*
 * Turns the real time since the component was enabled into a fill amount, redrawn on enabling and
 * on each update.
 */
#include "startup/LoadingProgress.h"

#include <algorithm>

#include "platform/engine/Inspector.h"
#include "platform/engine/Time.h"

void LoadingProgress::OnEnable() {
  elapsed_ = 0.0F;
  Show();
}

void LoadingProgress::Update() {
  elapsed_ += eng::Time::unscaledDeltaTime();
  Show();
}

void LoadingProgress::Show() const {
  // With seconds = 4, 1 s elapsed gives 0.25. A zero or negative duration shows a full bar instead
  // of dividing by it.
  if (auto* img = fill.get()) img->fillAmount = seconds > 0.0F ? std::clamp(elapsed_ / seconds, 0.0F, 1.0F) : 1.0F;
}

void LoadingProgress::Inspect(eng::Inspector& out) { out("fill", fill)("seconds", seconds)("elapsed", elapsed_); }
