/*
 * Enabling the panel fills the image and starts the Count coroutine, which drains the fill while
 * stepping the number down; disabling it restores both for the next showing.
 */
#include "startup/BeforeAdPanel.h"

#include <string>

#include "platform/engine/Inspector.h"
#include "platform/engine/Tween.h"
#include "platform/ui/UiTweens.h"

void BeforeAdPanel::TweenFill(float to, float seconds) {
  if (auto* img = fillImg.get()) eng::tw::DOFillAmount(*img, to, seconds);
}

void BeforeAdPanel::ShowCounter() {
  if (auto* t = text_count.get()) t->text = std::to_string(counter);
}

void BeforeAdPanel::OnEnable() {
  playing = true;
  if (auto* r = Rotater.get()) r->SetActive(false);
  TweenFill(1.0F, 0.001F);
  StartCoroutine(Count());
}

eng::Routine BeforeAdPanel::Count() {
  TweenFill(0.0F, 5.0F);
  co_await eng::WaitForSeconds{0.3F};
  // Shows 3 at about 0.3 s, then 2, 1 and 0 at 1.3, 2.3 and 3.3 s; the fill's own tween runs for 5
  // s.
  for (int n = 3; n >= 0; --n) {
    counter = n;
    ShowCounter();
    if (n > 0) {
      co_await eng::WaitForSeconds{1.0F};
    }
  }
}

void BeforeAdPanel::OnDisable() {
  // The text is put back to 3 here because Count leaves it untouched for its first 0.3 s.
  counter = 3;
  ShowCounter();
  TweenFill(1.0F, 0.001F);
  time = 0.0F;
}

void BeforeAdPanel::Inspect(eng::Inspector& out) {
  out("counter", counter)("fillImg", fillImg)("text_count", text_count)("Rotater", Rotater);
  out("playing", playing)("time", time);
}
