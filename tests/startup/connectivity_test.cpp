/*
 * Checks the ping that decides whether the internet is there, and the panel that covers the game
 * while it is not. A simulated device supplies reachability and ping times, and nothing moves
 * until the driver steps the engine, so a test sets the device first, steps, and then looks. The
 * panel takes hold of shared state while it is up (time scale, sound, world input and the banner),
 * and the tests check that it is given back. The last test builds its own engine, to reach the
 * panel through a scene change.
 */
#include "../monetization/MonetizationFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/KeyValueStore.h"
#include "startup/CheckInternetOverTime.h"
#include "startup/InternetPanelManager.h"
#include "startup/NoInternetPanel.h"

namespace {

class Ping : public MonetizationTest {
 protected:
  void SetUp() override {
    Build();
    eng::Debug::SetEnabled(true);
  }
  InternetConnectivity& checker() { return *InternetConnectivity::_instance; }
  struct Answer {
    int calls = 0;
    bool available = false;
  };
  // The callback keeps a reference to the answer, so the answer must outlive the check. Calls are
  // counted to tell no callback from one and from two.
  void Check(Answer& a) {
    checker().CheckInternetConnection([&a](bool ok, const std::shared_ptr<eng::PingProbe>&) {
      ++a.calls;
      a.available = ok;
    });
  }
};

TEST_F(Ping, ThresholdIsPingMinusTwenty) {
  // The limit lies at 90 after the subtraction: 109 gives 89 and passes, 110 gives 90 and fails.
  // 20 gives 0, which still counts as an answer.
  const std::pair<int, bool> table[] = {{109, true}, {110, false}, {20, true}};
  for (auto [ms, expected] : table) {
    device().SetPingRoundTrip(ms);
    Answer a;
    Check(a);
    // Each check must finish before the next row starts its own, since a check made while one is
    // running is dropped.
    driver.StepSeconds(0.5F);
    ASSERT_EQ(a.calls, 1) << ms;
    EXPECT_EQ(a.available, expected) << ms << " ms";
    EXPECT_FALSE(checker().busy);
    EXPECT_FLOAT_EQ(checker().tempTime, 0.0F);
  }
  EXPECT_EQ(device().record().pingedAddresses.back(), "8.8.8.8");
}

TEST_F(Ping, ANeverAnsweringProbeIsGivenUpAfterAboutSixtyWaits) {
  device().SetPingNeverAnswers(true);
  eng::LogCapture log;
  Answer a;
  Check(a);
  // Sixty waits of 0.05 s make about 3 s, so the two looks, at 2.8 s and 3.2 s, lie on either side
  // of the end.
  driver.StepSeconds(2.8F);
  EXPECT_EQ(a.calls, 0) << "each 0.05 s wait adds only one frame to the limit";
  driver.StepSeconds(0.4F);
  ASSERT_EQ(a.calls, 1);
  EXPECT_FALSE(a.available);
  EXPECT_TRUE(log.Contains("Ping is : -1"));
}

TEST_F(Ping, ASecondCheckWhileOneRunsIsDroppedWithoutACallback) {
  Answer first, second;
  Check(first);
  Check(second);
  driver.StepSeconds(0.5F);
  EXPECT_EQ(first.calls, 1);
  // The dropped caller hears nothing, not even a failure, so code that waits for the callback must
  // not assume it will come.
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(device().record().pingedAddresses.size(), 1U);
}

// The waits run on scaled time: ten seconds at scale 0 bring the check no nearer its end, and it
// stays busy, so further checks would be dropped meanwhile. 3.5 s at normal speed is enough to
// give up.
TEST_F(Ping, ACheckDoesNotAdvanceWhileTheGameIsPaused) {
  device().SetPingNeverAnswers(true);
  Answer a;
  Check(a);
  driver.SetTimeScale(0);
  driver.StepSeconds(10);
  EXPECT_EQ(a.calls, 0);
  EXPECT_TRUE(checker().busy);
  driver.SetTimeScale(1);
  driver.StepSeconds(3.5F);
  EXPECT_EQ(a.calls, 1);
  EXPECT_FALSE(checker().busy);
}

class Panel : public MonetizationTest {
 protected:
  void SetUp() override {
    engine.resources().SetAssetsRoot(SALON_ASSETS_DIR);  // the panel's template file
    Build();
    panels().Visibility = InternetPanelManager::PopupStatus::OnUpdateLoop;
    panels().Initialize();
  }
  InternetPanelManager& panels() { return *manager().InternetPanel; }
  eng::AudioSystem audio{engine};  // the panel pauses all sound
  // Searches every object in the engine instead of asking the manager, so a second panel the
  // manager had lost track of would be counted too.
  int PanelCount() {
    int n = 0;
    for (auto* go : engine.AllObjects()) n += go->GetComponent<NoInternetPanel>() != nullptr ? 1 : 0;
    return n;
  }
  void Offline() { device().SetReachability(eng::NetworkReachability::NotReachable); }
  void Online() { device().SetReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork); }
  std::vector<std::string> Bodies() {
    std::vector<std::string> out;
    for (auto& e : second().log().Records("event")) out.push_back(e["body"]);
    return out;
  }
};

TEST_F(Panel, PolledReachabilityShowsOnePanelThatPausesTheGameAndGoesWhenBack) {
  Offline();
  driver.StepSeconds(1.9F);
  EXPECT_EQ(PanelCount(), 0) << "the first poll comes 2 s after creation";
  driver.StepSeconds(0.2F);
  EXPECT_EQ(PanelCount(), 1);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0F);
  EXPECT_TRUE(eng::AudioListener::pause());
  EXPECT_TRUE(engine.input().worldBlocked()) << "touches under the panel never reach the level";
  driver.StepSeconds(3);
  EXPECT_EQ(PanelCount(), 1) << "still one panel";
  EXPECT_EQ(Bodies(), (std::vector<std::string>{R"({"Monetization":{"InternetPopup":"Show"}})"}));
  EXPECT_EQ(panels().Panel->scene(), &engine.persistentScene());
  Online();
  // The time scale is still 0 here, so the polling cannot depend on scaled time: if it did, the
  // panel would never notice the connection and the game would stay paused.
  driver.StepSeconds(1.2F);
  EXPECT_EQ(PanelCount(), 0);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0F);
  EXPECT_FALSE(eng::AudioListener::pause());
  EXPECT_FALSE(engine.input().worldBlocked());
  EXPECT_EQ(Bodies().back(), R"({"Monetization":{"InternetPopup":"Hide"}})");
}

TEST_F(Panel, TheRemoteSwitchStopsNewPanelsButAShownOneStillGoes) {
  // Hide(false) puts the panel up and Hide(true) takes it down. The remote switch is heeded only
  // when putting it up; otherwise a panel already shown would keep the game paused for good.
  panels().Hide(false);
  driver.Step();
  ASSERT_EQ(PanelCount(), 1);
  AdsRemoteSettings s;
  s.ShowInternetPopup = false;
  AdsManager::SetRemoteSettings(s);
  panels().Hide(true);
  driver.Step();
  EXPECT_EQ(PanelCount(), 0);
  panels().Hide(false);
  driver.Step();
  EXPECT_EQ(PanelCount(), 0);
}

TEST_F(Panel, RemovingThePanelBringsBackOnlyAWantedBanner) {
  StartNetworks();
  max().FillLoad("Banner");
  Settle();
  // The banner goes away under the panel in both rounds. Whether it returns depends on the last
  // ShowBanner or HideBanner call, not on whether it was visible before the panel came.
  for (bool wanted : {true, false}) {
    if (wanted) {
      manager().ShowBanner();
    } else {
      manager().HideBanner();
    }
    panels().Hide(false);
    driver.Step();
    EXPECT_FALSE(max().banner(manager().MaxBanner)->visible);
    panels().Hide(true);
    driver.Step();
    EXPECT_EQ(max().banner(manager().MaxBanner)->visible, wanted);
  }
}

TEST_F(Panel, RetryWithoutInternetShowsTheToastOrOpensTheWifiPicker) {
  Offline();
  panels().Hide(false);
  driver.Step();
  auto* retry = panels().Panel->GetComponentInChildren<eng::ui::Button>();
  ASSERT_NE(retry, nullptr);
  retry->onClick.Emit();
  ASSERT_EQ(android::ToastBoard::Get().History().size(), 1U);
  EXPECT_EQ(android::ToastBoard::Get().History()[0].text, "No Internet Connection!");
  EXPECT_FALSE(android::ToastBoard::Get().History()[0].isLong);

  device().SetSystemLanguage("German");
  retry->onClick.Emit();
  EXPECT_EQ(android::ToastBoard::Get().History().size(), 2U) << "no picker on the desktop: the toast instead";
  android::CurrentActivity()->SetWifiPickerAvailable(true);
  retry->onClick.Emit();
  // Still two toasts: the picker takes the toast's place and is not added to it.
  EXPECT_EQ(android::ToastBoard::Get().History().size(), 2U);
  EXPECT_EQ(android::CurrentActivity()->startedActions().back(), android::WifiManager::ACTION_PICK_WIFI_NETWORK);
  // The activity is reached through a global call, so the setting is put back and does not linger.
  android::CurrentActivity()->SetWifiPickerAvailable(false);

  Online();
  retry->onClick.Emit();
  driver.Step();
  EXPECT_EQ(PanelCount(), 0);
}

TEST(PanelScene, SceneChangesReevaluateReachability) {
  // Declared before the engine, so the simulated device outlives everything that may ask it.
  MonetizationWorld world;
  eng::EngineConfig config;
  config.assetsPath = SALON_ASSETS_DIR;
  eng::Engine engine(config);
  eng::FrameDriver driver(engine);
  engine.RegisterScene("Selection", [](eng::Engine&) {});
  auto objects = BuildMonetizationObjects(engine, MonetizationSettings::Defaults());
  driver.Step();
  world.device->SetReachability(eng::NetworkReachability::NotReachable);
  engine.LoadScene("Selection");
  // Two frames are far short of the 2 s before the first poll, so the panel must come from the
  // scene change itself.
  driver.Step(2);
  EXPECT_TRUE(objects.manager->InternetPanel->Panel);
}

}  // namespace
