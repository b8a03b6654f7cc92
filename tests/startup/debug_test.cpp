// The debug and platform utilities: the ad test screen, the ANR handler start, the
// persistent canvas's camera and its single event system.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "../monetization/MonetizationFixture.h"
#include "platform/android/ANRSucker.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "startup/ANROperation.h"
#include "startup/AdmobConsentController.h"
#include "startup/CameraToCanvas.h"
#include "startup/EventSystemEnabler.h"
#include "startup/TestAds.h"
#include "tests/NoThreads.h"

namespace {

// Exercises small debug and platform components, each added to an object and then driven by
// frames, input or scene loads. The ad test screen needs the full monetization world, so its
// fixture builds that first and checks the manager's state after each button. The remaining tests
// use a plain engine. Several results live in static state, such as the placement name and the
// watchdog holder, so they outlast a single object, and the watchdog tests reset theirs at both
// ends.
class TestScreen : public MonetizationTest {
 protected:
  void SetUp() override {
    Build();
    eng::GameObject& go = engine.CreateObject("TestAds");
    screen = &go.AddComponent<TestAds>();
    eng::GameObject& counter = engine.CreateObject("RewardCounter");
    screen->RewardCounter = counter.AddComponent<eng::ui::Text>();
    // The screen's first frame runs with its counter text already assigned, and it is what shows
    // the banner.
    driver.Step();
  }
  void Fingers(int n) {
    // The touches all go down in one frame, so they are held together; for n = 3 they lie at x =
    // 0, 100 and 200. They are lifted in the next frame, which leaves no finger down for a
    // following call.
    for (int id = 0; id < n; ++id) engine.input().Queue({eng::PointerEvent::Kind::Down, {100.0F * id, 100}, id});
    driver.Step();
    for (int id = 0; id < n; ++id) engine.input().Queue({eng::PointerEvent::Kind::Up, {100.0F * id, 100}, id});
    driver.Step();
  }
  TestAds* screen = nullptr;
};

TEST_F(TestScreen, EachButtonCallsItsAdOperation) {
  EXPECT_TRUE(manager().BannerStatus) << "the banner shows when the screen begins";
  manager().PrivacyPolicy = "https://example.org/privacy";
  // A button's operation and the state that proves it reached the right ad call.
  struct Case {
    const char* name;
    std::function<void(TestAds&)> op;
    std::function<bool()> check;
  };
  // The rows run in order on one screen and build on each other: the banner must be hidden before
  // showing it proves anything, and the second mrec show gives destroy something to remove.
  const Case table[] = {
      {"interstitial", [](TestAds& t) { t.ShowInterstitial(); },
       [] { return AnalyticsManager::PlacementName == "TestAds"; }},
      {"rewarded", [](TestAds& t) { t.ShowRewarded(); },
       [] { return AnalyticsManager::PlacementName == "TestAds_Count"; }},
      {"banner hide", [](TestAds& t) { t.BannerHide(); }, [this] { return !manager().BannerStatus; }},
      {"banner show", [](TestAds& t) { t.BannerShow(); }, [this] { return manager().BannerStatus; }},
      {"banner destroy", [](TestAds& t) { t.BannerDestroy(); }, [this] { return !manager().BannerStatus; }},
      {"mrec show", [](TestAds& t) { t.MrecShow(); }, [this] { return manager().MrecStatus; }},
      {"mrec hide", [](TestAds& t) { t.MrecHide(); }, [this] { return !manager().MrecStatus; }},
      {"mrec show again", [](TestAds& t) { t.MrecShow(); }, [this] { return manager().MrecStatus; }},
      {"mrec destroy", [](TestAds& t) { t.MrecDestroy(); }, [this] { return !manager().MrecStatus; }},
      {"privacy policy", [](TestAds& t) { t.ShowPrivacyPolicy(); },
       [this] { return device().record().openedUrls == std::vector<std::string>{"https://example.org/privacy"}; }},
  };
  for (const auto& c : table) {
    c.op(*screen);
    EXPECT_TRUE(c.check()) << c.name;
  }
}

TEST_F(TestScreen, RewardsAreCountedOnTheScreen) {
  for (int i = 1; i <= 2; ++i) {
    screen->ShowRewarded();
    // Hands out the reward without an ad being watched.
    manager().InvokeReward();
    // A callback left over from the first round would count twice in the second and give 3 instead
    // of 2.
    EXPECT_EQ(screen->rewardCount, i);
    EXPECT_EQ(screen->RewardCounter->text, "Reward Count : " + std::to_string(i));
  }
}

TEST_F(TestScreen, ThreeFingersTurnAutomaticAppOpenAdsOffOnce) {
  eng::PlayerPrefs::SetInt("FirstLaunch", 1);  // not a fresh installation
  // Switched on by hand, so that a change to false can come only from the gesture.
  maxAdapter().ShowAppOpenOnLoad = true;
  Fingers(2);
  EXPECT_TRUE(maxAdapter().ShowAppOpenOnLoad.load()) << "two fingers do nothing";
  EXPECT_FALSE(screen->flag);
  Fingers(3);
  EXPECT_FALSE(maxAdapter().ShowAppOpenOnLoad.load());
  EXPECT_TRUE(screen->flag);
  // Set back to true while the screen's flag stays set; the flag is what makes the second gesture
  // do nothing.
  maxAdapter().ShowAppOpenOnLoad = true;
  Fingers(3);
  EXPECT_TRUE(maxAdapter().ShowAppOpenOnLoad.load()) << "only the first gesture counts";
}

TEST_F(TestScreen, TheConsentButtonOpensThePrivacyOptionsWhereOffered) {
  // Without a gathered and answered consent the privacy options would not be known as required,
  // and the button would open nothing.
  manager().ConsentSettings->GatherConsent(false, false, nullptr);
  consent().ReplyUpdate();
  consent().AnswerForm(sdk::ump::FormAnswer::ConsentToAll());
  screen->ShowConsentForm();
  EXPECT_EQ(consent().FormOnScreen(), sdk::ump::FormKind::PrivacyOptions);
}

TEST_F(TestScreen, ReloadSceneLoadsTheActiveSceneAgain) {
  int builds = 0;
  // Counts its own calls, so a reload is seen as a second build.
  engine.RegisterScene("AdTest", [&](eng::Engine& e) {
    ++builds;
    e.CreateObject("TestAds").AddComponent<TestAds>();
  });
  engine.LoadSceneNow("AdTest");
  // Kept from the first load: the name is the same after a reload, so the handle is what tells the
  // two scenes apart.
  int handle = engine.activeScene().handle;
  engine.FindObjectOfType<TestAds>()->ReloadScene();
  // The reload takes effect by the end of this frame, not inside the call.
  driver.Step();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(engine.activeScene().name, "AdTest");
  EXPECT_NE(engine.activeScene().handle, handle);
}

// A plain engine: these utilities need no monetization objects.
class Utilities : public ::testing::Test {
 protected:
  // These settings are static and shared with other tests, so they are set again for each one.
  Utilities() {
    eng::Debug::SetEchoToStderr(false);
    eng::Debug::SetEnabled(true);
  }
  eng::Engine engine;
  eng::FrameDriver driver{engine};
  eng::Camera& MakeCamera() {
    eng::GameObject& go = engine.CreateObject("Main Camera");
    go.tag = "MainCamera";
    return go.AddComponent<eng::Camera>();
  }
  // A persistent canvas object with its keeper.
  eng::ui::Canvas& MakeKeptCanvas(eng::ui::RenderMode mode) {
    // The batch stays open until the function returns. By then the keeper has its canvas and the
    // canvas its mode, both of which are assigned after the components are added.
    eng::Engine::Batch batch(engine);
    eng::GameObject& go = engine.CreateObject("Persistent Canvas");
    auto& canvas = go.AddComponent<eng::ui::Canvas>();
    canvas.renderMode = mode;
    go.AddComponent<CameraToCanvas>().canvas = canvas;
    return canvas;
  }
};

TEST_F(Utilities, TheCanvasKeeperWaitsForACameraAndFollowsEverySceneLoad) {
  eng::LogCapture log;
  eng::ui::Canvas& canvas = MakeKeptCanvas(eng::ui::RenderMode::ScreenSpaceOverlay);
  // Logged without a frame having run, so the keeper looks for a camera as soon as the batch
  // closes.
  EXPECT_EQ(log.Count("No main camera or canvas found in the scene."), 1);
  EXPECT_EQ(canvas.renderMode, eng::ui::RenderMode::ScreenSpaceOverlay) << "unchanged without a camera";
  eng::Camera* loaded = nullptr;
  // The camera exists only in the new scene, so the keeper can find it just by looking again after
  // the load.
  engine.RegisterScene("Next", [&](eng::Engine&) { loaded = &MakeCamera(); });
  engine.LoadScene("Next");
  driver.Step();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(canvas.renderMode, eng::ui::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas.worldCamera.get(), loaded);
  // The canvas lives in the persistent scene, which is why it is still there after the scene
  // change.
  EXPECT_EQ(canvas.gameObject().scene(), &engine.persistentScene());
}

TEST_F(Utilities, AWorldSpaceCanvasKeepsItsModeButGetsTheCamera) {
  // Made before the canvas, so the keeper finds it at once and no frame is needed.
  eng::Camera& camera = MakeCamera();
  eng::ui::Canvas& canvas = MakeKeptCanvas(eng::ui::RenderMode::WorldSpace);
  EXPECT_EQ(canvas.renderMode, eng::ui::RenderMode::WorldSpace);
  EXPECT_EQ(canvas.worldCamera.get(), &camera);
}

TEST_F(Utilities, APersistentEventSystemStandsDownWhenAnotherOneIsCurrent) {
  auto make = [&](const char* name) {
    // Holds the set-up together until both fields are assigned, since the enabler is added before
    // the parts it refers to.
    eng::Engine::Batch batch(engine);
    eng::GameObject& go = engine.CreateObject(name);
    auto& enabler = go.AddComponent<EventSystemEnabler>();
    enabler.m_EventSystem = go.AddComponent<eng::ui::EventSystem>();
    enabler.m_InputModule = go.AddComponent<eng::ui::StandaloneInputModule>();
    return &enabler;
  };
  EventSystemEnabler* alone = make("Alone");
  EXPECT_TRUE(alone->m_EventSystem->enabled()) << "its own event system is no other one";
  EXPECT_TRUE(alone->m_InputModule->enabled());
  // The first event system is current by now, so this one switches off its own system and its
  // input module.
  EventSystemEnabler* second = make("Second");
  EXPECT_FALSE(second->m_EventSystem->enabled());
  EXPECT_FALSE(second->m_InputModule->enabled());
  EXPECT_EQ(eng::ui::EventSystem::CurrentOf(engine).get(), alone->m_EventSystem.get());
}

TEST_F(Utilities, TheAnrHandlerStartsTheWatchdogOnTheEnginesFrames) {
  // Static, so the clock and report functions can use them without a capture and they outlive the
  // watchdog. The atomic and the mutex allow calls from the watchdog's own thread.
  static std::atomic<double> now{100};
  static std::vector<std::string> reports;
  static std::mutex reportsMutex;
  android::ANRSucker::Reset();
  android::AnrWatchdog::Settings settings;
  settings.pollSeconds = 3600;  // checks only when asked
  settings.clock = [] { return now.load(); };
  settings.report = [](bool, const std::string& line) {
    std::lock_guard lock(reportsMutex);
    reports.push_back(line);
  };
  // Given before the handler starts, so the watchdog is created with the test's clock and report.
  android::ANRSucker::SetSettings(settings);
  engine.CreateObject("ANR Handler").AddComponent<ANROperation>();
  driver.Step();
  android::AnrWatchdog* dog = android::ANRSucker::watchdog();
  ASSERT_NE(dog, nullptr);
  EXPECT_TRUE(dog->running());
  now = 106;  // the main loop stalls for 6 s
  // The last frame finished at 100, so the check at 106 finds a stall of 6.0 seconds and reports
  // it.
  dog->CheckNow();
  EXPECT_EQ(dog->stallsReported(), 1);
  now = 107;
  // Counted from the last finished frame, not from the report: 107 - 100 = 7.0 seconds.
  driver.Step();  // a frame finishes: the watchdog hears of it
  {
    std::lock_guard lock(reportsMutex);
    EXPECT_EQ(reports, (std::vector<std::string>{"ANR: the main loop has not finished a frame for 6.0 s",
                                                 "ANR: the main loop finished a frame again after a stall of 7.0 s"}));
  }
  engine.SetApplicationPaused(true);  // the background: the loop finishes no frames
  // 93 seconds after the last frame, far more than the stall reported above, yet the pause keeps
  // it from counting.
  now = 200;
  dog->CheckNow();
  EXPECT_EQ(dog->stallsReported(), 1) << "no stall while in the background";
  engine.SetApplicationPaused(false);
  // The clock still reads 200. Measured from the frame at 107 this would be a stall; measured from
  // the return it is 0 seconds.
  dog->CheckNow();
  EXPECT_EQ(dog->stallsReported(), 1) << "the stall clock starts again on the return";
  engine.DestroyImmediate(*engine.Find("ANR Handler"));
  // The watchdog object must outlast the handler for this read; the reset that follows comes after
  // the last use of dog.
  EXPECT_FALSE(dog->running()) << "stops with the main loop";
  android::ANRSucker::Reset();
}

// A browser's page has no threads, and so no watchdog: the handler starts nothing, and
// its frames, pauses and end go on without one.
TEST_F(Utilities, WithoutThreadsTheAnrHandlerStartsNoWatchdog) {
  // Stays in scope to the end, so start, frames, pause and removal all run as on a platform
  // without threads.
  NoThreads noThreads;
  android::ANRSucker::Reset();
  engine.CreateObject("ANR Handler").AddComponent<ANROperation>();
  driver.Step(2);
  EXPECT_EQ(android::ANRSucker::watchdog(), nullptr);
  // Pause, return and removal reach the handler while there is no watchdog, so each has to cope
  // with a null one.
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  engine.DestroyImmediate(*engine.Find("ANR Handler"));
  driver.Step();
  android::ANRSucker::Reset();
}

}  // namespace
