/*
 * Runs coroutine sequences, delayed calls and delayed destruction against an engine that the tests
 * step by hand, one frame of 1/60 s at a time. Seq supplies small routines that append to a shared
 * log, so a test reads the order of events from that vector. StartCoroutine runs a routine up to
 * its first real wait, and driver.Step then resumes whatever has become due. Expected frame counts
 * follow from the wait length times 60, checked one frame early and again on the frame itself
 * where the exact moment matters.
 */
#include "EngineFixture.h"

using eng::Component;
using eng::Routine;

namespace {

class Seq : public Component {
 public:
  // Shared by the routines running on one component, so entries interleave in resume order. Tests
  // compare the whole vector: an extra entry in a routine breaks them.
  std::vector<std::string> log;
  bool flag = false;

  Routine Timed(float game, float real) {
    log.emplace_back("start");
    co_await eng::WaitForSeconds{game};
    log.emplace_back("game");
    co_await eng::WaitForSecondsRealtime{real};
    log.emplace_back("real");
  }
  Routine Inner() {
    log.emplace_back("inner");
    co_await eng::NextFrame{};
    log.emplace_back("inner done");
  }
  Routine Outer() {
    co_await Inner();
    log.emplace_back("outer done");
  }
  Routine Until() {
    // The condition reads the member through this, so a test can start the routine first and set
    // flag later.
    co_await eng::WaitUntil{[this] { return flag; }};
    log.emplace_back("until");
  }
  // Has no end of its own: it runs until it is stopped or its object is deactivated or destroyed.
  Routine Forever() {
    for (;;) {
      co_await eng::NextFrame{};
    }
  }
  Routine Throws() {
    // Waiting first makes the throw happen during a later Step instead of inside StartCoroutine.
    co_await eng::NextFrame{};
    throw std::runtime_error("bad step");
  }
  Routine WaitsFor(eng::Coroutine other) {
    co_await other;
    log.emplace_back("other ended");
  }
  // A counter instead of log entries, so that a million runs do not fill the log.
  int quickRuns = 0;
  Routine Quick() {
    ++quickRuns;
    co_return;
  }
  Routine ManyQuick(int count) {
    for (int i = 0; i < count; ++i) {
      co_await Quick();
    }
    log.emplace_back("many done");
  }
  Routine Middle() {
    co_await Inner();
    co_await Quick();
    log.emplace_back("middle done");
  }
  Routine Deep() {
    co_await Middle();
    log.emplace_back("deep done");
  }
  Routine AwaitsThrows() {
    co_await Throws();
    log.emplace_back("after throw");
  }
};

}  // namespace

TEST_F(EngineTest, SequenceRunsAtOnceToItsFirstWaitAndCountsGameAndRealTime) {
  auto& s = engine.CreateObject("s").AddComponent<Seq>();
  s.StartCoroutine(s.Timed(0.5F, 0.5F));
  EXPECT_EQ(s.log, (std::vector<std::string>{"start"}));
  driver.Step(29);
  EXPECT_EQ(s.log.size(), 1U);
  driver.Step(1);  // 30 frames of 1/60 s
  EXPECT_EQ(s.log.back(), "game");

  driver.SetTimeScale(0);  // real time still runs
  driver.Step(30);
  EXPECT_EQ(s.log.back(), "real");
}

TEST_F(EngineTest, GameTimeWaitStopsWhileTheTimeScaleIsZero) {
  auto& s = engine.CreateObject("s").AddComponent<Seq>();
  driver.SetTimeScale(0);
  s.StartCoroutine(s.Timed(0.1F, 0.0F));
  driver.Step(120);
  EXPECT_EQ(s.log.size(), 1U);
  driver.SetTimeScale(1);
  // The 120 frames at scale zero counted for nothing: the full 0.1 s is still due, which is 6
  // frames of 1/60 s.
  driver.Step(6);
  EXPECT_EQ(s.log.back(), "game");
  driver.Step(1);  // even a zero wait resumes in a later frame
  EXPECT_EQ(s.log.back(), "real");
}

TEST_F(EngineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  auto& s = engine.CreateObject("s").AddComponent<Seq>();
  auto c = s.StartCoroutine(s.Outer());
  EXPECT_EQ(s.log, (std::vector<std::string>{"inner"}));
  EXPECT_TRUE(c.IsRunning());
  driver.Step();
  EXPECT_EQ(s.log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
  EXPECT_FALSE(c.IsRunning());
}

TEST_F(EngineTest, NestedRoutinesThatEndAtOnceDoNotDeepenTheStack) {
  auto& s = engine.CreateObject("s").AddComponent<Seq>();
  // Each hand-over back to the loop returns rather than calls: a million of them would
  // overflow any stack otherwise.
  auto c = s.StartCoroutine(s.ManyQuick(1'000'000));
  // No Step was made: Quick has no wait, so the whole loop finishes inside StartCoroutine.
  EXPECT_EQ(s.quickRuns, 1'000'000);
  EXPECT_EQ(s.log, (std::vector<std::string>{"many done"}));
  EXPECT_FALSE(c.IsRunning());
}

TEST_F(EngineTest, NestedRoutinesHandBackAcrossLevelsAndPassOnTheirErrors) {
  auto& s = engine.CreateObject("s").AddComponent<Seq>();
  auto deep = s.StartCoroutine(s.Deep());
  auto throws = s.StartCoroutine(s.AwaitsThrows());
  EXPECT_EQ(s.log, (std::vector<std::string>{"inner"}));
  driver.Step();
  // The innermost wait ends in the frame; the middle then runs a routine that ends at
  // once, and every level goes on in that same frame.
  EXPECT_EQ(s.log, (std::vector<std::string>{"inner", "inner done", "middle done", "deep done"}));
  EXPECT_EQ(s.quickRuns, 1);
  EXPECT_FALSE(deep.IsRunning());
  EXPECT_FALSE(throws.IsRunning());
  EXPECT_TRUE(driver.log().Contains("Exception in a sequence of Seq: bad step"));
  EXPECT_EQ(engine.sequences().RunningCount(), 0U);
}

TEST_F(EngineTest, SequenceWaitsForAConditionOrAnotherSequence) {
  auto& s = engine.CreateObject("s").AddComponent<Seq>();
  s.StartCoroutine(s.Until());
  auto forever = s.StartCoroutine(s.Forever());
  s.StartCoroutine(s.WaitsFor(forever));
  driver.Step(3);
  EXPECT_TRUE(s.log.empty());
  s.flag = true;
  s.StopCoroutine(forever);
  // One Step resumes both waiters, in the order they were started. A stopped sequence counts as
  // ended for the one awaiting it.
  driver.Step();
  EXPECT_EQ(s.log, (std::vector<std::string>{"until", "other ended"}));
}

TEST_F(EngineTest, SequencesEndWhenTheirObjectIsHiddenOrRemoved) {
  auto& go = engine.CreateObject("s");
  auto& s = go.AddComponent<Seq>();
  auto a = s.StartCoroutine(s.Forever());
  go.SetActive(false);
  // Checked without a Step, so deactivating the object must end its sequences at once.
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(s.StartCoroutine(s.Forever()).IsRunning()) << "an inactive object starts no sequence";
  EXPECT_TRUE(driver.log().Contains("is inactive"));

  go.SetActive(true);
  auto b = s.StartCoroutine(s.Forever());
  s.SetEnabled(false);
  EXPECT_TRUE(b.IsRunning()) << "disabling the component alone keeps them";
  engine.Destroy(go);
  driver.Step();
  EXPECT_FALSE(b.IsRunning());
  EXPECT_EQ(engine.sequences().RunningCount(), 0U);
}

TEST_F(EngineTest, ThrowingSequenceIsLoggedAndEnds) {
  auto& s = engine.CreateObject("s").AddComponent<Seq>();
  auto c = s.StartCoroutine(s.Throws());
  // Started after the throwing routine, to show that the error does not end its neighbour on the
  // same component.
  auto other = s.StartCoroutine(s.Forever());
  driver.Step();
  EXPECT_FALSE(c.IsRunning());
  EXPECT_TRUE(other.IsRunning());
  EXPECT_TRUE(driver.log().Contains("Exception in a sequence of Seq: bad step"));
}

TEST_F(EngineTest, DelayedCallsRunOnTheGameClockAndCanBeCancelled) {
  auto& s = engine.CreateObject("s").AddComponent<Seq>();
  int ran = 0;
  s.Invoke([&] { ++ran; }, 0.1F);
  // Adds ten where the other call adds one, so a failed cancel would show as 11 after the sixth
  // frame.
  auto id = s.Invoke([&] { ran += 10; }, 0.1F);
  s.CancelInvoke(id);
  driver.Step(5);
  EXPECT_EQ(ran, 0);
  driver.Step(1);
  EXPECT_EQ(ran, 1);

  s.Invoke([&] { ++ran; }, 0.05F);
  engine.Destroy(s.gameObject());
  // The call was due after 3 frames (0.05 s), so ten leave ample time for it to show up if it had
  // been kept.
  driver.Step(10);
  EXPECT_EQ(ran, 1) << "a removed component's delayed calls are dropped";
}

TEST_F(EngineTest, DelayedDestroyRemovesAfterGameTime) {
  auto& go = engine.CreateObject("bubble");
  eng::Ref<eng::GameObject> ref = go;
  engine.Destroy(go, 0.2F);
  // 0.2 s is 12 frames: the object is still there after 11, and the reference turns false on the
  // twelfth.
  driver.Step(11);
  EXPECT_TRUE(ref);
  driver.Step(1);
  EXPECT_FALSE(ref);
}
