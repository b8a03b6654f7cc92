#pragma once
// Notices a main loop that has stopped finishing frames: a thread of its own checks,
// every poll interval of real time, how long ago the last finished frame was reported
// (FrameFinished). Once that is longer than the threshold it reports the stall once,
// with its length so far; the first frame after a reported stall reports the stall's
// whole length. It never stops or slows the game. While the app is in the background
// the main loop finishes no frames on purpose: that is no stall, so the watchdog rests
// until the app comes back and then starts its stall clock afresh.
//
// The clock and the report are settings, so tests drive it with a fake clock and
// CheckNow instead of waiting in real time.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace android {

class AnrWatchdog {
 public:
  struct Settings {
    double thresholdSeconds = 5.0;
    double pollSeconds = 0.5;
    std::function<double()> clock;  // seconds; empty: the steady clock
    // Stall reports, from either thread; empty: errors and warnings in the monetization log.
    std::function<void(bool stalled, const std::string& line)> report;
  };

  explicit AnrWatchdog(Settings settings);
  ~AnrWatchdog();  // stops and joins
  AnrWatchdog(const AnrWatchdog&) = delete;
  AnrWatchdog& operator=(const AnrWatchdog&) = delete;

  // Starts the watchdog's thread; the stall clock starts now. Idempotent.
  void Start();
  void Stop();
  [[nodiscard]] bool running() const;

  // Main thread: a frame has been finished.
  void FrameFinished();
  // Main thread: the app went to the background (true) or came back (false).
  void SetPaused(bool paused);
  // Runs one check on the watchdog's thread now and returns once it has run (tests).
  void CheckNow();

  [[nodiscard]] int stallsReported() const;

 private:
  double Now() const;
  void Run();

  Settings settings_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable checked_;
  double lastFrame_ = 0;
  bool stalled_ = false;  // the current stall has been reported
  bool paused_ = false;   // in the background: no frames expected
  int stalls_ = 0;
  std::uint64_t checkRequests_ = 0;
  std::uint64_t checksDone_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace android
