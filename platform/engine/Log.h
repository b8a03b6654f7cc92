#pragma once
// The engine's debug log. Game code logs through Debug::Log / LogWarning / LogError;
// the log can be switched off at run time (the persisted "UseLogs" switch does that),
// and any number of sinks (stderr, the test capture, a file) receive the lines. Switched
// off, warnings and errors (bad data, an unwritable folder, a missing asset) still reach
// standard error: the switch is for the debug log, not for reporting faults.
// Thread-safe: SDK threads may log.

#include <cstdint>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel : std::uint8_t { Log, Warning, Error };

struct LogEntry {
  LogLevel level = LogLevel::Log;
  std::string text;
};

// Joins any streamable values into one string: Str("cont=", cont).
template <class... Args>
std::string Str(const Args&... args) {
  std::ostringstream os;
  (os << ... << args);
  return os.str();
}

class Debug {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Log(std::string_view text) { Write(LogLevel::Log, text); }
  static void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void LogError(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Off: nothing reaches the sinks (the game's "UseLogs" switch); warnings and errors
  // are still echoed to standard error when the echo is on.
  static void SetEnabled(bool on);
  static bool IsEnabled();

  // Echo to stderr (on by default outside tests).
  static void SetEchoToStderr(bool on);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects log lines while alive; tests read them.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] std::vector<LogEntry> Entries() const;
  [[nodiscard]] std::vector<std::string> Lines() const;
  [[nodiscard]] bool Contains(std::string_view fragment) const;
  [[nodiscard]] int Count(std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  int id_ = 0;
};

}  // namespace eng
