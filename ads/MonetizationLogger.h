#pragma once
// Sends the monetization layer's log lines to the device library (TBMonetization's
// "logMessage", "logWarning", "logError"), whatever the "UseLogs" switch says.

#include <exception>
#include <string>

class MonetizationLogger {
 public:
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
  // The message, then the exception's description (C++ keeps no stack trace: its type
  // and what()).
  static void LogException(const std::string& message, const std::exception& exception);
};
