#include "ads/MonetizationLogger.h"

#include <typeinfo>

#include "platform/android/TBMonetization.h"

namespace {
// The device class handle, made on first use and kept for the process.
struct DeviceLogger {
  void Call(char level, const std::string& text) const {
    switch (level) {
      case 'W':
        android::TBMonetization::logWarning(text);
        break;
      case 'E':
        android::TBMonetization::logError(text);
        break;
      default:
        android::TBMonetization::logMessage(text);
        break;
    }
  }
};
const DeviceLogger& m_logger() {
  static const DeviceLogger logger;
  return logger;
}
}  // namespace

void MonetizationLogger::Log(const std::string& message) { m_logger().Call('I', message); }
void MonetizationLogger::LogWarning(const std::string& message) { m_logger().Call('W', message); }
void MonetizationLogger::LogError(const std::string& message) { m_logger().Call('E', message); }

void MonetizationLogger::LogException(const std::string& message, const std::exception& exception) {
  LogError(message);
  // typeid on the reference gives the thrown object's own type, not std::exception; how the name
  // is spelled depends on the toolchain.
  LogError(std::string(typeid(exception).name()) + ": " + exception.what());
}
