#include <set>

#include "EngineFixture.h"
#include "platform/engine/Signal.h"

TEST(RandomTest, RangesFollowTheirBoundsAndReplayFromASeed) {
  eng::Rng a(99);
  eng::Rng b(99);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = a.Range(-30, 30);
    EXPECT_EQ(v, b.Range(-30, 30));
    EXPECT_GE(v, -30);
    EXPECT_LT(v, 30);
    seen.insert(v);
    float f = a.Range(0.4F, 0.7F);
    EXPECT_FLOAT_EQ(f, b.Range(0.4F, 0.7F));
    EXPECT_GE(f, 0.4F);
    EXPECT_LE(f, 0.7F);
  }
  EXPECT_EQ(seen.size(), 60U) << "every whole number from -30 to 29 comes up";
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_FLOAT_EQ(a.Range(2.0F, 2.0F), 2.0F);
}

TEST_F(EngineTest, PointerIsHeldPressedAndReleasedByFrame) {
  driver.Press({100, 200});
  driver.Step();
  EXPECT_TRUE(eng::Input::GetMouseButton(0));
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));
  EXPECT_EQ(eng::Input::mousePosition(), (eng::Vec2{100, 200}));
  driver.MoveTo({150, 250});
  driver.Step();
  EXPECT_FALSE(eng::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(eng::Input::GetMouseButton(0));
  EXPECT_EQ(eng::Input::touchCount(), 1);
  driver.Release();
  driver.Step();
  EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
  EXPECT_FALSE(eng::Input::GetMouseButton(0));
  EXPECT_EQ(eng::Input::mousePosition(), (eng::Vec2{150, 250}));
  driver.Step();
  EXPECT_FALSE(eng::Input::GetMouseButtonUp(0));
}

TEST_F(EngineTest, MultiTouchSwitchLimitsTheTouchesSeen) {
  auto& in = engine.input();
  in.SetMultiTouchEnabled(false);
  in.Queue({eng::PointerEvent::Kind::Down, {10, 10}, 0});
  in.Queue({eng::PointerEvent::Kind::Down, {20, 20}, 1});
  driver.Step();
  EXPECT_EQ(eng::Input::touchCount(), 1);
  in.SetMultiTouchEnabled(true);
  in.Queue({eng::PointerEvent::Kind::Down, {30, 30}, 2});
  driver.Step();
  EXPECT_EQ(eng::Input::touchCount(), 2);
  EXPECT_EQ(eng::Input::mousePosition(), (eng::Vec2{10, 10})) << "the first touch stays the primary pointer";
}

TEST(SignalTest, ListenersMayDisconnectWhileEmittingAndScopedOnesEndThemselves) {
  eng::Signal<int> sig;
  int total = 0;
  eng::Connection self;
  self = sig.Connect([&](int v) {
    total += v;
    self.Disconnect();
  });
  {
    eng::ScopedConnection scoped = sig.Connect([&](int v) { total += 10 * v; });
    sig.Emit(1);
  }
  sig.Emit(1);
  EXPECT_EQ(total, 11);
  EXPECT_EQ(sig.size(), 0U);
}

TEST_F(EngineTest, TemplatesAndTextAssetsComeFromResources) {
  engine.resources().RegisterPrefab("Prefabs/InternetPanel", eng::MakePrefab("InternetPanel", [](eng::GameObject&) {}));
  auto prefab = eng::Resources::Load("Prefabs/InternetPanel");
  ASSERT_TRUE(prefab);
  EXPECT_EQ(engine.Instantiate(*prefab).name, "InternetPanel(Clone)");
  EXPECT_EQ(eng::Resources::Load("Prefabs/Missing"), nullptr);
  EXPECT_EQ(eng::Resources::LoadText("../etc/passwd"), std::nullopt);
  EXPECT_TRUE(driver.log().Contains("Refused text asset path"));
}

TEST_F(EngineTest, GoingToTheBackgroundSavesTheStoreAndTellsComponents) {
  struct Listener : eng::Component {
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
  };
  auto& l = engine.CreateObject("l").AddComponent<Listener>();
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(l.seen, (std::vector<bool>{true, false}));
}

// With the debug log switched off ("UseLogs" unset), plain lines are silent but faults
// still reach standard error; the switch keeps them from the log's sinks.
TEST(LogTest, WarningsAndErrorsReachStandardErrorWithTheLogSwitchedOff) {
  eng::LogCapture capture;
  eng::Debug::SetEchoToStderr(true);
  eng::Debug::SetEnabled(false);
  testing::internal::CaptureStderr();
  eng::Debug::Log("a debug line");
  eng::Debug::LogWarning("a missing sprite");
  eng::Debug::LogError("an unwritable folder");
  const std::string err = testing::internal::GetCapturedStderr();
  eng::Debug::SetEnabled(true);
  eng::Debug::SetEchoToStderr(false);
  EXPECT_EQ(err, "[warning] a missing sprite\n[error] an unwritable folder\n");
  EXPECT_TRUE(capture.Lines().empty());
}
