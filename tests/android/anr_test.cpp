// The ANR watchdog: one report per stall of the main loop, with its length; driven by
// a fake clock (checks on demand), and once on the real clock with a short threshold.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/AnrWatchdog.h"
#include "platform/android/TBMonetization.h"

namespace {

class Watchdog : public ::testing::Test {
 protected:
  Watchdog() {
    android::AnrWatchdog::Settings s;
    s.pollSeconds = 3600;  // checks only when the test asks
    s.clock = [this] { return now.load(); };
    s.report = [this](bool stalled, const std::string& line) {
      std::lock_guard lock(mutex);
      lines.push_back((stalled ? "E " : "W ") + line);
    };
    dog = std::make_unique<android::AnrWatchdog>(s);
    dog->Start();
  }
  // Frames every 1/60 s of the fake clock up to `until`.
  void FramesUntil(double until) {
    while (now.load() < until) {
      now = now.load() + 1.0 / 60;
      dog->FrameFinished();
    }
  }
  void CheckAt(double t) {
    now = t;
    dog->CheckNow();
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex);
    return lines;
  }
  std::atomic<double> now{0};
  std::mutex mutex;
  std::vector<std::string> lines;
  std::unique_ptr<android::AnrWatchdog> dog;  // last: stopped first
};

TEST_F(Watchdog, OneStallIsReportedOnceWithItsLength) {
  FramesUntil(3);
  CheckAt(3);
  CheckAt(7.9);  // 4.9 s since the last frame
  EXPECT_TRUE(Lines().empty());
  CheckAt(8.2);
  CheckAt(10);
  CheckAt(12.5);
  EXPECT_EQ(Lines(), std::vector<std::string>{"E ANR: the main loop has not finished a frame for 5.2 s"});
  dog->FrameFinished();  // the loop comes back at 12.5
  EXPECT_EQ(Lines().back(), "W ANR: the main loop finished a frame again after a stall of 9.5 s");
  FramesUntil(20);
  CheckAt(24);
  EXPECT_EQ(dog->stallsReported(), 1) << "running frames again: no new report";
  CheckAt(26);
  EXPECT_EQ(dog->stallsReported(), 2) << "a second stall is a second report";
}

TEST_F(Watchdog, StopAndRestartStartTheStallClockAgain) {
  dog->Stop();
  EXPECT_FALSE(dog->running());
  dog->CheckNow();  // stopped: returns at once
  now = 100;
  dog->Start();
  CheckAt(104);
  EXPECT_TRUE(Lines().empty()) << "the time before the start is no stall";
}

TEST_F(Watchdog, TimeInTheBackgroundIsNoStall) {
  FramesUntil(3);
  dog->SetPaused(true);  // the app goes to the background: no frames from now on
  CheckAt(30);
  EXPECT_TRUE(Lines().empty());
  now = 60;
  dog->SetPaused(false);  // back: the stall clock starts again
  CheckAt(64);
  EXPECT_TRUE(Lines().empty());
  CheckAt(65.5);
  EXPECT_EQ(Lines(), std::vector<std::string>{"E ANR: the main loop has not finished a frame for 5.5 s"})
      << "a stall after the return still counts";
}

TEST(WatchdogRealClock, ReportsToTheMonetizationLogAndNeverStopsTheCaller) {
  android::TBMonetization::ClearLines();
  android::AnrWatchdog::Settings s;
  s.thresholdSeconds = 0.05;
  s.pollSeconds = 0.01;
  android::AnrWatchdog dog(s);
  dog.Start();
  dog.FrameFinished();
  // No frames now: the report comes within a few polls.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (dog.stallsReported() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_GE(dog.stallsReported(), 1);
  dog.FrameFinished();
  dog.Stop();
  auto lines = android::TBMonetization::Lines();
  ASSERT_GE(lines.size(), 2U);
  EXPECT_EQ(lines[0].rfind("E ANR: the main loop has not finished a frame for ", 0), 0U) << lines[0];
  EXPECT_EQ(lines[1].rfind("W ANR: the main loop finished a frame again after a stall of ", 0), 0U) << lines[1];
}

}  // namespace
