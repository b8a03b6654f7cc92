/*
 * Checks the small parts around the ads: stored switches, the test unit table, reachability, the
 * device log, toasts, the settings reader and the overlay that keeps an item locked until a
 * reward. Results are read where the code leaves them, in the preference store, the log lines and
 * the toast history. An overlay needs a driver step after it is made before it shows its stored
 * state. The click test also needs running networks and a loaded rewarded ad.
 */
#include "../monetization/MonetizationFixture.h"
#include "ads/AdConstants.h"
#include "ads/MobileToast.h"
#include "ads/MonetizationLogger.h"
#include "ads/RewardedAdAdapter.h"
#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"

namespace {

using Flags = MonetizationTest;

// A key that was never set reads as off, and so does a stored 2. Switching the logs on also shows
// a short toast. Both setters save before they return, so a crash straight afterwards would not
// lose the choice.
TEST_F(Flags, LogSwitchAndPolicyReadMissingAsOffAndPersistWhenSet) {
  EXPECT_FALSE(AdConstants::UseLogs());
  EXPECT_FALSE(AdConstants::PolicyAccepted());
  eng::PlayerPrefs::SetInt("UseLogs", 2);
  EXPECT_FALSE(AdConstants::UseLogs()) << "only exactly 1 counts";
  AdConstants::EnableLogs();
  EXPECT_TRUE(AdConstants::UseLogs());
  auto toasts = android::ToastBoard::Get().History();
  ASSERT_EQ(toasts.size(), 1U);
  EXPECT_EQ(toasts[0].text, "Logs Enabled");
  EXPECT_FALSE(toasts[0].isLong);
  AdConstants::AcceptPolicy();
  EXPECT_TRUE(AdConstants::PolicyAccepted());
  EXPECT_FALSE(engine.prefs().dirty()) << "both writers flush the store";
}

TEST_F(Flags, TestAdUnitTable) {
  // The network's published sample ids, whatever the settings file says: an edited file
  // must not turn the test screen's requests into live ones.
  MonetizationSettings::SetCurrent(MonetizationSettings::FromJson(
      R"({"testAdUnits": {"Banner": "ca-app-pub-1111111111111111/2222222222", "NativeAd": "live"}})"));
  // The attempt to override the units is noted in one log line that names the setting, and the ids
  // expected below stay as they were.
  auto lines = android::TBMonetization::Lines();
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_NE(lines[0].find("testAdUnits"), std::string::npos) << lines[0];
  EXPECT_EQ(AdConstants::GetAdmobTestID(AdFormat::Banner), "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(AdConstants::GetAdmobTestID(AdFormat::MREC), AdConstants::GetAdmobTestID(AdFormat::Banner));
  EXPECT_EQ(AdConstants::GetAdmobTestID(AdFormat::Interstitial), "ca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(AdConstants::GetAdmobTestID(AdFormat::Rewarded), "ca-app-pub-3940256099942544/5224354917");
  EXPECT_EQ(AdConstants::GetAdmobTestID(AdFormat::AppOpen), "ca-app-pub-3940256099942544/9257395921");
  EXPECT_EQ(AdConstants::GetAdmobTestID(AdFormat::NativeAd), "ca-app-pub-3940256099942544/2247696110");
  EXPECT_EQ(AdConstants::GetAdmobTestID(AdFormat::RewardedInt), "");
  EXPECT_EQ(AdConstants::GetAdmobTestID(AdFormat::Collapsible), "");
  // 42 is outside the named formats, so the lookup must also cope with a value it has no entry
  // for.
  EXPECT_EQ(AdConstants::GetAdmobTestID(static_cast<AdFormat>(42)), "");
}

TEST_F(Flags, InternetAvailableFollowsAnyReachability) {
  EXPECT_TRUE(AdConstants::InternetAvailable());
  // Mobile data counts as a connection just like the state the test starts in; NotReachable is
  // what turns the answer to false.
  device().SetReachability(eng::NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(AdConstants::InternetAvailable());
  device().SetReachability(eng::NetworkReachability::NotReachable);
  EXPECT_FALSE(AdConstants::InternetAvailable());
}

// Three calls give four lines, because LogException writes its message and then a second line with
// the exception's own text. The log file must hold the same lines as the list in memory, each
// closed by a newline.
TEST_F(Flags, LoggerReachesTheDeviceLibraryAndItsFile) {
  std::string dir = eng::files::MakeTempDir("monlog");
  std::string file = eng::files::Join(dir, "monetization.log");
  android::TBMonetization::SetLogFile(file);
  eng::Debug::SetEnabled(false);  // the device log does not follow the debug switch
  MonetizationLogger::Log("a");
  MonetizationLogger::LogWarning("b");
  MonetizationLogger::LogException("c", std::logic_error("why"));
  const auto lines = android::TBMonetization::Lines();
  ASSERT_EQ(lines.size(), 4U) << "the exception adds a second error line";
  EXPECT_EQ(lines[0], "I a");
  EXPECT_EQ(lines[1], "W b");
  EXPECT_EQ(lines[2], "E c");
  // The second exception line is held only to its E prefix and to containing the exception's text,
  // so the wording around it may change.
  EXPECT_EQ(lines[3].rfind("E ", 0), 0U) << lines[3];
  EXPECT_NE(lines[3].find("why"), std::string::npos) << lines[3];
  auto text = eng::files::ReadAll(file);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n") << "every line, in order";
}

// A toast asked for without an activity is dropped, not kept for later: the history holds just the
// two shown after the activity is back. The long one lasts 3.5 s and the short one 2 s, so the
// second ends 5.5 s after the first begins.
TEST_F(Flags, ToastWithoutAnActivityIsSilentlySkipped) {
  android::SetActivityAvailable(false);
  MobileToast::Show("x", true);
  EXPECT_TRUE(android::ToastBoard::Get().History().empty());
  android::SetActivityAvailable(true);
  MobileToast::Show("long", true);
  MobileToast::Show("short", false);
  auto t = android::ToastBoard::Get().History();
  ASSERT_EQ(t.size(), 2U);
  EXPECT_DOUBLE_EQ(t[0].until - t[0].from, 3.5);
  EXPECT_DOUBLE_EQ(t[1].from, t[0].until) << "toasts queue one after another";
  EXPECT_DOUBLE_EQ(t[1].until - t[1].from, 2.0);
}

// Three bad sources leave one log line each: a missing file, text that is not JSON, and a number
// where PingTarget should be a string. In the last case only the wrong field falls back to its
// default; the key inside "max" and the policy beside it are still taken.
TEST_F(Flags, SettingsFileMissingOrBadGivesDefaultsAndALogLine) {
  auto defaults = MonetizationSettings::Defaults();
  engine.resources().SetAssetsRoot(eng::files::MakeTempDir("noassets"));
  auto missing = MonetizationSettings::Load(engine.resources());
  EXPECT_EQ(missing.MaxSDKKey, defaults.MaxSDKKey);
  auto bad = MonetizationSettings::FromJson("{not json");
  EXPECT_EQ(bad.PingTarget, defaults.PingTarget);
  auto typed = MonetizationSettings::FromJson(R"({"PingTarget": 8, "max": {"MaxSDKKey": "k"}, "PrivacyPolicy": "p"})");
  EXPECT_EQ(typed.PingTarget, defaults.PingTarget);
  EXPECT_EQ(typed.MaxSDKKey, "k");
  EXPECT_EQ(typed.PrivacyPolicy, "p");
  auto lines = android::TBMonetization::Lines();
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_NE(lines[2].find("PingTarget"), std::string::npos);
}

TEST_F(Flags, TheShippedSettingsFileHoldsTheTestUnitsAndThePingTarget) {
  engine.resources().SetAssetsRoot(SALON_ASSETS_DIR);
  auto s = MonetizationSettings::Load(engine.resources());
  // A failed read would give the defaults and a log line, so the empty log shows that the values
  // below come from the file.
  EXPECT_TRUE(android::TBMonetization::Lines().empty()) << "the shipped file reads cleanly";
  EXPECT_EQ(s.PingTarget, "8.8.8.8");
  EXPECT_FALSE(s.MaxSDKKey.empty());
}

// An overlay on an item button: locked until its reward runs, unlocked for good after.
class OverlayTest : public MonetizationTest {
 protected:
  // The name matters: the overlay stores its unlock in the preferences under its object's name, so
  // two overlays with the same name would share one unlock.
  RewardedAdAdapter* MakeOverlay(const std::string& name) {
    eng::Engine::Batch batch(engine);
    eng::GameObject& item = engine.CreateObject("Item");
    item.AddComponent<eng::ui::Button>();
    eng::GameObject& overlay = engine.CreateObject(name, &item.transform());
    overlay.AddComponent<eng::ui::Button>();
    auto& adapter = overlay.AddComponent<RewardedAdAdapter>();
    adapter.PlacementName = "UnlockChar";
    return &adapter;
  }
};

// The stored 1 is set before the overlay exists, because the overlay reads it as it starts. The
// unlocked one hides and leaves its button usable; the locked one stays visible and holds its
// button disabled.
TEST_F(OverlayTest, AnUnlockedOverlayHidesItselfAndALockedOneWaitsForItsReward) {
  eng::PlayerPrefs::SetInt("Unlocked_1", 1);
  auto* open = MakeOverlay("Unlocked_1");
  auto* locked = MakeOverlay("Locked_1");
  driver.Step();
  EXPECT_FALSE(open->gameObject().activeSelf());
  EXPECT_TRUE(open->CurrBtn->interactable);
  EXPECT_TRUE(locked->gameObject().activeSelf());
  EXPECT_FALSE(locked->CurrBtn->interactable);

  // Calls the reward's handler directly, without any ad, to check the unlock alone: overlay
  // hidden, button enabled, 1 stored and saved.
  locked->OnComp();
  EXPECT_FALSE(locked->gameObject().activeSelf());
  EXPECT_TRUE(locked->CurrBtn->interactable);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Locked_1"), 1);
  EXPECT_FALSE(engine.prefs().dirty()) << "the earned unlock is saved at once";
}

// Follows the whole way from the click to the stored unlock: the click sets the placement and
// shows the loaded ad, and the earned reward then hides the overlay and stores 1 under its name.
TEST_F(OverlayTest, ClickingTheOverlayAsksForARewardedAdWithItsPlacement) {
  Build();
  StartNetworks();
  auto* overlay = MakeOverlay("Locked_2");
  driver.StepSeconds(5.2F);  // MAX asks for its first rewarded ad 5 s after start-up
  ASSERT_TRUE(max().FillLoad("Rewarded"));
  Settle();
  // Emitting the event directly leaves pointer input and hit testing out of the test.
  overlay->GetComponent<eng::ui::Button>()->onClick.Emit();
  EXPECT_EQ(AnalyticsManager::PlacementName, "UnlockChar");
  ASSERT_TRUE(max().OnScreen());
  max().EarnReward();
  Settle();
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Locked_2"), 1);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
}

}  // namespace
