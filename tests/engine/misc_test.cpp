/*
 * Checks the engine services around the frame loop: random numbers, pointer input, signals,
 * resources, saved preferences and the log. Input tests queue or drive pointer events and then
 * step, because a press or release becomes visible with the next frame and its edge lasts for that
 * one frame. The tests of files work in temporary folders and remove them at the end. Debug's
 * switches are shared static state, so the log test puts them back.
 */
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "EngineFixture.h"
#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Signal.h"

// The upper bound is excluded for whole numbers but allowed for floats. Both generators must make
// the same calls in the same order, since each draw moves the sequence on.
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
  // Equal bounds give that bound, although a range that excludes its end would hold no number
  // here.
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
  // The last position outlives the touch, so a release can still be placed.
  EXPECT_EQ(eng::Input::mousePosition(), (eng::Vec2{150, 250}));
  driver.Step();
  EXPECT_FALSE(eng::Input::GetMouseButtonUp(0));
}

// A panel that takes every touch closes the world's view (the Input facade); the raw
// state that the UI reads goes on.
TEST_F(EngineTest, ABlockedWorldLetsGoOfItsTouchAndNeverSeesOneThatBeganUnderTheBlock) {
  auto& in = engine.input();
  // Reads the three states the game sees in one go, so that an edge and the held state always come
  // from the same frame.
  auto world = [] {
    return std::tuple(eng::Input::GetMouseButtonDown(0), eng::Input::GetMouseButton(0),
                      eng::Input::GetMouseButtonUp(0));
  };
  using W = std::tuple<bool, bool, bool>;  // pressed, held, released
  driver.Press({10, 10});
  driver.Step();
  EXPECT_EQ(world(), W(true, true, false));
  // Closing the view ends a touch the world already had: it sees one release although the finger
  // is still down. The real release later is kept from it.
  in.AddWorldBlock();
  driver.Step();
  EXPECT_EQ(world(), W(false, false, true)) << "held when the panel came up: released for the world";
  EXPECT_TRUE(in.held()) << "the UI still has it";
  driver.Step();
  EXPECT_EQ(world(), W(false, false, false));
  driver.Release();
  driver.Step();
  EXPECT_EQ(world(), W(false, false, false)) << "no second release";

  driver.Press({20, 20});
  driver.Step();
  EXPECT_EQ(world(), W(false, false, false)) << "begun under the panel";
  // Removing the block does not hand over a touch in progress. The world would otherwise see a
  // held button without having seen it pressed.
  in.RemoveWorldBlock();
  driver.Step();
  EXPECT_EQ(world(), W(false, false, false)) << "hidden until lifted, though the panel went";
  driver.Release();
  driver.Step();
  EXPECT_EQ(world(), W(false, false, false));

  // Both edges are reported for the one frame, but held is false because the pointer is up again
  // when the events have been taken in.
  in.Queue({eng::PointerEvent::Kind::Down, {30, 30}, 0});  // a tap inside one frame
  in.Queue({eng::PointerEvent::Kind::Up, {30, 30}, 0});
  driver.Step();
  EXPECT_EQ(world(), W(true, false, true)) << "open again";
  // The count of blocks must not drop below zero, or the next block added would fail to close the
  // view.
  in.RemoveWorldBlock();  // one too many is harmless
  EXPECT_FALSE(in.worldBlocked());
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
  // The touch refused while the switch was off is not picked up later: touches 0 and 2 make 2,
  // where remembering touch 1 would make 3.
  driver.Step();
  EXPECT_EQ(eng::Input::touchCount(), 2);
  EXPECT_EQ(eng::Input::mousePosition(), (eng::Vec2{10, 10})) << "the first touch stays the primary pointer";
}

TEST(SignalTest, ListenersMayDisconnectWhileEmittingAndScopedOnesEndThemselves) {
  eng::Signal<int> sig;
  int total = 0;
  // Declared before the listener, which captures it by reference and needs it filled in by the
  // time of the first Emit.
  eng::Connection self;
  self = sig.Connect([&](int v) {
    total += v;
    self.Disconnect();
  });
  {
    eng::ScopedConnection scoped = sig.Connect([&](int v) { total += 10 * v; });
    // Reaches both listeners, 1 + 10 = 11, even though the first one disconnects itself during the
    // call. The second Emit then finds none left and adds nothing.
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
  // A path that climbs out of the assets folder is refused with a log line, while a plain missing
  // template just gives null.
  EXPECT_EQ(eng::Resources::LoadText("../etc/passwd"), std::nullopt);
  EXPECT_TRUE(driver.log().Contains("Refused text asset path"));
}

TEST_F(EngineTest, GoingToTheBackgroundSavesTheStoreAndTellsComponents) {
  struct Listener : eng::Component {
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
  };
  const std::string dir = eng::files::MakeTempDir("background_save");
  const std::string file = eng::files::Join(dir, "prefs.json");
  {
    eng::EngineConfig config = MakeConfig();
    config.dataPath = dir;
    eng::Engine app(config);  // an engine with a store on disk
    auto& l = app.CreateObject("l").AddComponent<Listener>();
    app.prefs().SetInt("IsRated", 1);
    // A new store is built for each look so that the value comes from disk and not from the
    // running engine's memory.
    EXPECT_EQ(eng::KeyValueStore(file).GetInt("IsRated", 0), 0) << "nothing on disk before the pause";
    app.SetApplicationPaused(true);
    EXPECT_EQ(eng::KeyValueStore(file).GetInt("IsRated", 0), 1) << "saved on going to the background";
    EXPECT_FALSE(app.prefs().dirty());
    app.SetApplicationPaused(false);
    EXPECT_EQ(l.seen, (std::vector<bool>{true, false}));
  }
  // Comes after the inner scope, when the engine that uses the folder is gone.
  std::filesystem::remove_all(dir);
}

// With the debug log switched off ("UseLogs" unset), plain lines are silent but faults
// still reach standard error; the switch keeps them from the log's sinks.
TEST(LogTest, WarningsAndErrorsReachStandardErrorWithTheLogSwitchedOff) {
  eng::LogCapture capture;
  eng::Debug::SetEchoToStderr(true);
  eng::Debug::SetEnabled(false);
  // Capturing starts after the switches are set and ends before they are restored, so err holds
  // just the output of the three calls.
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

// The levels are built again and again from one store: the manifest's check runs once
// for each reading of the manifest, and a store pointed at other art checks that afresh.
TEST(ResourceStoreTest, AManifestCheckRunsOncePerReadingOfTheManifest) {
  const std::string dir = eng::files::MakeTempDir("manifest_check");
  const std::string other = eng::files::MakeTempDir("manifest_check_other");
  ASSERT_TRUE(eng::files::WriteAtomic(eng::files::Join(dir, "manifest.json"), R"({"sprites": {}})"));
  ASSERT_TRUE(eng::files::WriteAtomic(eng::files::Join(other, "manifest.json"), R"({"sounds": {}})"));
  eng::ResourceStore store;
  store.SetAssetsRoot(dir);
  int runs = 0;
  // An empty string means the manifest passed; other text is the complaint handed back to the
  // caller.
  auto check = [&runs](const nlohmann::json& m) {
    ++runs;
    return m.contains("sprites") ? std::string() : std::string("no sprites");
  };
  EXPECT_EQ(store.CheckedManifest("art", check), "");
  EXPECT_EQ(store.CheckedManifest("art", check), "");
  EXPECT_EQ(runs, 1);
  store.SetAssetsRoot(other);
  EXPECT_EQ(store.CheckedManifest("art", check), "no sprites");
  // A failed result is remembered as well: the complaint comes back a second time while runs stays
  // at 2, one for each folder.
  EXPECT_EQ(store.CheckedManifest("art", check), "no sprites");
  EXPECT_EQ(runs, 2);
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(other);
}
