// The consent SDK stand-in: its sandbox settings, geography, the framework's keys, the
// memory of an earlier answer, and its dialog driven through the UI.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Log.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/FuzzInput.h"

namespace {

using sdk::ump::ConsentSdk;
using sdk::ump::ConsentStatus;
using sdk::ump::FormAnswer;

// Replies arrive on the SDK thread; this keeps them for the test.
struct Replies {
  // Guards both vectors: the SDK thread appends to them while the test thread may be reading.
  std::mutex mutex;
  std::vector<std::string> texts;  // "" for success
  std::vector<std::thread::id> threads;
  // The returned function captures this, so the object must stay alive until the last pending
  // reply has run. inReply runs before the lock is taken, so it could call Texts() without
  // deadlocking on the mutex.
  sdk::ump::ErrorCallback Callback(std::function<void()> inReply = {}) {
    return [this, inReply](const std::optional<sdk::ump::FormError>& e) {
      if (inReply) inReply();
      std::lock_guard lock(mutex);
      texts.push_back(e ? e->message : "");
      threads.push_back(std::this_thread::get_id());
    };
  }
  // Returns a copy, so the caller compares it after the lock is released.
  std::vector<std::string> Texts() {
    std::lock_guard lock(mutex);
    return texts;
  }
};

TEST(ConsentSettings, TheSandboxFileAndBadInput) {
  eng::Debug::SetEchoToStderr(false);
  auto file = sdk::ump::ConsentSettings::FromFile(std::string(SALON_ASSETS_DIR) + "/sdk/sandbox_consent.json");
  EXPECT_TRUE(file.inEea);
  EXPECT_DOUBLE_EQ(file.updateSeconds, 0.8);
  EXPECT_FALSE(file.updateError);
  EXPECT_EQ(file.appName, "Salon");
  eng::LogCapture log;
  // Three of the five entries have a wrong type and cost one log line each: inEea, formError and
  // appName. The null wait and the error text are accepted values, hence the count of 3 below.
  auto bad = sdk::ump::ConsentSettings::FromJson(
      R"({"inEea": "yes", "updateSeconds": null, "updateError": "offline", "formError": 3, "appName": 1})");
  EXPECT_TRUE(bad.inEea) << "a wrong type keeps the default";
  EXPECT_LT(bad.updateSeconds, 0) << "null: never answers by itself";
  EXPECT_EQ(bad.updateError, "offline");
  EXPECT_FALSE(bad.formError);
  EXPECT_EQ(bad.appName, "Salon");
  EXPECT_EQ(log.Count("Sandbox consent:"), 3);
  // Valid JSON that is not an object leaves the defaults in place as well.
  EXPECT_TRUE(sdk::ump::ConsentSettings::FromJson("[1]").inEea);
}

// As for the ad networks' settings (fuzz/regressions/consent_settings): an update wait
// longer than a day would overflow the SDK thread's clock; it keeps the default.
TEST(ConsentSettings, AnUpdateWaitLongerThanADayKeepsTheDefault) {
  eng::Debug::SetEchoToStderr(false);
  eng::LogCapture log;
  auto s = sdk::ump::ConsentSettings::FromJson(FuzzInput("consent_settings", "wait_too_long.json"));
  EXPECT_DOUBLE_EQ(s.updateSeconds, sdk::ump::ConsentSettings{}.updateSeconds);
  EXPECT_EQ(log.Count("\"updateSeconds\" is longer than a day"), 1);
}

TEST(ConsentSdkStandIn, AnswerIsRememberedSoALaterRunMayRequestAdsAtOnce) {
  std::string dir = eng::files::MakeTempDir("consent_sdk");
  // Declared before the SDK objects and so destroyed after them, also when an ASSERT leaves the
  // test early. The error_code overload keeps a failed removal from throwing out of the
  // destructor.
  struct Cleanup {
    std::string dir;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } cleanup{dir};
  std::string prefs = eng::files::Join(dir, "default_preferences.json");
  Replies first;
  {
    // The inner scope ends this run before the second one opens the same preferences file, as two
    // launches of the app would.
    ConsentSdk run(sdk::SdkMode::Manual, ConsentSdk::ManualDefaults(), prefs);
    run.Update({}, first.Callback());
    run.ReplyUpdate();
    EXPECT_EQ(run.consentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(run.CanRequestAds());
    // The keys are on disk before the app hears of the dismissal.
    std::string seenInReply;
    run.LoadAndShowConsentFormIfRequired(
        first.Callback([&] { seenInReply = eng::KeyValueStore(prefs).GetString("IABTCF_PurposeConsents"); }));
    ASSERT_EQ(run.FormOnScreen(), sdk::ump::FormKind::Consent);
    // Id 99 lies outside the eleven purposes and leaves no trace. The others set the characters at
    // their own places, counted from 1: 1 to 4, 7, 9 and 10 give 11110010110.
    EXPECT_TRUE(run.AnswerForm(FormAnswer::Purposes({1, 2, 3, 4, 7, 9, 10, 99})));
    EXPECT_EQ(seenInReply, "11110010110");
    EXPECT_FALSE(run.AnswerForm(FormAnswer::ConsentToAll())) << "no form on screen any more";
    // threads is read directly here, so the test takes the lock itself. The guard is declared
    // after run and therefore released before run is destroyed.
    std::lock_guard lock(first.mutex);
    EXPECT_NE(first.threads.front(), std::this_thread::get_id()) << "replies come on the SDK's thread";
  }
  Replies second;
  ConsentSdk later(sdk::SdkMode::Manual, ConsentSdk::ManualDefaults(), prefs);
  later.Update({}, second.Callback());
  later.ReplyUpdate();
  EXPECT_EQ(later.consentStatus(), ConsentStatus::Obtained);
  EXPECT_TRUE(later.CanRequestAds());
  EXPECT_EQ(later.privacyOptionsRequirementStatus(), sdk::ump::PrivacyOptionsRequirementStatus::Required);
  EXPECT_EQ(later.preferences().GetInt("IABTCF_gdprApplies"), 1);
  later.LoadAndShowConsentFormIfRequired(second.Callback());
  // Waits for the reply to the form call, which arrives although no form was shown: one empty text
  // for the update and one for this call.
  later.Flush();
  EXPECT_EQ(later.FormsShown(), 0);
  EXPECT_EQ(second.Texts(), (std::vector<std::string>{"", ""}));
}

TEST(ConsentSdkStandIn, OutsideTheEeaNothingIsRequiredUnlessTheDebugGeographySaysSo) {
  ConsentSdk sdk(sdk::SdkMode::Manual, ConsentSdk::ManualDefaults());
  sdk.SetInEea(false);
  Replies r;
  sdk.Update({}, r.Callback());
  sdk.ReplyUpdate();
  EXPECT_EQ(sdk.consentStatus(), ConsentStatus::NotRequired);
  // The fallback of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(sdk.preferences().GetInt("IABTCF_gdprApplies", -1), 0);
  sdk.ShowPrivacyOptionsForm(r.Callback());
  sdk.Flush();
  EXPECT_EQ(r.Texts().back(), "Privacy options form is not required.");
  sdk::ump::ConsentRequestParameters debug;
  // The debug geography wins over SetInEea(false): the same SDK goes from NotRequired to Required
  // on its second update.
  debug.debugSettings = sdk::ump::ConsentDebugSettings{sdk::ump::DebugGeography::EEA, {"HASH_"}};
  sdk.Update(debug, r.Callback());
  sdk.ReplyUpdate();
  EXPECT_EQ(sdk.consentStatus(), ConsentStatus::Required);
}

TEST(ConsentSdkStandIn, TheSandboxAnswersByItselfAfterItsDelayOrWithItsError) {
  sdk::ump::ConsentSettings settings;
  // With no delay the reply is due at once, so Flush is enough and the test need not sleep.
  settings.updateSeconds = 0;
  ConsentSdk sandbox(sdk::SdkMode::Sandbox, settings);
  Replies r;
  sandbox.Update({}, r.Callback());
  sandbox.Flush();
  EXPECT_EQ(r.Texts(), std::vector<std::string>{""});
  settings.updateError = "offline";
  // A fresh SDK, because the first has already had a successful update and could no longer show
  // that a failed one leaves the status at Unknown.
  ConsentSdk failing(sdk::SdkMode::Sandbox, settings);
  failing.Update({}, r.Callback());
  failing.Flush();
  EXPECT_EQ(r.Texts().back(), "offline");
  EXPECT_EQ(failing.consentStatus(), ConsentStatus::Unknown) << "an error changes nothing";
}

// The dialog over a headless UI: the player's taps reach the SDK as the answer.
class Dialog : public ::testing::Test {
 protected:
  // Runs after the members below are built, so the dialog is created before this SDK is installed
  // and has to find it later.
  Dialog() {
    eng::Debug::SetEchoToStderr(false);
    sdks.consent = std::make_shared<ConsentSdk>();
    sdk::Install(sdks);
  }
  ~Dialog() override { sdk::Install({}); }
  // The tap goes to the middle of two opposite corners on the screen, so layout and event handling
  // take part as well as the button. A failed ASSERT returns from Tap only; the calling test goes
  // on.
  void Tap(eng::ui::Button* button) {
    ASSERT_NE(button, nullptr);
    eng::Vec2 c[4];
    button->gameObject().GetComponent<eng::ui::RectTransform>()->GetScreenCorners(c);
    driver.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
  }
  // The form can be asked for only once the update is answered, and the step then gives the dialog
  // a frame in which to show it. Both replies go to r: the update's now, the form's when it is
  // dismissed.
  void OpenForm(Replies& r) {
    sdk::Consent().Update({}, r.Callback());
    sdk::Consent().ReplyUpdate();
    sdk::Consent().LoadAndShowConsentFormIfRequired(r.Callback());
    driver.Step();
  }
  sdk::SdkSet sdks;
  // The driver, the UI system, the event system and the dialog are each made from the engine, so
  // it has to be declared above them.
  eng::Engine engine;
  eng::FrameDriver driver{engine};
  eng::ui::UiSystem ui{engine};
  eng::ui::EventSystem& events = engine.CreateObject("EventSystem").AddComponent<eng::ui::EventSystem>();
  sdk::ConsentDialog& dialog = sdk::ConsentDialog::Create(engine);
};

TEST_F(Dialog, ChosenPurposesAreTheAnswerAndTheDialogGoes) {
  driver.Step();
  EXPECT_FALSE(dialog.visible());
  Replies r;
  OpenForm(r);
  ASSERT_TRUE(dialog.visible());
  EXPECT_EQ(dialog.FindButton("Confirm choices"), nullptr) << "first page";
  Tap(dialog.FindButton("Manage options"));
  ASSERT_TRUE(dialog.showingPurposes());
  // The last tap takes purpose 3 back. Purposes 1, 2, 4, 7, 9 and 10 remain, so the third
  // character of 11010010110 is 0.
  for (int p : {1, 2, 3, 4, 7, 9, 10, 3}) Tap(dialog.FindButton("Purpose " + std::to_string(p)));  // 3 twice: off
  Tap(dialog.FindButton("Confirm choices"));
  // The answer is handled on the SDK's thread; reading the key without this wait could come too
  // early.
  sdk::Consent().Flush();
  EXPECT_EQ(sdk::Consent().preferences().GetString("IABTCF_PurposeConsents"), "11010010110");
  EXPECT_EQ(r.Texts(), (std::vector<std::string>{"", ""}));
  driver.Step();
  EXPECT_FALSE(dialog.visible());
}

TEST_F(Dialog, DoNotConsentRefusesEveryPurpose) {
  Replies r;
  OpenForm(r);
  Tap(dialog.FindButton("Do not consent"));
  sdk::Consent().Flush();
  // A refusal is stored as eleven zeros, not as a missing key, which GetString would not return in
  // this form.
  EXPECT_EQ(sdk::Consent().preferences().GetString("IABTCF_PurposeConsents"), "00000000000");
}

}  // namespace
