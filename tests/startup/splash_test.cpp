// The policy gate of the start-up scene and its hidden "Use Logs" switch.
#include <string>
#include <vector>

#include "../monetization/MonetizationFixture.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/ui/UiSystem.h"
#include "startup/MonetizationDebugger.h"
#include "startup/SplashCallback.h"
#include "startup/SplashLoadingDummy.h"
#include "startup/SplashManager.h"
#include "startup/SplashPolicyPanel.h"

namespace {

// Notes what the follow-up saw when it ran.
class FollowUp : public SplashCallback {
 public:
  // Holds one entry per call, so comparing it with a single-entry list also proves the follow-up
  // ran exactly once.
  std::vector<std::string> seen;
  eng::Ref<SplashManager> splash;
  void OnPolicyAccepted() override {
    AdsManager* m = AdsManager::Instance.get();
    eng::GameObject* panel = splash ? splash->PolicyPanel.get() : nullptr;
    // The -1 default tells an absent flag from a stored 0.
    seen.push_back(std::string("ads started ") + (m != nullptr && m->Initialized ? "yes" : "no") + ", policy " +
                   std::to_string(eng::PlayerPrefs::GetInt("PrivacyPolicy", -1)) + ", panel " +
                   (panel == nullptr      ? "none"
                    : panel->activeSelf() ? "shown"
                                          : "hidden"));
  }
};

class Splash : public MonetizationTest {
 protected:
  void SetUp() override {
    engine.resources().SetAssetsRoot(SALON_ASSETS_DIR);  // the policy panel's template file
    Build();
  }
  // The start-up scene's splash object, begun.
  SplashManager& Begin() {
    eng::GameObject& go = engine.CreateObject("SplashManager");
    followUp = &go.AddComponent<FollowUp>();
    auto& splash = go.AddComponent<SplashManager>();
    // Wired in both directions before the first step, because with the policy already accepted the
    // follow-up runs within that very frame.
    splash.Callback = *followUp;
    followUp->splash = splash;
    driver.Step();
    return splash;
  }
  // Null when no policy panel was made, as happens once the policy has been accepted.
  SplashPolicyPanel* Panel(SplashManager& s) {
    eng::GameObject* p = s.PolicyPanel.get();
    return p != nullptr ? p->GetComponent<SplashPolicyPanel>() : nullptr;
  }
  FollowUp* followUp = nullptr;
};

TEST_F(Splash, UntilThePolicyIsAcceptedOnlyThePanelAndTheDebugSwitchAppear) {
  // Only a stored 1 counts as accepted: 0, 2 and an absent flag must all leave the gate closed.
  for (int stored : {-1, 0, 2}) {  // -1: absent
    SCOPED_TRACE(stored);
    if (stored < 0) {
      eng::PlayerPrefs::DeleteKey("PrivacyPolicy");
    } else {
      eng::PlayerPrefs::SetInt("PrivacyPolicy", stored);
    }
    SplashManager& splash = Begin();
    ASSERT_NE(Panel(splash), nullptr);
    EXPECT_TRUE(splash.PolicyPanel->activeInHierarchy());
    EXPECT_NE(engine.Find("MonetizationDebugger"), nullptr);
    EXPECT_FALSE(manager().Initialized);
    EXPECT_TRUE(followUp->seen.empty());
    // The panel and the debug switch are objects of their own and are destroyed separately. The
    // step after that lets the removal take effect, so the next round cannot find this round's
    // objects.
    engine.Destroy(splash.gameObject());
    engine.Destroy(*splash.PolicyPanel);
    engine.Destroy(*engine.Find("MonetizationDebugger"));
    driver.Step();
  }
}

TEST_F(Splash, AcceptStartsTheAdsAndTheFollowUpBeforeStoringTheFlagAndHidingThePanel) {
  SplashManager& splash = Begin();
  Panel(splash)->m_AcceptBtn->onClick.Emit();
  // The note fixes the order: when the follow-up ran, the ads had started, the flag was still
  // absent (-1) and the panel was still up.
  EXPECT_EQ(followUp->seen, std::vector<std::string>{"ads started yes, policy -1, panel shown"});
  EXPECT_EQ(eng::PlayerPrefs::GetInt("PrivacyPolicy"), 1);
  // A second store opened on the same path reads what is on disk, so a value that had only been
  // set in memory would fail here.
  EXPECT_EQ(eng::KeyValueStore(engine.prefs().path()).GetInt("PrivacyPolicy"), 1) << "saved at once";
  ASSERT_NE(splash.PolicyPanel.get(), nullptr) << "hidden, not removed";
  EXPECT_FALSE(splash.PolicyPanel->activeSelf());
  auto lines = android::TBMonetization::Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "I Initializing Ads v3.0.0"), 1);
}

TEST_F(Splash, AnAcceptedPolicyStartsEverythingInTheFirstFrame) {
  eng::PlayerPrefs::SetInt("PrivacyPolicy", 1);
  SplashManager& splash = Begin();
  // "panel none" means the panel was never created, not that it was made and then hidden.
  EXPECT_EQ(followUp->seen, std::vector<std::string>{"ads started yes, policy 1, panel none"});
  EXPECT_EQ(splash.PolicyPanel.get(), nullptr);
  EXPECT_EQ(engine.Find("MonetizationDebugger"), nullptr);
}

TEST_F(Splash, ThePolicyButtonOpensThePolicyAsOftenAsAskedAndStartsNothing) {
  manager().PrivacyPolicy = "https://example.org/privacy";
  SplashManager& splash = Begin();
  Panel(splash)->m_PolicyBtn->onClick.Emit();
  Panel(splash)->m_PolicyBtn->onClick.Emit();
  EXPECT_EQ(device().record().openedUrls,
            (std::vector<std::string>{"https://example.org/privacy", "https://example.org/privacy"}));
  // Reading the policy is not accepting it, so the gate stays closed.
  EXPECT_FALSE(manager().Initialized);
  EXPECT_TRUE(splash.PolicyPanel->activeSelf());
}

TEST_F(Splash, AMissingTemplateIsLoggedAndNothingStarts) {
  eng::GameObject& go = engine.CreateObject("SplashManager");
  auto& splash = go.AddComponent<SplashManager>();
  // Changed before the first step, which is when the panel's template is looked up.
  splash.resourcePath = "Prefabs/Nothing";
  driver.Step();
  auto lines = android::TBMonetization::Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "E No policy panel template at \"Prefabs/Nothing\""), lines.end());
  EXPECT_FALSE(manager().Initialized);
}

TEST_F(Splash, TheFollowUpShowsTheLoadingCanvas) {
  eng::GameObject& canvas = engine.CreateObject("LoadingCanvas");
  canvas.SetActive(false);
  auto& dummy = engine.CreateObject("Dummy").AddComponent<SplashLoadingDummy>();
  dummy.Canvas = canvas;
  dummy.NextScene = "NotRegistered";
  // Called directly, without a splash manager, so only the follow-up's own work is seen.
  dummy.OnPolicyAccepted();
  EXPECT_TRUE(canvas.activeSelf());
  // Gives a scene change a few frames to happen, so that the unchanged name below means something.
  driver.Step(3);
  EXPECT_EQ(engine.activeScene().name, "Untitled") << "an unknown next scene is not loaded";
}

class UseLogsSwitch : public Splash {
 protected:
  eng::ui::UiSystem ui{engine};  // runs the debug GUI
  // The switch covers the bottom-right fifth of the width and quarter of the height.
  void TapArea() { driver.Tap({1800, 1000}); }
  // Counts by exact text over the whole history, so toasts with another text do not disturb the
  // number.
  int Toasts() {
    int n = 0;
    for (const auto& t : android::ToastBoard::Get().History()) n += t.text == "Logs Enabled" ? 1 : 0;
    return n;
  }
};

TEST_F(UseLogsSwitch, TheFifthTapSwitchesLoggingOnAndTheSwitchGoesAfterTenSeconds) {
  Begin();
  auto* debugger = engine.FindObjectOfType<MonetizationDebugger>();
  ASSERT_NE(debugger, nullptr);
  // The area starts at four fifths of the width and three quarters of the height. On 1920 by 1080
  // that is 1536 and 810, leaving 384 by 270, and the tap at (1800, 1000) falls inside it.
  EXPECT_FLOAT_EQ(debugger->bottomRight.x, 1536);
  EXPECT_FLOAT_EQ(debugger->bottomRight.y, 810);
  EXPECT_FLOAT_EQ(debugger->bottomRight.w, 384);
  EXPECT_FLOAT_EQ(debugger->bottomRight.h, 270);
  driver.Tap({100, 100});  // outside: not counted
  // One short of the five needed: nothing may be shown, stored or switched on yet.
  for (int i = 0; i < 4; ++i) TapArea();
  EXPECT_EQ(debugger->logsCount, 4);
  EXPECT_EQ(Toasts(), 0);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("UseLogs"));
  EXPECT_FALSE(eng::Debug::IsEnabled());
  TapArea();
  EXPECT_EQ(Toasts(), 1);
  // Read through a second store on the same file, which proves the flag reached the disk.
  EXPECT_EQ(eng::KeyValueStore(engine.prefs().path()).GetInt("UseLogs"), 1) << "saved at once";
  EXPECT_TRUE(eng::Debug::IsEnabled());
  TapArea();
  EXPECT_EQ(Toasts(), 1) << "the sixth tap does nothing";
  driver.StepSeconds(10);
  EXPECT_EQ(engine.Find("MonetizationDebugger"), nullptr);
}

}  // namespace
