// The start-up scene end to end, headless: the first run's policy panel and consent
// form answered through the pointer, the start-up in order, and a second entry.
#include <algorithm>
#include <string>
#include <vector>

#include "../monetization/MonetizationFixture.h"
#include "platform/android/ANRSucker.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/ui/EventSystem.h"
#include "scenes/AdTestScene.h"
#include "scenes/SplashScene.h"
#include "startup/SplashManager.h"
#include "startup/SplashPolicyPanel.h"

namespace {

// The cases run on the engine, frame driver and consent service of the monetization fixture, and
// add helpers for pointer taps and for reading the start-up log. Stored preferences decide the
// path: with PrivacyPolicy unset the policy panel comes up, and with it set to 1 before the scene
// loads the panel stays away.
class SplashScene : public MonetizationTest {
 protected:
  // HostSetup here is this class's own, which hides the base's. The base constructor calls it
  // before any member of this class exists, so it has to stay static.
  SplashScene() : MonetizationTest(HostSetup) { eng::Debug::SetEchoToStderr(false); }
  // The monetization test's host on the game's scene files, with the UI's events and
  // the consent form (nothing drawn).
  static HostConfig HostSetup(const std::string& dataPath) {
    HostConfig c = MonetizationTest::HostSetup(dataPath);
    c.name = "splash scene test";
    c.assetsPath = SALON_GAME_ASSETS;
    c.screen = HostScreen::Events;
    c.consentDialog = true;
    return c;
  }
  // The watchdog is static state that a first run leaves running. This body runs before the base
  // fixture is destroyed, so the next case starts without it.
  ~SplashScene() override { android::ANRSucker::Reset(); }
  // Corners 0 and 2 are opposite, so their midpoint is the centre: (100, 200) and (300, 260) give
  // a tap at (200, 230). A null object fails the test but returns only from this helper; the
  // caller goes on.
  void TapCentre(eng::GameObject* go) {
    ASSERT_NE(go, nullptr);
    eng::Vec2 c[4];
    go->GetComponent<eng::ui::RectTransform>()->GetScreenCorners(c);
    driver.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
  }
  // Null means that the panel is not showing, whether the manager or the panel is missing or the
  // panel is inactive. The cases use it both ways: non-null while the policy is asked for, null
  // once it is accepted.
  eng::GameObject* AcceptButton() {
    auto* splash = engine.FindObjectOfType<SplashManager>();
    eng::GameObject* panel = splash != nullptr ? splash->PolicyPanel.get() : nullptr;
    if (panel == nullptr || !panel->activeInHierarchy()) return nullptr;
    return &panel->GetComponent<SplashPolicyPanel>()->m_AcceptBtn->gameObject();
  }
  // The matches are case-sensitive parts of words: "Initializ" takes both "Initializing" and
  // "Initialized", and "Consent" also takes "PurposeConsents". The lines keep their logged order,
  // so comparing the result checks the order of the start-up too.
  std::vector<std::string> StartupLines() {
    std::vector<std::string> out;
    for (const auto& l : android::TBMonetization::Lines()) {
      if (l.find("Initializ") != std::string::npos || l.find("Consent") != std::string::npos ||
          l.find("isPersonalized") != std::string::npos)
        out.push_back(l);
    }
    return out;
  }
  // Bound once the base constructor has built the engine. The lookup is dereferenced unchecked, so
  // it relies on consentDialog being set in HostSetup.
  sdk::ConsentDialog& dialog = *engine.FindObjectOfType<sdk::ConsentDialog>(true);
};

TEST_F(SplashScene, AFirstRunAsksForThePolicyAndConsentThenStartsTheAdsInOrder) {
  EXPECT_EQ(RegisterSplashScene(engine), 0) << "the first build index";
  engine.LoadSceneNow(kSplashScene);
  driver.Step(2);
  eng::GameObject* loading = engine.FindIncludingInactive("SplashLoadingCanvas");
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->activeSelf());
  ASSERT_NE(AcceptButton(), nullptr) << "the policy panel is up";
  driver.StepSeconds(2);
  EXPECT_TRUE(consent().Requests().empty()) << "nothing starts before the policy is accepted";

  TapCentre(AcceptButton());
  EXPECT_TRUE(loading->activeSelf()) << "the follow-up ran";
  EXPECT_EQ(AcceptButton(), nullptr);
  driver.StepSeconds(1.1F);
  ASSERT_TRUE(consent().ReplyUpdate());
  // The reply is handled in a frame, so the form is looked for only after this step.
  driver.Step();
  ASSERT_TRUE(dialog.visible());
  TapCentre(&dialog.FindButton("Consent")->gameObject());
  driver.StepSeconds(5);

  // The whole list is compared, so a missing, repeated or reordered line fails as much as a wrong
  // one.
  EXPECT_EQ(StartupLines(), (std::vector<std::string>{
                                "I Initializing Ads v3.0.0",
                                "I PurposeConsents = 11111111111, gdprApplies = 1",
                                "I Consent is gathered with status : Obtained",
                                "I Applying Consent Settings.",
                                "I Initializing Applovin...",
                                "I Initializing Admob...",
                                "I isPersonalized = True, isEurArea = True",
                            }));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("PrivacyPolicy"), 1);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("UMP_initializeAds"), 1);
  EXPECT_TRUE(android::ANRSucker::watchdog() != nullptr && android::ANRSucker::watchdog()->running());
}

TEST_F(SplashScene, EnteringItAgainRefusesASecondStartAndKeepsOneSetOfPersistentObjects) {
  // Both preferences have to be in place before the scene loads, as if an earlier run had stored
  // the answers.
  eng::PlayerPrefs::SetInt("PrivacyPolicy", 1);
  eng::PlayerPrefs::SetInt("UMP_initializeAds", 1);
  RegisterSplashScene(engine);
  engine.LoadSceneNow(kSplashScene);
  driver.Step();
  EXPECT_EQ(AcceptButton(), nullptr) << "accepted before: no panel";
  EXPECT_EQ(engine.Find("MonetizationDebugger"), nullptr);
  engine.LoadScene(kSplashScene);
  driver.Step(2);
  auto lines = android::TBMonetization::Lines();
  // The first entry logs the start and the second logs only the refusal, so each line is there
  // exactly once after two entries.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "I Initializing Ads v3.0.0"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "E Ads v3.0.0 already Initialized"), 1);
  EXPECT_TRUE(engine.Find("SplashLoadingCanvas") != nullptr) << "the follow-up runs again";
  EXPECT_EQ(engine.FindObjectsOfType<AdsManager>().size(), 1U);
  EXPECT_EQ(engine.FindObjectsOfType<eng::ui::EventSystem>().size(), 1U);
}

TEST_F(SplashScene, TheAdTestSceneOffersEveryOperation) {
  eng::PlayerPrefs::SetInt("PrivacyPolicy", 1);  // no policy panel over the buttons
  RegisterAdTestScene(engine);
  engine.LoadSceneNow(kAdTestScene);
  driver.Step();
  // EXPECT rather than ASSERT lets the loop go on, so one run names every missing button.
  for (const char* caption : {"Interstitial", "Rewarded", "Banner Show", "Banner Hide", "Banner Destroy", "MREC Show",
                              "MREC Hide", "MREC Destroy", "Privacy Policy", "Reload Scene", "Consent Form"}) {
    EXPECT_NE(engine.Find(std::string("TestAdsCanvas/") + caption), nullptr) << caption;
  }
  TapCentre(engine.Find("TestAdsCanvas/Rewarded"));
  EXPECT_EQ(AnalyticsManager::PlacementName, "TestAds_Count") << "a tap reaches the ads manager";
}

}  // namespace
