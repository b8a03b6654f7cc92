/*
 * Checks that queued actions run on the main thread, in arrival order, in the late update of a
 * frame. Tests enqueue and then step the driver, since a step is what drains the queue. The queue
 * does not depend on the object that drains it, so actions can wait while that object is missing.
 * An exception from one action is reported and the rest still run.
 */
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "../monetization/MonetizationFixture.h"
#include "ads/AdConstants.h"
#include "platform/engine/KeyValueStore.h"

namespace {

class DispatcherTest : public MonetizationTest {
 protected:
  // One frame passes before the test body, so the dispatcher object is already running when a test
  // enqueues its first action.
  void SetUp() override {
    ThreadDispatcher::Initialize();
    driver.Step();
  }
};

TEST_F(DispatcherTest, RunsQueuedActionsInArrivalOrderInTheLateFrameAndSkipsNullOnes) {
  std::vector<int> ran;
  std::vector<std::string_view> phases;  // the frame phase each action ran in
  auto note = [&](int v) {
    ran.push_back(v);
    // The last phase in the list is the one under way while the action runs. The check for an
    // empty list is needed because back() on an empty container is undefined.
    phases.push_back(engine.lastFramePhases().empty() ? "" : engine.lastFramePhases().back());
  };
  ThreadDispatcher::Enqueue([&] { note(1); });
  ThreadDispatcher::Enqueue(nullptr);
  ThreadDispatcher::Enqueue([&] { note(2); });
  EXPECT_TRUE(ran.empty()) << "nothing runs before the next drain";
  engine.SetPhaseTracing(true);
  driver.Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(phases, (std::vector<std::string_view>{"late update", "late update"}));
  EXPECT_EQ(ThreadDispatcher::PendingCount(), 0U);
}

TEST_F(DispatcherTest, AnActionEnqueuedFromADrainRunsInTheSameDrain) {
  std::vector<int> ran;
  ThreadDispatcher::Enqueue([&] {
    ran.push_back(1);
    ThreadDispatcher::Enqueue([&] { ran.push_back(2); });
  });
  // A single step runs both, so the drain also picks up work that is added while it is going on.
  driver.Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

// UseLogs decides where the exception goes: two error lines in the device log when it is on, one
// error record in second() when it is off, and never both. Both places are cleared on each pass,
// or the second would count the first one's output.
TEST_F(DispatcherTest, AThrowingActionIsReportedAndTheOthersStillRun) {
  struct Case {
    bool useLogs;
  };
  for (Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.useLogs ? "logs on" : "logs off");
    eng::PlayerPrefs::SetInt("UseLogs", c.useLogs ? 1 : 0);
    android::TBMonetization::ClearLines();
    second().log().Clear();
    std::vector<int> ran;
    ThreadDispatcher::Enqueue([&] { ran.push_back(1); });
    ThreadDispatcher::Enqueue([] { throw std::runtime_error("boom"); });
    ThreadDispatcher::Enqueue([&] { ran.push_back(3); });
    driver.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    auto lines = android::TBMonetization::Lines();
    auto errors = second().log().Records("error");
    if (c.useLogs) {
      ASSERT_EQ(lines.size(), 2U);
      EXPECT_EQ(lines[0], "E Dispatcher : Message = boom");
      EXPECT_NE(lines[1].find("boom"), std::string::npos);
      EXPECT_TRUE(errors.empty());
    } else {
      EXPECT_TRUE(lines.empty());
      ASSERT_EQ(errors.size(), 1U);
      EXPECT_EQ(errors[0]["condition"], "Dispatcher");
      EXPECT_NE(errors[0]["exception"].get<std::string>().find("boom"), std::string::npos);
    }
  }
}

TEST_F(DispatcherTest, InitializeMakesOneHiddenPersistentObjectAndAgainAfterItIsGone) {
  // SetUp has already made the object, so this call must find it and add no other.
  ThreadDispatcher::Initialize();
  auto count = [&] {
    int n = 0;
    for (auto* go : engine.AllObjects()) n += go->name == "Thread Dispatcher" ? 1 : 0;
    return n;
  };
  EXPECT_EQ(count(), 1);
  eng::GameObject* go = engine.Find("Thread Dispatcher");
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->hiddenInHierarchy);
  EXPECT_EQ(go->scene(), &engine.persistentScene());
  engine.Destroy(*go);
  // The destruction has to go through a frame before IsInitialized is expected to notice it.
  driver.Step();
  EXPECT_FALSE(ThreadDispatcher::IsInitialized());
  ThreadDispatcher::Initialize();
  EXPECT_EQ(count(), 1);
}

TEST_F(DispatcherTest, ActionsQueuedBeforeTheObjectExistsRunAtItsFirstLateFrame) {
  engine.Destroy(*engine.Find("Thread Dispatcher"));
  driver.Step();
  bool ran = false;
  ThreadDispatcher::Enqueue([&] { ran = true; });
  // Three frames without the object neither run the action nor lose it.
  driver.Step(3);
  EXPECT_FALSE(ran);
  ThreadDispatcher::Initialize();
  driver.Step();
  EXPECT_TRUE(ran);
}

// Eight threads enqueue while the main loop keeps draining: every action runs exactly
// once, on the main thread, and each thread's actions run in the order it sent them.
TEST_F(DispatcherTest, StressEightProducersWhileTheMainLoopDrains) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 4000;
  // One list per producer, filled only by actions on the main thread, so no lock is needed and
  // each producer's order can be checked by itself.
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> done{0};
  std::atomic<bool> offMain{false};
  const auto mainId = std::this_thread::get_id();
  std::vector<std::thread> producers;
  producers.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        ThreadDispatcher::Enqueue([&, t, i] {
          if (std::this_thread::get_id() != mainId) offMain = true;
          seen[static_cast<std::size_t>(t)].push_back(i);
        });
        if (i % 512 == 0) std::this_thread::yield();
      }
      ++done;
    });
  }
  // The main loop drains until every producer is through, for at most a minute.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (done.load() < kThreads && std::chrono::steady_clock::now() < deadline) driver.Step();
  // Read before the joins: after them the count is always eight and a timeout would go unnoticed.
  // The joins come before the assertion because destroying a joinable std::thread ends the
  // program.
  const int finished = done.load();
  for (auto& p : producers) p.join();
  ASSERT_EQ(finished, kThreads) << "producers still enqueueing after a minute of draining";
  // Producers may have enqueued after the loop's last step; with all of them joined, one more
  // drain takes what is left.
  driver.Step();
  EXPECT_FALSE(offMain.load());
  for (int t = 0; t < kThreads; ++t) {
    const auto& s = seen[static_cast<std::size_t>(t)];
    ASSERT_EQ(s.size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(s[static_cast<std::size_t>(i)], i) << "thread " << t;
  }
}

}  // namespace
