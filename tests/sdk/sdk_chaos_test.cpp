// The SDK threads' simulated clock (the soak's) and the seeded chaos mode.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/sdk/CallbackThread.h"
#include "platform/sdk/SdkChaos.h"

namespace {

// Switches the clock for one case and back, whatever the case does.
struct SimulatedClock {
  SimulatedClock() { sdk::CallbackThread::UseSimulatedClock(true); }
  ~SimulatedClock() { sdk::CallbackThread::UseSimulatedClock(false); }
  SimulatedClock(const SimulatedClock&) = delete;
  SimulatedClock& operator=(const SimulatedClock&) = delete;
};

TEST(SimulatedSdkClock, WorkRunsOnlyWhenTheClockIsAdvancedPastItInOrder) {
  SimulatedClock clock;
  sdk::CallbackThread thread("test");
  std::vector<int> ran;  // written on the thread, read between advances
  thread.Post([&] { ran.push_back(2); }, 2.0);
  thread.Post([&] { ran.push_back(0); });  // due now, but held until an advance
  thread.Post([&] { ran.push_back(1); }, 1.0);
  thread.Post([&] { ran.push_back(3); }, 60.0);
  // Real time passing changes nothing: the thread waits for the clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(ran.empty());
  sdk::CallbackThread::AdvanceSimulatedClock(0.0);
  EXPECT_EQ(ran, (std::vector<int>{0}));
  sdk::CallbackThread::AdvanceSimulatedClock(1.5);
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
  sdk::CallbackThread::AdvanceSimulatedClock(1.0);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  sdk::CallbackThread::AdvanceSimulatedClock(58.0);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
}

TEST(SimulatedSdkClock, AWaitedPostAndWorkPostedWhileRunningDoNotHang) {
  SimulatedClock clock;
  sdk::CallbackThread thread("test");
  std::atomic<int> ran{0};
  thread.PostAndWait([&] { ++ran; });  // a manual release: runs though the clock holds
  EXPECT_EQ(ran.load(), 1);
  // Work that posts more work due at once: one advance runs the whole chain.
  thread.Post([&] {
    ++ran;
    thread.Post([&] { ++ran; });
  });
  sdk::CallbackThread::AdvanceSimulatedClock(0.1);
  EXPECT_EQ(ran.load(), 3);
  thread.Flush();  // on the simulated clock, a flush releases what is due: nothing here
}

TEST(SdkChaos, OffItNeverRollsAndOnItRepeatsItsSeed) {
  sdk::Chaos::Set(std::nullopt);
  for (int i = 0; i < 100; ++i) {
    ASSERT_FALSE(sdk::Chaos::Fail());
    ASSERT_EQ(sdk::Chaos::ExtraDelay(), 0.0);
    ASSERT_LT(sdk::Chaos::DuplicateAfter(), 0.0);
    ASSERT_LT(sdk::Chaos::RepeatAfter(), 0.0);
  }
  auto draws = [](std::uint64_t seed) {
    sdk::ChaosSettings s;
    s.seed = seed;
    sdk::Chaos::Set(s);
    std::vector<double> out;
    int failures = 0;
    for (int i = 0; i < 200; ++i) {
      failures += sdk::Chaos::Fail() ? 1 : 0;
      out.push_back(sdk::Chaos::ExtraDelay());
      out.push_back(sdk::Chaos::DuplicateAfter());
    }
    out.push_back(failures);
    sdk::Chaos::Set(std::nullopt);
    return out;
  };
  const std::vector<double> a = draws(5);
  EXPECT_EQ(a, draws(5));
  EXPECT_NE(a, draws(6));
  // The settings' shares show: some failures, some late answers, within their ranges.
  const sdk::ChaosSettings d;
  EXPECT_GT(a.back(), 0);
  EXPECT_LT(a.back(), 100);
  bool late = false;
  for (std::size_t i = 0; i + 1 < a.size(); i += 2) {
    EXPECT_GE(a[i], d.delaySeconds.lo);
    EXPECT_LE(a[i], d.delaySeconds.hi + d.lateSeconds.hi);
    late = late || a[i] > d.delaySeconds.hi;
  }
  EXPECT_TRUE(late);
}

}  // namespace
