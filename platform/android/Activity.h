#pragma once
// Stand-ins for the Android classes the monetization layer reaches through its bridge:
// the current activity, intents and the Wi-Fi picker action. On the desktop there is
// one activity (tests may take it away); no activity handles the Wi-Fi picker, so
// starting it throws, as an unhandled intent does on a phone.

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace android {

struct Intent {
  std::string action;
  void setAction(std::string a) { action = std::move(a); }
};

class WifiManager {
 public:
  static constexpr const char* ACTION_PICK_WIFI_NETWORK = "android.net.wifi.PICK_WIFI_NETWORK";
};

class ActivityNotFoundException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Activity {
 public:
  // Throws ActivityNotFoundException for an action nothing here handles.
  void startActivity(const Intent& intent);
  [[nodiscard]] std::vector<std::string> startedActions() const;

  // Tests: pretend that an activity handles the Wi-Fi picker.
  void SetWifiPickerAvailable(bool on);

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> started_;
  bool wifiPicker_ = false;
};

// The engine player's "currentActivity": null when there is none.
Activity* CurrentActivity();
void SetActivityAvailable(bool available);

}  // namespace android
