/*
 * Runs a thread that compares the time of the last finished frame with a threshold and reports a
 * stall once, while the main loop only updates that time. One mutex guards the frame time, the
 * flags and the counters; reports go out with it released. Two condition variables link the
 * threads: one wakes the checker, the other tells CheckNow that its check has run.
 */
#include "platform/android/AnrWatchdog.h"

#include <chrono>
#include <cstdio>

#include "platform/android/TBMonetization.h"

namespace android {
namespace {

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", s);
  return buf;
}

}  // namespace

AnrWatchdog::AnrWatchdog(Settings settings) : settings_(std::move(settings)) {}

AnrWatchdog::~AnrWatchdog() { Stop(); }

double AnrWatchdog::Now() const {
  if (settings_.clock) return settings_.clock();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void AnrWatchdog::Start() {
  std::lock_guard lock(mutex_);
  if (thread_.joinable()) return;
  stop_ = false;
  stalled_ = false;
  lastFrame_ = Now();
  thread_ = std::thread([this] { Run(); });
}

void AnrWatchdog::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return;
    stop_ = true;
  }
  wake_.notify_all();
  // Joined with the mutex released, because Run has to take it again to see stop_ and leave its
  // loop.
  thread_.join();
  std::lock_guard lock(mutex_);
  thread_ = std::thread();
  // Frees a CheckNow caller whose check was never served because the thread stopped first.
  checked_.notify_all();
}

bool AnrWatchdog::running() const {
  std::lock_guard lock(mutex_);
  return thread_.joinable() && !stop_;
}

void AnrWatchdog::FrameFinished() {
  std::string line;
  {
    std::lock_guard lock(mutex_);
    double now = Now();
    if (stalled_) {
      stalled_ = false;
      // Uses lastFrame_ before it is overwritten below, so the length covers the whole stall and
      // not just the time since the report.
      line = "ANR: the main loop finished a frame again after a stall of " + Seconds(now - lastFrame_) + " s";
    }
    lastFrame_ = now;
  }
  if (line.empty()) return;
  if (settings_.report) {
    settings_.report(false, line);
  } else {
    TBMonetization::logWarning(line);
  }
}

void AnrWatchdog::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
  if (paused) return;
  stalled_ = false;  // a stall cut short by the pause is not followed up
  lastFrame_ = Now();
}

void AnrWatchdog::CheckNow() {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable() || stop_) return;
  std::uint64_t ticket = ++checkRequests_;
  wake_.notify_all();
  // Waits for its own ticket, so a check that had already begun before this request doesn't
  // satisfy it.
  checked_.wait(lock, [&] { return checksDone_ >= ticket || stop_; });
}

int AnrWatchdog::stallsReported() const {
  std::lock_guard lock(mutex_);
  return stalls_;
}

void AnrWatchdog::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    wake_.wait_for(lock, std::chrono::duration<double>(settings_.pollSeconds),
                   [&] { return stop_ || checksDone_ < checkRequests_; });
    if (stop_) break;
    // Taken before the check: a request that arrives while the report runs unlocked gets a higher
    // number and so another pass.
    std::uint64_t serving = checkRequests_;
    double stall = Now() - lastFrame_;
    std::string line;
    // With the defaults, a stall is noticed at the first poll after 5.0 s, so usually by about 5.5
    // s. stalled_ then blocks repeats until a frame, a resume or a restart clears it.
    if (!paused_ && !stalled_ && stall > settings_.thresholdSeconds) {
      stalled_ = true;
      ++stalls_;
      line = "ANR: the main loop has not finished a frame for " + Seconds(stall) + " s";
    }
    if (!line.empty()) {
      // Reported outside the lock: the log may be slow, the main loop must never wait for it.
      lock.unlock();
      if (settings_.report) {
        settings_.report(true, line);
      } else {
        TBMonetization::logError(line);
      }
      lock.lock();
    }
    checksDone_ = serving;
    checked_.notify_all();
  }
}

}  // namespace android
