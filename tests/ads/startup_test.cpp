// The ads manager's start-up sequence on the frame driver's clock: the connectivity
// wait, the remote fetch, consent, then MAX, analytics and AdMob one second apart, and
// the start-up events.
#include <functional>
#include <map>
#include <string>

#include "../monetization/MonetizationFixture.h"
#include "platform/engine/KeyValueStore.h"
#include "startup/AdmobConsentController.h"

namespace {

class Startup : public MonetizationTest {
 protected:
  void SetUp() override {
    Build();
    start = Now();
  }
  // Unscaled time keeps the measured seconds independent of the game's time scale.
  double Now() { return engine.time().unscaledTime; }

  // Steps frame by frame for `seconds`, noting when each step of the start-up is first
  // seen (seconds after SetUp). `script` runs before every frame with the time.
  std::map<std::string, double> Run(float seconds, const std::function<void(double)>& script = {}) {
    std::map<std::string, double> seen;
    // Keeps the first sighting of a step; later frames find the name in the map and leave its time
    // alone.
    auto note = [&](const char* name, bool happened) {
      if (happened && !seen.contains(name)) seen[name] = Now() - start;
    };
    while (Now() - start < seconds) {
      // The script acts before the frame is stepped, so a change it makes can take effect in that
      // same frame.
      if (script) script(Now() - start);
      driver.Step();
      note("fetch", world.sdks.remoteConfig->fetchCount() > 0);
      note("consent", !consent().Requests().empty());
      // Consent has no call to watch directly, so its arrival at the attribution SDK marks the
      // moment it is applied.
      note("apply", !world.sdks.attribution->log().Records("third_party_sharing").empty());
      note("max", max().startRecord().initializeCalls > 0);
      note("analytics", !world.sdks.analytics->log().Records("log_level").empty());
      note("admob", admob().initializeCalls() > 0);
      note("reports", !second().log().Records("event").empty());
    }
    return seen;
  }
  // Joins name and body of the recorded events in sending order, so one vector comparison checks
  // content, count and order.
  std::vector<std::string> EventBodies() {
    std::vector<std::string> out;
    for (const auto& r : second().log().Records("event"))
      out.push_back(r["name"].get<std::string>() + " " + r["body"].get<std::string>());
    return out;
  }
  double start = 0;
};

// One frame at 60 per second, with a little added so that rounding in the summed clock does not
// fail a comparison.
constexpr double kFrame = 1.0 / 60.0 + 1e-6;

TEST_F(Startup, ALaterRunStartsOneSecondApartWithoutWaitingForConsent) {
  eng::PlayerPrefs::SetInt("UMP_initializeAds", 1);  // consent completed on an earlier run
  driver.SetTimeScale(0);                            // the steps are real time: a paused game does not hold them
  manager().Initialize_AdNetworks();
  auto seen = Run(6);  // the consent update never answers
  const std::pair<const char*, double> expected[] = {{"fetch", 1},     {"consent", 1}, {"apply", 1},  {"max", 2},
                                                     {"analytics", 3}, {"admob", 4},   {"reports", 5}};
  for (auto [step, at] : expected) {
    ASSERT_TRUE(seen.contains(step)) << step;
    EXPECT_NEAR(seen[step], at, 2 * kFrame) << step;
  }
  EXPECT_TRUE(manager().ConsentSettings->isLoading.load()) << "gathering goes on in the background";
}

TEST_F(Startup, AConsentAnswerAfterTheNetworksStartedReachesThemToo) {
  // A later run that personalised before: the networks start at once, with consent.
  eng::PlayerPrefs::SetInt("UMP_initializeAds", 1);
  eng::PlayerPrefs::SetInt("UMP_isPersonalized", 1);
  manager().Initialize_AdNetworks();
  Run(6);
  ASSERT_EQ(max().startRecord().hasUserConsent, true);
  // Then the update asks again, and the player refuses.
  consent().ReplyUpdate();
  Run(7, [&](double) {
    if (consent().FormOnScreen()) consent().AnswerForm(sdk::ump::FormAnswer::ConsentToNone());
  });
  EXPECT_FALSE(AdmobConsentController::isPersonalized());
  EXPECT_EQ(max().startRecord().hasUserConsent, false);
}

TEST_F(Startup, OfflineAtStartItWaitsAndGoesOnWithinASecondOfConnectivity) {
  eng::PlayerPrefs::SetInt("UMP_initializeAds", 1);
  device().SetReachability(eng::NetworkReachability::NotReachable);
  driver.SetTimeScale(0);  // the connectivity poll is real time too
  manager().Initialize_AdNetworks();
  auto seen = Run(9, [&](double t) {
    if (t >= 7) device().SetReachability(eng::NetworkReachability::ReachableViaCarrierDataNetwork);
  });
  ASSERT_TRUE(seen.contains("fetch"));
  EXPECT_GT(seen["fetch"], 7.0);
  EXPECT_LE(seen["fetch"], 8.0 + kFrame);
  EXPECT_NEAR(seen["max"], seen["fetch"] + 1, 2 * kFrame);
}

TEST_F(Startup, AFirstRunStartsTheNetworksOnlyAfterTheFormIsAnswered) {
  manager().Initialize_AdNetworks();
  auto seen = Run(9, [&](double t) {
    // The update is held back until 1.5 s and the form until 4 s, so consent is applied at 4 s and
    // the later steps move to 5, 6, 7 and 8 s.
    if (t >= 1.5 && consent().PendingUpdates() > 0) consent().ReplyUpdate();  // a form is needed
    if (t >= 4 && consent().FormOnScreen()) consent().AnswerForm(sdk::ump::FormAnswer::ConsentToNone());
  });
  EXPECT_NEAR(seen["apply"], 4, 2 * kFrame);
  EXPECT_NEAR(seen["max"], 5, 2 * kFrame);
  EXPECT_NEAR(seen["analytics"], 6, 2 * kFrame);
  EXPECT_NEAR(seen["admob"], 7, 2 * kFrame);
  EXPECT_NEAR(seen["reports"], 8, 2 * kFrame);

  // The refusal reaches every SDK: in the GDPR area, no personalisation, no consent.
  auto sharing = world.sdks.attribution->log().Records("third_party_sharing");
  ASSERT_EQ(sharing.size(), 1U);
  // The three options come in a fixed order: area, ad personalisation, ad user data.
  EXPECT_EQ(sharing[0]["granularOptions"][0]["value"], "1");
  EXPECT_EQ(sharing[0]["granularOptions"][1]["value"], "0");
  EXPECT_EQ(sharing[0]["granularOptions"][2]["value"], "0");
  EXPECT_EQ(max().startRecord().hasUserConsent, false);
  auto lines = android::TBMonetization::Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "I Consent is gathered with status : Obtained"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "I isPersonalized = False, isEurArea = True"), lines.end());
}

TEST_F(Startup, AConsentTimeOutIsLoggedAndTheSequenceGoesOn) {
  manager().Initialize_AdNetworks();
  auto seen = Run(8);  // no reply: 1 s, then 5 s of waiting
  // Consent is asked for at 1 s and given up 5 s later, hence 6; the extra frame of margin allows
  // for the longer chain of waits.
  EXPECT_NEAR(seen["apply"], 6, 3 * kFrame);
  EXPECT_NEAR(seen["max"], 7, 3 * kFrame);
  auto lines = android::TBMonetization::Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "E Consent Timeout : Failed to get consent info within 5 seconds."),
            lines.end());
}

// A fresh world per case: the memory rule is read once per run.
TEST(StartupMemory, MaxStartsAbove2048MegabytesOrWhenTheRemoteSettingsAllowIt) {
  struct Case {
    int megabytes;
    bool mediationOn2GB;
    bool maxStarts;
  };
  // Exactly 2048 MB is not enough and 2049 is, which fixes the limit as a strict "above". The 1024
  // row shows that the remote switch overrides it.
  const Case table[] = {{2048, false, false}, {2049, false, true}, {1024, true, true}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.megabytes);
    MonetizationWorld world;
    TempDataDir dir;
    eng::EngineConfig config;
    config.dataPath = dir.path;
    eng::Engine engine(config);
    eng::FrameDriver driver(engine);
    world.device->SetSystemMemory(c.megabytes);
    eng::PlayerPrefs::SetInt("UMP_initializeAds", 1);
    AdsRemoteSettings remote;
    remote.ShowMediationOn2GB = c.mediationOn2GB;
    // The remote settings are set before the manager is built, so they are in place when the
    // start-up reads the memory rule.
    AdsManager::SetRemoteSettings(remote);
    AdsManager& m = *BuildMonetizationObjects(engine, MonetizationSettings::Defaults()).manager;
    driver.Step();
    m.Initialize_AdNetworks();
    // AdMob starts at 4 s in the normal sequence, so 4.5 s is enough for it; the start-up events
    // at 5 s are not needed.
    driver.StepSeconds(4.5F);
    EXPECT_EQ(world.sdks.max->startRecord().initializeCalls, c.maxStarts ? 1 : 0);
    // The callback is set or empty together with the MAX start, so code that calls it must expect
    // an empty one on small devices.
    EXPECT_EQ(static_cast<bool>(m.OnMaxBannerLoaded), c.maxStarts) << "banner callbacks only with MAX";
    EXPECT_EQ(world.sdks.admob->initializeCalls(), 1) << "AdMob always starts";
  }
}

TEST_F(Startup, TheVersionEventIsSentOncePerAppVersion) {
  struct Case {
    const char* stored;  // "AppVersion" before the run; null: absent (first run)
    const char* version;
    bool sent;
  };
  const Case table[] = {{nullptr, "1.0", true}, {"1.0", "1.0", false}, {"1.0", "1.1", true}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.version);
    second().log().Clear();
    if (c.stored != nullptr) {
      eng::PlayerPrefs::SetString("AppVersion", c.stored);
    } else {
      eng::PlayerPrefs::DeleteKey("AppVersion");
    }
    device().SetAppVersion(c.version);
    manager().Initialized = false;  // a new run of the start-up
    eng::PlayerPrefs::SetInt("UMP_initializeAds", 1);
    manager().Initialize_AdNetworks();
    driver.StepSeconds(5.2F);
    std::vector<std::string> expected = {R"(Extras {"Monetization":{"PersonalizedAds":{"True":"Unknown"}}})"};
    if (c.sent) expected.emplace_back(R"(Extras {"Monetization":{"Version":"3.0.0"}})");
    EXPECT_EQ(EventBodies(), expected);
    EXPECT_EQ(eng::PlayerPrefs::GetString("AppVersion"), c.version);
  }
}

}  // namespace
