// The consent flow: the purpose check, the two time limits (real time), late replies,
// errors, the privacy options form and its settings button.
#include <optional>
#include <string>
#include <vector>

#include "../monetization/MonetizationFixture.h"
#include "platform/engine/KeyValueStore.h"
#include "startup/AdmobConsentController.h"
#include "startup/ConsentPreferences.h"

namespace {

using sdk::ump::FormAnswer;

// Runs the consent controller through its outcomes and compares completion texts, stored flags and
// log lines. A test calls Gather, then plays the SDK's part: ReplyUpdate or FailUpdate settles the
// request, and AnswerForm closes a form that came up. The time limits count only in the coroutine
// that Wait starts, so tests without it cannot time out. Flags land in PlayerPrefs, purposes are
// read from the SDK's own preferences. One test builds two engines over the same data folder to
// follow what is stored between runs, and a derived fixture adds the settings button and its
// loading panel.
class Consent : public MonetizationTest {
 protected:
  void SetUp() override { Build(); }
  AdmobConsentController& controller() { return *manager().ConsentSettings; }
  eng::KeyValueStore& tcf() { return consent().preferences(); }
  // The default of -1 separates a key that was not written from a stored 0.
  static int Flag(const char* key) { return eng::PlayerPrefs::GetInt(key, -1); }

  // Completion texts in arrival order ("" for success).
  std::vector<std::string> done;
  void Gather(bool debug = false, bool underAge = false) {
    controller().GatherConsent(debug, underAge, [this](const std::optional<std::string>& text) {
      // The lock lets the completion arrive on another thread while the test reads the list
      // through Done.
      std::lock_guard lock(doneMutex);
      done.push_back(text.value_or(""));
    });
  }
  // Returns a copy made under the lock, so the caller can compare it while further texts arrive.
  std::vector<std::string> Done() {
    std::lock_guard lock(doneMutex);
    return done;
  }
  // The controller's wait, as the start-up runs it.
  eng::Coroutine Wait() { return controller().StartCoroutine(controller().WaitForConsentForm()); }
  std::mutex doneMutex;
};

TEST_F(Consent, PurposeCheckNeedsPurposes1To4And7And9And10) {
  // One row of the table: the stored signals and the personalisation expected from them.
  struct Case {
    std::optional<std::string> purposes;  // none: the key is absent
    int gdprApplies{};
    bool personalized{};
  };
  // A row is personalised when the text has at least 10 characters and a 1 at indexes 0 to 3, 6, 8
  // and 9. For 1111110111 index 6 is 0, so purpose 7 is refused and the result is false.
  // gdprApplies varies between rows to show that it does not affect this result.
  const Case table[] = {
      {"11111111111", 1, true},  // everything granted
      {"0111111111", 1, false},  // purpose 1 refused
      {"1011111111", 1, false},  // purpose 2 refused
      {"1101111111", 0, false},  // purpose 3 refused
      {"1110111111", 1, false},  // purpose 4 refused
      {"1111011111", 1, true},   // purpose 5 refused: not needed
      {"1111101111", 0, true},   // purpose 6 refused: not needed
      {"1111110111", 0, false},  // purpose 7 refused
      {"1111111011", 1, true},   // purpose 8 refused: not needed
      {"1111111101", 1, false},  // purpose 9 refused
      {"1111111110", 1, false},  // purpose 10 refused
      {"11111111110", 1, true},  // purpose 11 refused: not needed
      {"1111111111", 1, true},   // exactly 10 characters: long enough
      {"111111111", 1, false},   // 9 characters
      {"", 1, false},            // empty
      {std::nullopt, 0, false},  // never written
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.purposes.value_or("<absent>"));
    tcf().DeleteAll();
    // An absent key and an empty text are separate rows; both are logged as empty and both end as
    // not personalised.
    if (c.purposes) tcf().SetString("IABTCF_PurposeConsents", *c.purposes);
    tcf().SetInt("IABTCF_gdprApplies", c.gdprApplies);
    eng::PlayerPrefs::DeleteKey("UMP_isPersonalized");
    android::TBMonetization::ClearLines();
    controller().CheckPurposeConsent();
    EXPECT_EQ(AdmobConsentController::isPersonalized(), c.personalized);
    EXPECT_EQ(Flag("UMP_isPersonalized"), c.personalized ? 1 : 0) << "written, not left at its default";
    // The area flag follows gdprApplies alone, whatever the purposes say.
    EXPECT_EQ(AdmobConsentController::isEurArea(), c.gdprApplies == 1);
    // The whole log must be this one line, so a short, empty or absent purpose text brings no
    // warning.
    EXPECT_EQ(android::TBMonetization::Lines(),
              std::vector<std::string>{"I PurposeConsents = " + c.purposes.value_or("") +
                                       ", gdprApplies = " + std::to_string(c.gdprApplies)});
  }
}

TEST_F(Consent, AcceptingTheFormInTheGdprAreaSetsAllThreeFlags) {
  Gather();
  // The wait goes on beside the form, so the test also shows that an answer in time ends it.
  Wait();
  ASSERT_TRUE(consent().ReplyUpdate());
  ASSERT_EQ(consent().FormOnScreen(), sdk::ump::FormKind::Consent);
  // A reply that needs a form raises the limit from 5 to 10 seconds.
  EXPECT_FLOAT_EQ(controller().duration.load(), 10.0F);
  EXPECT_EQ(Flag("UMP_initializeAds"), -1) << "not before the form is answered";
  // Eight seconds would have broken the first limit of 5, so this also proves that the longer one
  // is in force.
  driver.StepSeconds(8);  // within the 10 s of the form
  consent().AnswerForm(FormAnswer::ConsentToAll());
  EXPECT_EQ(Done(), std::vector<std::string>{""});
  EXPECT_EQ(Flag("UMP_isEurArea"), 1);
  EXPECT_EQ(Flag("UMP_isPersonalized"), 1);
  EXPECT_EQ(Flag("UMP_initializeAds"), 1);
  EXPECT_FALSE(controller().isLoading.load());
  // 8 + 5 makes 13 seconds since the reply, past the limit of 10: a wait still running would have
  // added a second text.
  driver.StepSeconds(5);
  EXPECT_EQ(Done().size(), 1U) << "no time-out after completion";
}

TEST_F(Consent, OutsideTheGdprAreaNoFormAndNoPurposeCheck) {
  // Must come before the reply, which is where the need for a form is decided.
  consent().SetInEea(false);
  Gather();
  consent().ReplyUpdate();
  EXPECT_EQ(Done(), std::vector<std::string>{""});
  EXPECT_EQ(consent().FormsShown(), 0);
  // The key stays absent, and the reader below then returns true: without a stored flag, ads count
  // as personalised.
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("UMP_isPersonalized"));
  EXPECT_TRUE(AdmobConsentController::isPersonalized());
  EXPECT_FALSE(AdmobConsentController::isEurArea());
  EXPECT_TRUE(controller().CanInitializeAds());
}

TEST_F(Consent, NoReplyTimesOutAfterFiveSecondsOfRealTimeEvenWithTheGamePaused) {
  eng::LogCapture log;
  // With the time scale at 0 a wait on scaled time would stand still and not run out.
  driver.SetTimeScale(0);  // the limit is real time
  Gather();
  Wait();
  driver.StepSeconds(4.9F);
  EXPECT_TRUE(Done().empty());
  // 4.9 + 0.2 is 5.1 seconds, just past the limit.
  driver.StepSeconds(0.2F);
  EXPECT_EQ(Done(), std::vector<std::string>{"Consent Timeout : Failed to get consent info within 5 seconds."});
  EXPECT_EQ(Flag("UMP_isEurArea"), 0);
  // A time-out stores both flags as 0, unlike an error, which stores neither, and still lets the
  // ads start.
  EXPECT_EQ(Flag("UMP_isPersonalized"), 0);
  EXPECT_EQ(Flag("UMP_initializeAds"), 1);
  EXPECT_FALSE(controller().isLoading.load());
}

TEST_F(Consent, AFormLeftOpenTimesOutTenSecondsAfterTheReplyAndALateAnswerStillCounts) {
  Gather();
  Wait();
  driver.StepSeconds(3);
  consent().ReplyUpdate();  // at 3 s: a form is needed, the limit restarts at 10 s
  // Now 12.9 seconds after the start but 9.9 after the reply. A limit of 10 counted from the start
  // would have run out already.
  driver.StepSeconds(9.9F);
  EXPECT_TRUE(Done().empty()) << "5 s limit replaced by 10 s from the reply";
  driver.StepSeconds(0.2F);
  EXPECT_EQ(Done(), std::vector<std::string>{"Consent Timeout : Failed to get consent info within 10 seconds."});
  EXPECT_EQ(Flag("UMP_isPersonalized"), 0);

  // The form outlives the time-out. Its answer runs the purpose check, which replaces the 0 stored
  // by the time-out with 1.
  consent().AnswerForm(FormAnswer::ConsentToAll());
  EXPECT_EQ(Done(), (std::vector<std::string>{"Consent Timeout : Failed to get consent info within 10 seconds.", ""}))
      << "the late dismissal runs the completion callbacks again";
  EXPECT_EQ(Flag("UMP_isPersonalized"), 1);
  EXPECT_EQ(Flag("UMP_isEurArea"), 1);
}

TEST_F(Consent, EachLimitRunsOutOnlyOnceItIsPassedAndCountsRealTime) {
  // A quarter is exact in binary, so the sums below reach 5 and 10 without rounding.
  driver.SetDelta(0.25F);  // exact steps: the wait lands on each limit itself
  driver.SetTimeScale(0);
  driver.Step();  // the wait's first step counts the frame before it
  Gather();
  Wait();
  // The wait's first step counts 0.25 from the frame above, and 19 more steps make 20 x 0.25 =
  // 5.0. The limit holds until the count is greater than it, so nothing completes yet.
  driver.Step(19);  // 5 s: reached, not passed
  EXPECT_TRUE(Done().empty());
  EXPECT_FLOAT_EQ(controller().timeout.load(), 5.0F);
  // The reply sets the count back to zero, so the 40 steps that follow make exactly 10.0.
  ASSERT_TRUE(consent().ReplyUpdate());  // a form is needed: 10 s from now
  driver.Step(40);
  EXPECT_TRUE(Done().empty());
  EXPECT_FLOAT_EQ(controller().timeout.load(), 10.0F);
  // This step brings the count to 10.25, the first value past the limit.
  driver.Step();
  EXPECT_EQ(Done(), std::vector<std::string>{"Consent Timeout : Failed to get consent info within 10 seconds."});
}

TEST_F(Consent, ALateReplyOutsideTheGdprAreaLeavesPersonalisationOff) {
  consent().SetInEea(false);
  Gather();
  Wait();
  // Past the 5 second limit, so the time-out has stored personalisation as 0 before the reply
  // comes.
  driver.StepSeconds(5.2F);
  ASSERT_EQ(Done().size(), 1U);
  consent().ReplyUpdate();
  // The late reply still reports success, but outside the area it writes no new personalisation
  // flag, so the 0 of the time-out remains.
  EXPECT_EQ(Done(), (std::vector<std::string>{"Consent Timeout : Failed to get consent info within 5 seconds.", ""}));
  EXPECT_EQ(Flag("UMP_isPersonalized"), 0) << "no purpose check on the late reply";
  EXPECT_EQ(Flag("UMP_isEurArea"), 0);
}

TEST_F(Consent, UpdateAndFormErrorsCompleteWithTheirPrefixAndKeepTheFlags) {
  // Both flags start at 1, so an error path that wrote a 0 would show.
  eng::PlayerPrefs::SetInt("UMP_isPersonalized", 1);
  eng::PlayerPrefs::SetInt("UMP_isEurArea", 1);
  Gather();
  consent().FailUpdate("network down");
  // Affects the form, not the update: the second request gets its reply and then fails on showing.
  consent().SetFormError("form failed to load");
  Gather();
  consent().ReplyUpdate();
  consent().Flush();
  // Two requests, two texts: each failure completes once, with a prefix that names the step that
  // failed.
  EXPECT_EQ(Done(), (std::vector<std::string>{"Consent UpdateError : network down",
                                              "Consent ShowError : form failed to load"}));
  EXPECT_EQ(Flag("UMP_isPersonalized"), 1);
  EXPECT_EQ(Flag("UMP_isEurArea"), 1);
  EXPECT_EQ(Flag("UMP_initializeAds"), 1) << "any outcome lets the ads start";
}

// A first run whose update or form fails: the ads start, not personalised for a player
// who was never asked, yet nothing is stored: the next run's update decides as for any
// first answer (outside the GDPR area no purpose check would ever undo a stored 0).
TEST(ConsentRuns, AnErrorOnAFirstRunLeavesOnlyThatRunUnpersonalised) {
  // How the first run fails, and what the player meets in the second.
  struct Case {
    const char* name = nullptr;
    std::optional<FormAnswer> nextAnswer;  // the next run's form's answer, in the EEA
    bool formFails = false;                // else the update fails
    bool nextInEea = false;                // the next run's place
    bool nextPersonalized = false;
  };
  // The two rows outside the area expect true, which a 0 stored in the first run would spoil, as
  // no form comes there to replace it.
  const Case table[] = {
      {"UpdateErrorThenOutsideTheArea", std::nullopt, false, false, true},
      {"FormErrorThenOutsideTheArea", std::nullopt, true, false, true},
      {"UpdateErrorThenAcceptedInTheArea", FormAnswer::ConsentToAll(), false, true, true},
      {"FormErrorThenRefusedInTheArea", FormAnswer::ConsentToNone(), true, true, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    // Declared outside the loop over the runs, so the second engine reads what the first one
    // saved.
    TempDataDir dir;
    for (int run = 0; run < 2; ++run) {
      // A new world for each run, declared before the engine and so destroyed after it.
      MonetizationWorld world;
      eng::EngineConfig config;
      config.dataPath = dir.path;
      eng::Engine engine(config);
      eng::FrameDriver driver(engine);
      AdmobConsentController& consent =
          *BuildMonetizationObjects(engine, MonetizationSettings::Defaults()).manager->ConsentSettings;
      driver.Step();
      sdk::ump::ConsentSdk& sdk = *world.sdks.consent;
      if (run == 0) {
        sdk.SetFormError(c.formFails ? std::optional<std::string>("form failed to load") : std::nullopt);
        consent.GatherConsent(false, false, {});
        // A form can fail only once the update has succeeded, so this branch sends a good reply
        // first.
        if (c.formFails) {
          sdk.ReplyUpdate();
        } else {
          sdk.FailUpdate("network down");
        }
        sdk.Flush();
        // The key is absent, which would normally read as true, so the false here comes from
        // memory and not from the store.
        EXPECT_FALSE(AdmobConsentController::isPersonalized()) << "this run's ads";
        EXPECT_FALSE(eng::PlayerPrefs::HasKey("UMP_isPersonalized")) << "nothing stored";
        EXPECT_EQ(eng::PlayerPrefs::GetInt("UMP_initializeAds"), 1);
      } else {
        // Shows that the first run's store was saved and read back: the flag comes from there, as
        // nothing has been gathered yet in this run.
        ASSERT_TRUE(consent.CanInitializeAds());
        // Both runs share one process, so what the error kept in memory must be dropped when the
        // new engine starts.
        EXPECT_TRUE(AdmobConsentController::isPersonalized()) << "the error's reading ended with its run";
        sdk.SetInEea(c.nextInEea);
        consent.GatherConsent(false, false, {});
        sdk.ReplyUpdate();
        // The rows without an answer are outside the area, where the reply alone completes.
        if (c.nextAnswer) sdk.AnswerForm(*c.nextAnswer);
        sdk.Flush();
        EXPECT_EQ(AdmobConsentController::isPersonalized(), c.nextPersonalized);
      }
      engine.Quit();  // the store is saved as the app leaves
    }
  }
}

TEST_F(Consent, APurposeCheckLaterInTheRunDecidesAfterAnError) {
  // Leaves the reader at false through the error, with nothing stored, which is the state the
  // later check has to override.
  consent().SetFormError("form failed to load");
  Gather();
  consent().ReplyUpdate();
  consent().Flush();
  ASSERT_FALSE(AdmobConsentController::isPersonalized());
  // Lifted so that the privacy options form can open.
  consent().SetFormError(std::nullopt);
  controller().ShowPrivacyOptionsForm({});
  ASSERT_EQ(consent().FormOnScreen(), sdk::ump::FormKind::PrivacyOptions);
  consent().AnswerForm(FormAnswer::ConsentToAll());
  EXPECT_EQ(Flag("UMP_isPersonalized"), 1);
  // The stored 1 must win over the false that the error left in memory for this run.
  EXPECT_TRUE(AdmobConsentController::isPersonalized());
}

TEST_F(Consent, DebugConsentAsksForTheEeaOnTheTestDeviceAndTheUnderAgeTagIsPassed) {
  // Placed outside the EEA, so the form at the end can come only from the debug geography.
  consent().SetInEea(false);
  Gather(/*debug=*/true, /*underAge=*/true);
  // A plain request after the debug one shows that neither the tag nor the debug settings carry
  // over.
  Gather(false, false);
  auto requests = consent().Requests();
  ASSERT_EQ(requests.size(), 2U);
  EXPECT_TRUE(requests[0].tagForUnderAgeOfConsent);
  ASSERT_TRUE(requests[0].debugSettings);
  EXPECT_EQ(requests[0].debugSettings->debugGeography, sdk::ump::DebugGeography::EEA);
  EXPECT_EQ(requests[0].debugSettings->testDeviceHashedIds, std::vector<std::string>{controller().TestDeviceID});
  EXPECT_EQ(controller().TestDeviceID.size(), 33U);
  EXPECT_FALSE(requests[1].tagForUnderAgeOfConsent);
  EXPECT_FALSE(requests[1].debugSettings);
  consent().ReplyUpdate();
  EXPECT_EQ(consent().FormOnScreen(), sdk::ump::FormKind::Consent) << "the debug geography puts the player in the EEA";
}

TEST_F(Consent, ARemovedControllerIgnoresRepliesStillOnTheirWay) {
  Gather();
  engine.Destroy(controller());
  // Lets the removal take effect before the reply arrives; from here the controller must not be
  // used.
  driver.Step();
  consent().ReplyUpdate();
  consent().Flush();
  EXPECT_TRUE(Done().empty());
  // A reply to a removed controller neither opens a form nor completes nor stores a flag.
  EXPECT_EQ(consent().FormsShown(), 0);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("UMP_initializeAds"));
}

// Adds a settings screen with its button and loading panel to the consent fixture. The panel and
// the button are children of the screen and go away with it.
class PrivacyOptions : public Consent {
 protected:
  void SetUp() override {
    // The base builds the monetization objects that the screen works with, so it runs first.
    Consent::SetUp();
    eng::GameObject& screen = engine.CreateObject("Settings");
    prefs = &screen.AddComponent<ConsentPreferences>();
    eng::GameObject& loading = engine.CreateObject("LoadingPanel", &screen.transform());
    // Starts hidden, so a test can see OpenSettings show it.
    loading.SetActive(false);
    prefs->LoadingPanel = loading;
    eng::GameObject& btn = engine.CreateObject("SettingsBtn", &screen.transform());
    btn.AddComponent<eng::ui::Image>();
    prefs->SettingsBtn = btn.AddComponent<eng::ui::Button>();
    prefs->SettingsBtn->onClick.AddListener([this] { prefs->OpenSettings(); });
  }
  // A first run in the EEA whose form the player answers.
  void GatherInEea(const FormAnswer& answer) {
    // Relies on the player being in the EEA: with no form on screen there would be nothing to
    // answer.
    Gather();
    consent().ReplyUpdate();
    consent().AnswerForm(answer);
  }
  bool ButtonShown() const { return prefs->SettingsBtn->gameObject().activeSelf(); }
  ConsentPreferences* prefs = nullptr;
};

TEST_F(PrivacyOptions, TheButtonShowsOnlyWhilePrivacyOptionsAreRequired) {
  driver.Step();
  EXPECT_FALSE(ButtonShown()) << "status not known yet";
  consent().SetInEea(false);
  Gather();
  consent().ReplyUpdate();
  // No frame runs between the reply and this call, so the button is brought up to date by hand.
  prefs->UpdateButton();
  EXPECT_FALSE(ButtonShown()) << "not required outside the EEA";
  consent().SetInEea(true);
  GatherInEea(FormAnswer::ConsentToAll());
  prefs->UpdateButton();
  EXPECT_TRUE(ButtonShown());
}

TEST_F(PrivacyOptions, ReopenedFormChangesTheFlagsAndReappliesConsent) {
  GatherInEea(FormAnswer::ConsentToAll());
  driver.Step();
  ASSERT_TRUE(ButtonShown());
  // Drops what gathering sent, so the records counted below come from the reopened form.
  world.sdks.attribution->log().Clear();
  prefs->SettingsBtn->onClick.Emit();
  EXPECT_TRUE(prefs->LoadingPanel->activeSelf());
  ASSERT_EQ(consent().FormOnScreen(), sdk::ump::FormKind::PrivacyOptions);
  // Purposes 1, 2, 3, 7, 9 and 10 are granted, so the missing 4 alone turns the flag from 1 to 0.
  consent().AnswerForm(FormAnswer::Purposes({1, 2, 3, 5, 7, 9, 10}));  // purpose 4 refused
  EXPECT_EQ(Flag("UMP_isPersonalized"), 0) << "the purpose check runs in the reply";
  EXPECT_TRUE(prefs->LoadingPanel->activeSelf()) << "scene objects wait for the main loop";
  // The reply has stored the flag already; hiding the panel and applying consent again happen in
  // this frame.
  driver.Step();
  EXPECT_FALSE(prefs->LoadingPanel->activeSelf());
  auto sharing = world.sdks.attribution->log().Records("third_party_sharing");
  ASSERT_EQ(sharing.size(), 1U) << "consent applied again";
  EXPECT_EQ(sharing[0]["granularOptions"][1]["value"], "0");
  EXPECT_EQ(Done().size(), 1U) << "the gathering callbacks are not touched";
}

TEST_F(PrivacyOptions, AnAnswerAfterTheScreenIsGoneIsStillApplied) {
  GatherInEea(FormAnswer::ConsentToAll());
  driver.Step();
  world.sdks.attribution->log().Clear();
  prefs->OpenSettings();
  ASSERT_EQ(consent().FormOnScreen(), sdk::ump::FormKind::PrivacyOptions);
  // After the next step prefs points to a removed object, so the rest of the test reads just the
  // attribution log.
  engine.Destroy(prefs->gameObject());  // the scene changes under the form
  driver.Step();
  // Answered with no screen left, so applying the consent cannot depend on the component that
  // opened the form.
  consent().AnswerForm(FormAnswer::ConsentToNone());
  driver.Step();
  auto sharing = world.sdks.attribution->log().Records("third_party_sharing");
  ASSERT_EQ(sharing.size(), 1U) << "consent applied again";
  EXPECT_EQ(sharing[0]["granularOptions"][1]["value"], "0");
}

TEST_F(PrivacyOptions, AFormThatCannotOpenIsLoggedAndConsentIsNotReapplied) {
  // Outside the area the privacy options are not required, which makes the SDK refuse to open
  // them.
  consent().SetInEea(false);
  Gather();
  consent().ReplyUpdate();
  world.sdks.attribution->log().Clear();
  prefs->OpenSettings();
  consent().Flush();
  driver.Step();
  // The panel is hidden on failure too; otherwise it would stay over the settings screen.
  EXPECT_FALSE(prefs->LoadingPanel->activeSelf());
  auto lines = android::TBMonetization::Lines();
  // Searched for, not compared as a whole, since gathering may have logged lines of its own.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "E Failed to show privacy options with error : Privacy options form is not required."),
            lines.end());
  EXPECT_TRUE(world.sdks.attribution->log().Records("third_party_sharing").empty());
}

}  // namespace
