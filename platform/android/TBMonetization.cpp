/*
 * Writes log lines with a level letter to memory and, when a path is set, to a file, and hands out
 * an advertising id that is created on first request and then read back from the key-value store.
 * The log state is one process-wide object behind a mutex, so lines from several threads stay
 * whole and in the same order in both places.
 */
#include "platform/android/TBMonetization.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <stdexcept>

#include "platform/engine/KeyValueStore.h"

namespace android {
namespace {

struct DeviceLogState {
  std::mutex mutex;
  std::string path;
  std::vector<std::string> lines;
};
DeviceLogState& LogState() {
  // Never deleted, so logging still works from destructors that run at exit.
  static auto* s = new DeviceLogState();
  return *s;
}

void Write(char level, const std::string& text) {
  DeviceLogState& s = LogState();
  std::lock_guard lock(s.mutex);
  std::string line = std::string(1, level) + " " + text;
  if (!s.path.empty()) {
    // Opened and closed for each line, so a line is handed to the system before the call returns
    // and a changed path applies from the next line.
    std::ofstream out(s.path, std::ios::app);
    out << line << '\n';
  }
  s.lines.push_back(std::move(line));
}

std::string NewId() {
  std::random_device rd;
  std::uniform_int_distribution<unsigned> hex(0, 15);
  std::string id;
  for (int i = 0; i < 32; ++i) {
    // Dashes before digits 8, 12, 16 and 20 give the groups 8-4-4-4-12, 36 characters in all.
    if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
    id += "0123456789abcdef"[hex(rd)];
  }
  return id;
}

}  // namespace

void TBMonetization::logMessage(const std::string& text) { Write('I', text); }
void TBMonetization::logWarning(const std::string& text) { Write('W', text); }
void TBMonetization::logError(const std::string& text) { Write('E', text); }

std::string TBMonetization::getAdvertisingId(Activity* activity) {
  if (activity == nullptr) throw std::invalid_argument("getAdvertisingId: no activity");
  std::string id = eng::PlayerPrefs::GetString(kAdvertisingIdKey);
  if (id.empty()) {
    id = NewId();
    eng::PlayerPrefs::SetString(kAdvertisingIdKey, id);
    eng::PlayerPrefs::Save();
  }
  return id;
}

void TBMonetization::SetLogFile(std::string path) {
  std::lock_guard lock(LogState().mutex);
  LogState().path = std::move(path);
}

std::vector<std::string> TBMonetization::Lines() {
  std::lock_guard lock(LogState().mutex);
  return LogState().lines;
}

void TBMonetization::ClearLines() {
  std::lock_guard lock(LogState().mutex);
  LogState().lines.clear();
}

}  // namespace android
