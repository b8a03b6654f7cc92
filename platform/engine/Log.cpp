/*
 * Fans log lines out to standard error and to registered callbacks, with one process-wide state
 * behind the static calls. Debug::Write is the path the lines take: it checks the on/off switch,
 * copies the callbacks under the lock, then echoes the line and calls them with the lock released.
 * LogCapture is such a callback with a lifetime: it registers itself when built, stores entries
 * under a mutex of its own and unregisters when destroyed.
 */
#include "Log.h"

#include <atomic>
#include <cstdio>
#include <utility>

namespace eng {
namespace {

struct LogState {
  // Guards sinks and nextId; the two switches are atomics and are read without it.
  std::mutex mutex;
  std::vector<std::pair<int, Debug::Sink>> sinks;
  int nextId = 1;
  std::atomic<bool> enabled{true};
  std::atomic<bool> echo{true};
};

LogState& State() {
  static auto* state = new LogState();  // outlives static destructors that may still log
  return *state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
    default:
      return "";
  }
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (!s.enabled.load(std::memory_order_relaxed)) {
    // The switch silences the debug log, not the faults: a warning or an error still
    // reaches standard error, where a desktop player or QA sees it.
    if (level != LogLevel::Log && s.echo.load(std::memory_order_relaxed)) {
      // A string_view need not end in a zero byte, so its length goes along as the precision.
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    return;
  }
  LogEntry entry{level, std::string(text)};
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    sinks.reserve(s.sinks.size());
    // Copied so that the lock is free while the sinks run: the mutex is not recursive, and a sink
    // that logs, or adds or removes a sink, would otherwise deadlock.
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  if (s.echo.load(std::memory_order_relaxed)) {
    std::fprintf(stderr, "%s%s\n", Prefix(level), entry.text.c_str());
  }
  for (auto& sink : sinks) sink(entry);
}

void Debug::SetEnabled(bool on) { State().enabled.store(on); }
bool Debug::IsEnabled() { return State().enabled.load(); }
void Debug::SetEchoToStderr(bool on) { State().echo.store(on); }

int Debug::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Debug::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
  id_ = Debug::AddSink([this](const LogEntry& e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
  });
}

LogCapture::~LogCapture() { Debug::RemoveSink(id_); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.text);
  return out;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts entries, not occurrences: one entry "a, a" searched for "a" gives 1. An empty fragment
// matches each entry.
int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& e : entries_) {
    if (e.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace eng
