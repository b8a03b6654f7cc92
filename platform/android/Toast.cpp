/*
 * Turns toast requests into time slots on one shared board. A toast only holds its text and
 * duration until show() passes them on; the board then fixes the start and end at once, so finding
 * the visible toast is a plain search by time and nothing has to be advanced or expired.
 */
#include "platform/android/Toast.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace android {
namespace {
double RealNow() {
  eng::Engine* e = eng::Engine::CurrentOrNull();
  // Without an engine the clock reads 0, so toasts queue from there.
  return e != nullptr ? e->time().unscaledTime : 0.0;
}
}  // namespace

ToastBoard& ToastBoard::Get() {
  static auto* board = new ToastBoard();
  return *board;
}

void ToastBoard::Show(std::string text, bool isLong) {
  double now = RealNow();
  eng::Debug::Log(eng::Str("Toast (", isLong ? "long" : "short", "): ", text));
  std::lock_guard lock(mutex_);
  double from = now;
  // Two short toasts requested at 10 s get 10 to 12 and 12 to 14; one requested at 20 s starts at
  // once.
  if (!toasts_.empty()) from = std::max(from, toasts_.back().until);
  toasts_.push_back({std::move(text), isLong, from, from + (isLong ? kLongSeconds : kShortSeconds)});
}

std::optional<ShownToast> ToastBoard::Visible(double now) const {
  std::lock_guard lock(mutex_);
  for (const auto& t : toasts_) {
    // The end is exclusive, so at exactly 12 s the second toast shows and the two never overlap.
    if (now >= t.from && now < t.until) return t;
  }
  return std::nullopt;
}

std::vector<ShownToast> ToastBoard::History() const {
  std::lock_guard lock(mutex_);
  return toasts_;
}

void ToastBoard::Clear() {
  std::lock_guard lock(mutex_);
  toasts_.clear();
}

std::shared_ptr<Toast> Toast::makeText(Activity* context, std::string text, int duration) {
  if (context == nullptr) throw std::invalid_argument("Toast.makeText: no context");
  auto t = std::make_shared<Toast>();
  t->text_ = std::move(text);
  t->duration_ = duration;
  return t;
}

void Toast::show() { ToastBoard::Get().Show(text_, duration_ == LENGTH_LONG); }

}  // namespace android
