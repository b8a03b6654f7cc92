#pragma once
// The maker's device library class com.tallbeam.device.TBMonetization on the desktop:
// its log methods append to the monetization log file (<data folder>/monetization.log,
// memory only while no file is set) and keep the lines for tests; the advertising id is
// a random id made once per installation and kept in the key-value store.

#include <string>
#include <vector>

#include "platform/android/Activity.h"

namespace android {

class TBMonetization {
 public:
  static void logMessage(const std::string& text);
  static void logWarning(const std::string& text);
  static void logError(const std::string& text);
  // Throws std::invalid_argument without an activity.
  static std::string getAdvertisingId(Activity* activity);

  // The file the log methods append to; empty: memory only.
  static void SetLogFile(std::string path);
  [[nodiscard]] static std::vector<std::string> Lines();  // "I text", "W text", "E text"
  static void ClearLines();

  static constexpr const char* kAdvertisingIdKey = "TBMonetization.AdvertisingId";
};

}  // namespace android
