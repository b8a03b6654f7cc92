/*
 * Keeps one process-wide activity that records the Wi-Fi picker action while a picker is available
 * and throws for every other intent. Availability of the activity itself is a separate atomic
 * flag, so taking it away hides the pointer but keeps its recorded actions.
 */
#include "platform/android/Activity.h"

#include <atomic>

namespace android {
namespace {
std::atomic<bool> g_available{true};
Activity& TheActivity() {
  // Never deleted, so pointers handed out earlier stay usable even during static destruction.
  static auto* a = new Activity();
  return *a;
}
}  // namespace

void Activity::startActivity(const Intent& intent) {
  std::lock_guard lock(mutex_);
  if (intent.action == WifiManager::ACTION_PICK_WIFI_NETWORK && wifiPicker_) {
    started_.push_back(intent.action);
    return;
  }
  throw ActivityNotFoundException("No Activity found to handle Intent { act=" + intent.action + " }");
}

std::vector<std::string> Activity::startedActions() const {
  std::lock_guard lock(mutex_);
  return started_;
}

void Activity::SetWifiPickerAvailable(bool on) {
  std::lock_guard lock(mutex_);
  wifiPicker_ = on;
}

Activity* CurrentActivity() { return g_available.load() ? &TheActivity() : nullptr; }
void SetActivityAvailable(bool available) { g_available.store(available); }

}  // namespace android
