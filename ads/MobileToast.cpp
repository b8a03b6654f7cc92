/*
 * Shows an Android system toast on the current activity; with no activity, or when anything is
 * thrown on the way, the call quietly does nothing.
 */
#include "ads/MobileToast.h"

#include "platform/android/Toast.h"

void MobileToast::Show(const std::string& message, bool isLong) {
  try {
    android::Activity* activity = android::CurrentActivity();
    if (activity == nullptr) return;
    auto toast = android::Toast::makeText(activity, message,
                                          isLong ? android::Toast::LENGTH_LONG : android::Toast::LENGTH_SHORT);
    toast->show();
  } catch (...) {  // NOLINT(bugprone-empty-catch): a toast is best effort
  }
}
