#pragma once
// android.widget.Toast on the desktop: a toast is queued on the toast board, shown
// for 2 s (short) or 3.5 s (long) of real time after the one before it, logged, and
// drawn over the game by the window (which reads Visible()).

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/Activity.h"

namespace android {

struct ShownToast {
  std::string text;
  bool isLong = false;
  double from = 0;  // real seconds of the engine clock
  double until = 0;
};

class ToastBoard {
 public:
  static constexpr double kShortSeconds = 2.0;
  static constexpr double kLongSeconds = 3.5;

  static ToastBoard& Get();
  void Show(std::string text, bool isLong);
  // The toast on screen at real time `now` (the engine's unscaled clock).
  [[nodiscard]] std::optional<ShownToast> Visible(double now) const;
  [[nodiscard]] std::vector<ShownToast> History() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<ShownToast> toasts_;
};

class Toast {
 public:
  static constexpr int LENGTH_SHORT = 0;
  static constexpr int LENGTH_LONG = 1;

  // Throws std::invalid_argument without an activity, as the bridge would fail.
  static std::shared_ptr<Toast> makeText(Activity* context, std::string text, int duration);
  void show();

 private:
  std::string text_;
  int duration_ = LENGTH_SHORT;
};

}  // namespace android
