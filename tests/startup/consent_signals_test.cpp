// The purpose check on what the sandbox consent platform really stores: every choice
// path tapped on its dialog, through the consent flow and the privacy options form,
// with the personalisation flag each gives; and stored signals gone bad, which cost
// one log line and leave the check's outcome to the purpose text and gdprApplies.
#include <optional>
#include <string>
#include <vector>

#include "../monetization/MonetizationFixture.h"
#include "../sdk/ConsentChoicePaths.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/sdk/TcfSignals.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "startup/AdmobConsentController.h"

namespace {

// Drives the consent controller against the sandbox SDK and reads back the flags it leaves in
// PlayerPrefs. The first test taps the dialog, so the stored signals come from the platform
// itself; the second writes the signals by hand and calls the purpose check directly, with no form
// or reply. Two stores are in play: the SDK's preferences hold the input, PlayerPrefs the result.
// Both last through a test's loop, so each round clears them before it starts.
class ConsentSignals : public MonetizationTest {
 protected:
  void SetUp() override { Build(); }
  AdmobConsentController& controller() { return *manager().ConsentSettings; }
  eng::KeyValueStore& tcf() { return consent().preferences(); }
  // An absent key reads as -1, which tells a flag that was not written from a stored 0.
  static int Flag(const char* key) { return eng::PlayerPrefs::GetInt(key, -1); }
  // What the monetization log says, warnings and errors only.
  static std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const auto& l : android::TBMonetization::Lines()) {
      if (l.rfind("I ", 0) != 0) out.push_back(l);
    }
    return out;
  }

  eng::ui::UiSystem ui{engine};
  eng::ui::EventSystem& events = engine.CreateObject("EventSystem").AddComponent<eng::ui::EventSystem>();
  // Members are constructed before SetUp runs, so the dialog and the event system exist by the
  // time Build is called.
  sdk::ConsentDialog& dialog = sdk::ConsentDialog::Create(engine);
};

TEST_F(ConsentSignals, EveryChoicePathGivesItsPersonalisationFlag) {
  for (const auto& path : consent_paths::ChoicePaths()) {
    SCOPED_TRACE(path.name);
    tcf().DeleteAll();  // a first run each time
    eng::PlayerPrefs::DeleteKey("UMP_isPersonalized");
    eng::PlayerPrefs::DeleteKey("UMP_isEurArea");
    android::TBMonetization::ClearLines();
    std::vector<std::string> done;
    controller().GatherConsent(false, false,
                               [&done](const std::optional<std::string>& t) { done.push_back(t.value_or("")); });
    consent().ReplyUpdate();
    for (std::size_t i = 0; i < path.visits.size(); ++i) {
      const consent_paths::FormVisit& visit = path.visits[i];
      SCOPED_TRACE("form " + std::to_string(i + 1));
      // Stays unset until the callback runs, so a missing reply differs from a success, which is
      // kept as an empty text.
      std::optional<std::string> privacyReply;
      // Gathering opens the first form by itself; a later visit has to ask for the privacy options
      // form.
      if (i > 0) {
        controller().ShowPrivacyOptionsForm(
            [&privacyReply](const std::optional<std::string>& t) { privacyReply = t.value_or(""); });
      }
      driver.Step();
      ASSERT_TRUE(dialog.visible());
      // A failed ASSERT leaves the whole test, so the paths after this one would not run.
      ASSERT_TRUE(consent_paths::TapThrough(driver, dialog, visit.taps));
      consent().Flush();
      // Checked after each visit: a path that grants first and refuses later must replace the
      // stored 1 with 0.
      EXPECT_EQ(Flag("UMP_isPersonalized"), visit.personalized ? 1 : 0);
      EXPECT_EQ(Flag("UMP_isEurArea"), 1);
      if (i > 0) {
        EXPECT_EQ(privacyReply, "");
      }
    }
    // One success for the whole path, as the privacy forms answer their own callback and not the
    // gathering one.
    EXPECT_EQ(done, std::vector<std::string>{""});
    EXPECT_EQ(Flag("UMP_initializeAds"), 1);
    EXPECT_EQ(Warnings(), std::vector<std::string>{}) << "what the sandbox stores reads clean";
  }
}

TEST_F(ConsentSignals, BadStoredSignalsCostOneLineAndTheCheckStaysAsItWas) {
  struct Case {
    const char* name;
    std::function<void(eng::KeyValueStore&)> store;
    std::string loggedPurposes;  // as the check's own line shows them
    int loggedGdpr;
    bool personalized;
    bool eurArea;
    std::string warning;
  };
  // Eleven granted purposes and gdprApplies 1, so in the cases built on this the TC string is the
  // one thing wrong.
  auto good = [](eng::KeyValueStore& s) {
    s.SetString(sdk::tcf::kPurposeConsentsKey, "11111111111");
    s.SetInt(sdk::tcf::kGdprAppliesKey, 1);
  };
  const Case cases[] = {
      {"TC string not base64url",
       [&](eng::KeyValueStore& s) {
         good(s);
         // The space is what falls outside the base64url alphabet.
         s.SetString(sdk::tcf::kTcStringKey, "CP-wiwAP wiwA");
       },
       "11111111111", 1, true, true, "IABTCF_TCString is unreadable: the core segment is not base64url"},
      {"TC string cut short",
       [&](eng::KeyValueStore& s) {
         good(s);
         s.SetString(sdk::tcf::kTcStringKey, "CP-wiwAP-wiwA-gABCENAMEg");
       },
       "11111111111", 1, true, true, "IABTCF_TCString is unreadable: the core segment is cut short"},
      {"TC string as a number",
       [&](eng::KeyValueStore& s) {
         good(s);
         s.SetInt(sdk::tcf::kTcStringKey, 5);
       },
       "11111111111", 1, true, true, "IABTCF_TCString is not a text"},
      {"purposes as a number",
       [](eng::KeyValueStore& s) {
         // Ten ones stored as an integer are not ten granted purposes: the check sees an empty
         // text and stores 0.
         s.SetInt(sdk::tcf::kPurposeConsentsKey, 1111111111);
         s.SetInt(sdk::tcf::kGdprAppliesKey, 1);
       },
       "", 1, false, true, "IABTCF_PurposeConsents is not a text"},
      {"gdprApplies as a text",
       [](eng::KeyValueStore& s) {
         s.SetString(sdk::tcf::kPurposeConsentsKey, "11111111111");
         // The text is not converted to a number: gdprApplies reads as 0 and clears the area flag,
         // while the purposes still grant personalisation.
         s.SetString(sdk::tcf::kGdprAppliesKey, "1");
       },
       "11111111111", 0, true, false, "IABTCF_gdprApplies is not an integer"},
      // Other characters: only the seven checked positions decide.
      {"an odd character at purpose 5",
       [](eng::KeyValueStore& s) {
         // Purpose n sits at index n - 1, so the x at index 4 is purpose 5, which the check does
         // not need.
         s.SetString(sdk::tcf::kPurposeConsentsKey, "1111x111111");
         s.SetInt(sdk::tcf::kGdprAppliesKey, 1);
       },
       "1111x111111", 1, true, true, "IABTCF_PurposeConsents holds characters other than 0 and 1"},
      {"an odd character at purpose 3",
       [](eng::KeyValueStore& s) {
         // Index 2 is purpose 3, which is needed, and a Y does not count as a 1.
         s.SetString(sdk::tcf::kPurposeConsentsKey, "11Y11111111");
         s.SetInt(sdk::tcf::kGdprAppliesKey, 1);
       },
       "11Y11111111", 1, false, true, "IABTCF_PurposeConsents holds characters other than 0 and 1"},
      {"two faults, one line",
       [](eng::KeyValueStore& s) {
         // Ten ones, then a space in the place of purpose 11: the checked positions are all
         // granted, so the result stays personalised.
         s.SetString(sdk::tcf::kPurposeConsentsKey, "1111111111 ");
         s.SetString(sdk::tcf::kGdprAppliesKey, "yes");
       },
       "1111111111 ", 0, true, false,
       "IABTCF_PurposeConsents holds characters other than 0 and 1; IABTCF_gdprApplies is not an integer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A TC string left from the case before would add its own warning to this one.
    tcf().DeleteAll();
    c.store(tcf());
    eng::PlayerPrefs::DeleteKey("UMP_isPersonalized");
    android::TBMonetization::ClearLines();
    controller().CheckPurposeConsent();
    EXPECT_EQ(Flag("UMP_isPersonalized"), c.personalized ? 1 : 0);
    EXPECT_EQ(Flag("UMP_isEurArea"), c.eurArea ? 1 : 0);
    // Comparing the full log also fixes the order, the check's own line first, and rules out a
    // second warning.
    EXPECT_EQ(android::TBMonetization::Lines(),
              (std::vector<std::string>{
                  "I PurposeConsents = " + c.loggedPurposes + ", gdprApplies = " + std::to_string(c.loggedGdpr),
                  "W Consent signals: " + c.warning}));
  }
}

}  // namespace
