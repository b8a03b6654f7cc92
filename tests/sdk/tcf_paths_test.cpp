// What the sandbox consent platform stores for every way through its form: the
// framework's keys with their types, and a TC string that the IAB Tech Lab's own
// decoder (@iabtechlabtcf/core, through tests/sdk/tcf/decode.js) reads as the choices
// made. Also the keys outside the consent area, and a stored string gone bad.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ConsentChoicePaths.h"
#include "TcModelText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/TcfSignals.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace {

using consent_paths::FormVisit;
using sdk::tcf::IdSet;
using sdk::tcf::TcModel;
using sdk::ump::ConsentSdk;

// 2024-05-17 13:45:10 UTC: the strings carry the day only.
const std::chrono::system_clock::time_point kAnswerTime = std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} +
                                                          std::chrono::hours{13} + std::chrono::minutes{45} +
                                                          std::chrono::seconds{10};
// Stands at midnight because the day is what the string keeps of kAnswerTime: 19860 days since
// 1970 times 864000 deciseconds gives 17159040000. That is past the 32-bit range, so the type must
// stay 64 bits wide. Change it together with kAnswerTime.
constexpr std::int64_t kAnswerDay = 17159040000;  // deciseconds at 2024-05-17 00:00 UTC

// Turns a stored key text into ids. Position 0 stands for id 1, so "0101" gives {2, 4}. A
// character other than '1' counts as not set, and an empty text gives the empty set, so the tests
// can pass value_or("") for a key that is absent.
IdSet IdsOf(const std::string& binary) {
  IdSet ids;
  for (std::size_t i = 0; i < binary.size(); ++i) {
    if (binary[i] == '1') ids.insert(static_cast<int>(i) + 1);
  }
  return ids;
}

// What the framework's keys hold after one answer, read with the types they must have.
struct Stored {
  std::string label;
  // Not owned. It points at the visit that led to these keys, which must outlive this record, and
  // is null where no form visit is compared.
  const FormVisit* visit = nullptr;
  // An empty optional means the key was absent or had the wrong type; the notes tell the two
  // apart, since the reader notes a wrong type but not an absence.
  std::optional<int> cmpId, cmpVersion, policyVersion, gdprApplies, purposeOneTreatment, useNonStandardTexts;
  std::optional<std::string> publisherCC, tcString, vendorConsents, vendorInterests, purposeConsents, purposeInterests,
      specialFeatures;
  std::string notes;  // of the reader: a key of the wrong type
};

// Copies the values out of the store, so a record still shows its own answer after the next one
// overwrites the keys.
Stored Read(std::string label, const FormVisit* visit, const eng::KeyValueStore& prefs) {
  namespace k = sdk::tcf;
  sdk::tcf::SignalReader r(prefs);
  Stored s{std::move(label), visit};
  s.cmpId = r.Int(k::kCmpSdkIdKey);
  s.cmpVersion = r.Int(k::kCmpSdkVersionKey);
  s.policyVersion = r.Int(k::kPolicyVersionKey);
  s.gdprApplies = r.Int(k::kGdprAppliesKey);
  s.purposeOneTreatment = r.Int(k::kPurposeOneTreatmentKey);
  s.useNonStandardTexts = r.Int(k::kUseNonStandardTextsKey);
  s.publisherCC = r.Text(k::kPublisherCCKey);
  // Read as plain text, not decoded, so an unreadable string adds nothing to the notes here; the
  // tests decode it themselves.
  s.tcString = r.Text(k::kTcStringKey);
  s.vendorConsents = r.Binary(k::kVendorConsentsKey);
  s.vendorInterests = r.Binary(k::kVendorLegitimateInterestsKey);
  s.purposeConsents = r.Binary(k::kPurposeConsentsKey);
  s.purposeInterests = r.Binary(k::kPurposeLegitimateInterestsKey);
  s.specialFeatures = r.Binary(k::kSpecialFeaturesOptInsKey);
  // Must come after the reads above, because the reader gathers its notes as keys are read.
  s.notes = r.Notes();
  return s;
}

// The TC string a visit must give: the sandbox platform's fixed fields and the choices.
TcModel Expected(const FormVisit& v) {
  TcModel m;
  // Both times are the same day because the fixture's clock stands still, even on a path that
  // answers a second form.
  m.created = m.lastUpdated = kAnswerDay;
  m.cmpId = 4000;
  m.cmpVersion = 1;
  m.consentScreen = v.consentScreen;
  m.consentLanguage = "EN";
  m.vendorListVersion = 12;
  m.policyVersion = 4;
  m.isServiceSpecific = true;
  // The visit gives purposes as key texts but vendors as lists of ids, hence the two ways of
  // building the sets. Special features are not set here, which matches the "00" the key must
  // hold.
  m.purposeConsents = IdsOf(v.purposeConsents);
  m.purposeLegitimateInterests = IdsOf(v.purposeLegitimateInterests);
  m.publisherCountryCode = "AA";
  m.vendorConsents = IdSet(v.vendorConsents.begin(), v.vendorConsents.end());
  m.vendorLegitimateInterests = IdSet(v.vendorLegitimateInterests.begin(), v.vendorLegitimateInterests.end());
  // The same for every visit: these vendors were shown whatever was chosen. The highest, 97, is
  // also the length the vendor key texts must have.
  m.vendorsDisclosed = {8, 21, 52, 97};
  return m;
}

// Makes one shell word of any text. Inside single quotes a shell treats everything literally
// except the quote itself, so that one closes the quoting, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// What installs the decoder where decode.js finds it (the build does, when npm is there).
const std::string kInstallDecoder = "the IAB's decoder @iabtechlabtcf/core is installed into " +
                                    std::string(SALON_TCF_MODULES) + " by the build: cmake --build " + SALON_BUILD_DIR +
                                    " --target tcf_decoder (it needs npm)";

// node (or Debian's older name for it) on the PATH, or empty.
std::string FindNode() {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  std::size_t start = 0;
  // Includes start equal to the size, so that a trailing colon yields one last empty entry: for
  // "/bin:" the second round starts at 5 and finds an empty directory. An unset PATH is handled as
  // a single empty entry.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (const char* name : {"node", "nodejs"}) {
      // An empty PATH entry means the current directory. Both names are tried in one directory
      // before the next, so a nodejs early in the PATH wins over a node further on.
      std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

// Runs decode.js on the strings; its records, or a failure with what node said.
::testing::AssertionResult DecodeWithIab(const std::string& node, const std::vector<std::string>& strings,
                                         nlohmann::json& records) {
  std::string dir = eng::files::MakeTempDir("tcf_decode");
  // Removes the directory on every way out, the early failures included. The error_code form keeps
  // the destructor from throwing. A failure message that quotes the error file is built before
  // this runs.
  struct Cleanup {
    std::string dir;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } cleanup{dir};
  std::string input = eng::files::Join(dir, "strings.json");
  std::string errors = eng::files::Join(dir, "stderr.txt");
  if (!eng::files::WriteAtomic(input, nlohmann::json(strings).dump())) {
    return ::testing::AssertionFailure() << "cannot write " << input;
  }
  // The build's install of the decoder, unless install-deps.sh put one beside decode.js.
  std::string command = "NODE_PATH=" + Quote(SALON_TCF_MODULES) + " " + Quote(node) + " " +
                        Quote(std::string(SALON_TCF_CHECK_DIR) + "/decode.js") + " " + Quote(input) + " 2>" +
                        Quote(errors);
  // popen hands over standard output alone, which must be nothing but the JSON; what node writes
  // to standard error goes to its own file, for the failure message.
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return ::testing::AssertionFailure() << "cannot run " << command;
  std::string out;
  char buffer[4096];
  // Reads to the end before pclose, so that decode.js can finish writing and its exit status
  // speaks for its own result.
  for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  int status = ::pclose(pipe);
  // This is a wait status, not the bare exit code: an exit with 1 shows up as 256 on Linux.
  if (status != 0) {
    return ::testing::AssertionFailure() << "decode.js failed (status " << status
                                         << "): " << eng::files::ReadAll(errors).value_or("") << "\n"
                                         << kInstallDecoder;
  }
  // With exceptions off, bad JSON becomes a discarded value, which is not an array and so fails
  // the next check, with the output quoted.
  records = nlohmann::json::parse(out, nullptr, false);
  // Callers match records to strings by position, so the counts must agree before anything is
  // indexed.
  if (!records.is_array() || records.size() != strings.size()) {
    return ::testing::AssertionFailure() << "decode.js wrote no record per string: " << out;
  }
  return ::testing::AssertionSuccess();
}

// Plays the consent form against a real dialog in an engine of its own. The members are built
// before the constructor body runs, so the dialog exists when the first SDK is installed. The
// installed SDK set is shared beyond the fixture, so the destructor replaces it with an empty one,
// which keeps it from reaching the next test.
class SandboxSignals : public ::testing::Test {
 protected:
  SandboxSignals() {
    eng::Debug::SetEchoToStderr(false);
    Fresh();
  }
  ~SandboxSignals() override { sdk::Install({}); }

  // A new memory-only consent SDK with its clock fixed, installed for the dialog.
  ConsentSdk& Fresh(const sdk::ump::ConsentSettings& settings = ConsentSdk::ManualDefaults()) {
    auto consent = std::make_shared<ConsentSdk>(sdk::SdkMode::Manual, settings);
    // Set before the SDK is installed, so no answer can carry the real date, which Expected()
    // would not match.
    consent->SetClock([] { return kAnswerTime; });
    sdk::SdkSet set;
    set.consent = consent;
    sdk::Install(set);
    // The local pointer ends here, and the installed set is what keeps the SDK alive. Use the new
    // reference after each call, not one from an earlier call.
    return *consent;
  }

  // Every choice path on the dialog, each with a new SDK: the keys after every answer.
  std::vector<Stored> PlayEveryPath() {
    std::vector<Stored> out;
    for (const auto& path : consent_paths::ChoicePaths()) {
      // One SDK per path keeps one path's keys out of the next, while the visits within a path
      // share it, so a later form follows on from the earlier answer.
      ConsentSdk& consent = Fresh();
      consent.Update({}, nullptr);
      consent.ReplyUpdate();
      for (std::size_t i = 0; i < path.visits.size(); ++i) {
        std::string label = path.name + ", form " + std::to_string(i + 1);
        // The first form is the one consent requires. Once it is answered, the way back to the
        // choices is the privacy options form.
        if (i == 0) {
          consent.LoadAndShowConsentFormIfRequired(nullptr);
        } else {
          consent.ShowPrivacyOptionsForm(nullptr);
        }
        // The dialog needs a frame to show the form before it can be checked and tapped.
        driver.Step();
        // Non-fatal checks, because gtest's ASSERT macros return nothing and cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(dialog.visible()) << label;
        EXPECT_TRUE(consent_paths::TapThrough(driver, dialog, path.visits[i].taps)) << label;
        consent.Flush();
        EXPECT_FALSE(consent.FormOnScreen()) << label << ": answered";
        // Read after each answer, so a path with two visits gives two records. The visit's address
        // is kept beyond this loop, so the list of paths must outlive the records.
        out.push_back(Read(label, &path.visits[i], consent.preferences()));
      }
    }
    return out;
  }

  // Must stay first: the members below are initialised from it, and they are destroyed before it
  // in reverse order.
  eng::Engine engine;
  eng::FrameDriver driver{engine};
  eng::ui::UiSystem ui{engine};
  eng::ui::EventSystem& events = engine.CreateObject("EventSystem").AddComponent<eng::ui::EventSystem>();
  sdk::ConsentDialog& dialog = sdk::ConsentDialog::Create(engine);
};

TEST_F(SandboxSignals, EveryAnswerStoresTheFrameworksKeysWithTheirTypes) {
  for (const Stored& s : PlayEveryPath()) {
    SCOPED_TRACE(s.label);
    EXPECT_EQ(s.notes, "") << "every key of the type the framework gives";
    EXPECT_EQ(s.cmpId, 4000);
    EXPECT_EQ(s.cmpVersion, 1);
    EXPECT_EQ(s.policyVersion, 4);
    EXPECT_EQ(s.gdprApplies, 1);
    EXPECT_EQ(s.purposeOneTreatment, 0);
    EXPECT_EQ(s.useNonStandardTexts, 0);
    EXPECT_EQ(s.publisherCC, "AA");
    EXPECT_EQ(s.purposeConsents, s.visit->purposeConsents);
    EXPECT_EQ(s.purposeInterests, s.visit->purposeLegitimateInterests);
    EXPECT_EQ(s.specialFeatures, "00");
    // Fatal, since the lines below dereference both values.
    ASSERT_TRUE(s.vendorConsents && s.vendorInterests);
    EXPECT_EQ(s.vendorConsents->size(), 97U) << "a position for every vendor of the list";
    EXPECT_EQ(IdsOf(*s.vendorConsents), IdSet(s.visit->vendorConsents.begin(), s.visit->vendorConsents.end()));
    EXPECT_EQ(IdsOf(*s.vendorInterests),
              IdSet(s.visit->vendorLegitimateInterests.begin(), s.visit->vendorLegitimateInterests.end()));
    ASSERT_TRUE(s.tcString);
    std::string error;
    // This checks the string with the project's own decoder, so a mistake shared by encoder and
    // decoder would pass; the test against the IAB's decoder covers that.
    auto ours = sdk::tcf::Decode(*s.tcString, &error);
    ASSERT_TRUE(ours) << error;
    EXPECT_EQ(tcf_text::Describe(*ours), tcf_text::Describe(Expected(*s.visit)));
  }
}

// A build from a clean clone has the decoder of the version the lock file pins, where
// decode.js looks for it, whatever scripts have or have not run.
TEST(IabDecoder, IsInstalledByTheBuildAsTheLockFilePinsIt) {
  if (FindNode().empty()) GTEST_SKIP() << "node is not installed, so the decoder is not needed";
  // A missing file is read as "{}" and malformed JSON is discarded without an exception, so either
  // one ends in the assertion below with its message.
  const auto lock = nlohmann::json::parse(
      eng::files::ReadAll(std::string(SALON_TCF_CHECK_DIR) + "/package-lock.json").value_or("{}"), nullptr, false);
  // In a JSON pointer "~1" stands for a slash inside a key, so the middle step is the single key
  // "node_modules/@iabtechlabtcf/core".
  const nlohmann::json::json_pointer version("/packages/node_modules~1@iabtechlabtcf~1core/version");
  ASSERT_TRUE(lock.contains(version) && lock[version].is_string()) << "package-lock.json pins no @iabtechlabtcf/core";
  const auto installed = nlohmann::json::parse(
      eng::files::ReadAll(std::string(SALON_TCF_MODULES) + "/@iabtechlabtcf/core/package.json").value_or("{}"), nullptr,
      false);
  // The fallbacks differ on purpose in the failure text: a missing package.json, read as "{}",
  // gives "none", while one that does not parse to an object gives "unreadable".
  EXPECT_EQ(installed.is_object() ? installed.value("version", "none") : "unreadable", lock[version])
      << kInstallDecoder;
}

TEST_F(SandboxSignals, TheIabDecoderReadsEveryStringAsTheChoicesMadeAndTheKeysBesideIt) {
  std::string node = FindNode();
  if (node.empty()) {
    GTEST_SKIP() << "node is not installed, so the TC strings were not checked with the IAB's decoder: "
                    "run scripts/install-deps.sh (Debian's nodejs and npm), then build again";
  }
  std::vector<Stored> stored = PlayEveryPath();
  std::vector<std::string> strings;
  strings.reserve(stored.size() + tcf_text::EncoderModels().size());
  // A missing string is sent as an empty one rather than skipped, so record i still belongs to
  // stored[i].
  for (const Stored& s : stored) strings.push_back(s.tcString.value_or(""));
  // The encoder's models follow the stored strings in the same run, so model i is found at
  // stored.size() + i.
  for (const TcModel& m : tcf_text::EncoderModels()) strings.push_back(sdk::tcf::Encode(m));
  nlohmann::json records;
  ASSERT_TRUE(DecodeWithIab(node, strings, records));

  for (std::size_t i = 0; i < stored.size(); ++i) {
    const Stored& s = stored[i];
    SCOPED_TRACE(s.label + ": " + strings[i]);
    ASSERT_FALSE(records[i].contains("error")) << records[i]["error"];
    TcModel iab = tcf_text::FromIab(records[i]);
    // Held against the same expectation as in the test of the keys, but read by a decoder that
    // shares no code with the encoder.
    EXPECT_EQ(tcf_text::Describe(iab), tcf_text::Describe(Expected(*s.visit)));
    // The key texts beside the string say the same as the string.
    EXPECT_EQ(iab.purposeConsents, IdsOf(s.purposeConsents.value_or("")));
    EXPECT_EQ(iab.purposeLegitimateInterests, IdsOf(s.purposeInterests.value_or("")));
    EXPECT_EQ(iab.vendorConsents, IdsOf(s.vendorConsents.value_or("")));
    EXPECT_EQ(iab.vendorLegitimateInterests, IdsOf(s.vendorInterests.value_or("")));
    EXPECT_EQ(iab.specialFeatureOptIns, IdsOf(s.specialFeatures.value_or("")));
  }
  for (std::size_t i = 0; i < tcf_text::EncoderModels().size(); ++i) {
    const nlohmann::json& record = records[stored.size() + i];
    SCOPED_TRACE(strings[stored.size() + i]);
    ASSERT_FALSE(record.contains("error")) << record["error"];
    EXPECT_EQ(tcf_text::Describe(tcf_text::FromIab(record)), tcf_text::Describe(tcf_text::EncoderModels()[i]));
  }
}

TEST_F(SandboxSignals, OutsideTheConsentAreaTheKeysSayGdprDoesNotApply) {
  ConsentSdk& consent = Fresh();
  consent.Update({}, nullptr);
  consent.ReplyUpdate();
  consent.LoadAndShowConsentFormIfRequired(nullptr);
  consent.AnswerForm(sdk::ump::FormAnswer::ConsentToAll());
  // Makes sure there was a string to remove; without it the absence checked below would prove
  // nothing.
  ASSERT_TRUE(consent.preferences().HasKey(sdk::tcf::kTcStringKey));

  // The move takes effect through the next update and its reply, not through this call alone.
  consent.SetInEea(false);  // the player has moved
  consent.Update({}, nullptr);
  consent.ReplyUpdate();
  Stored s = Read("outside", nullptr, consent.preferences());
  EXPECT_EQ(s.notes, "");
  // The key must be present and 0. In the framework an absent key means it is not known whether
  // GDPR applies.
  EXPECT_EQ(s.gdprApplies, 0);
  EXPECT_EQ(s.cmpId, 4000);
  EXPECT_EQ(s.cmpVersion, 1);
  EXPECT_EQ(s.policyVersion, 4);
  EXPECT_FALSE(s.tcString) << "no consent left to contradict it";
  EXPECT_FALSE(s.purposeConsents);
  EXPECT_FALSE(s.purposeInterests);
  EXPECT_FALSE(s.vendorConsents);
  EXPECT_FALSE(s.publisherCC);
}

TEST_F(SandboxSignals, AStoredStringGoneBadIsLoggedOnceAndConsentIsAskedAgain) {
  struct Case {
    const char* name;
    // Runs on the SDK's own store between a good answer and the next update, as if the stored data
    // had changed outside the SDK.
    std::function<void(eng::KeyValueStore&)> spoil;
    std::string line;
  };
  const Case cases[] = {
      {"not base64url", [](eng::KeyValueStore& p) { p.SetString(sdk::tcf::kTcStringKey, "CQ*vyPQ"); },
       "IABTCF_TCString is unreadable: the core segment is not base64url"},
      {"cut short",
       [](eng::KeyValueStore& p) {
         std::string s = p.GetString(sdk::tcf::kTcStringKey);
         // Twenty characters carry 120 bits, well short of the 213 that come before the vendor
         // consents, so the core segment ends among its fixed fields.
         p.SetString(sdk::tcf::kTcStringKey, s.substr(0, 20));
       },
       "IABTCF_TCString is unreadable: the core segment is cut short"},
      {"a number", [](eng::KeyValueStore& p) { p.SetInt(sdk::tcf::kTcStringKey, 7); }, "IABTCF_TCString is not a text"},
      {"gone", [](eng::KeyValueStore& p) { p.DeleteKey(sdk::tcf::kTcStringKey); }, "there is no IABTCF_TCString"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConsentSdk& consent = Fresh();
    consent.Update({}, nullptr);
    consent.ReplyUpdate();
    consent.LoadAndShowConsentFormIfRequired(nullptr);
    // Differs from the form's defaults, so the check of StoredAnswer() below can tell a reset from
    // an answer that was kept.
    consent.AnswerForm(sdk::ump::FormAnswer::Purposes({1, 2, 3}, {2}));
    c.spoil(consent.preferences());

    // Opened after the spoiling, so it holds what the second update logs and nothing from the
    // first answer.
    eng::LogCapture log;
    consent.Update({}, nullptr);
    consent.ReplyUpdate();
    // Compares the whole log, so a second line or a repeated one fails as well.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Sandbox consent: " + c.line + "; asking for consent again"});
    EXPECT_EQ(consent.consentStatus(), sdk::ump::ConsentStatus::Required);
    EXPECT_EQ(consent.StoredAnswer(), sdk::ump::FormAnswer::Purposes({}, {2, 7, 8, 9, 10, 11}, 1))
        << "the form starts from the defaults";
    consent.LoadAndShowConsentFormIfRequired(nullptr);
    driver.Step();
    ASSERT_TRUE(consent_paths::TapThrough(driver, dialog, {"Consent"}));
    consent.Flush();
    // The status is checked after another update, which has to accept the newly written string.
    consent.Update({}, nullptr);
    consent.ReplyUpdate();
    EXPECT_EQ(consent.consentStatus(), sdk::ump::ConsentStatus::Obtained) << "the new answer is readable";
    // Still the one line from before: neither the new answer nor the update after it logged
    // anything.
    EXPECT_EQ(log.Lines().size(), 1U);
  }
}

TEST_F(SandboxSignals, TheLanguageAndThePublishersCountryComeFromTheSettings) {
  eng::LogCapture log;
  // The shipped values equal the fallbacks checked at the end of this test, so the empty log below
  // matters too: it shows that neither was turned down.
  auto file = sdk::ump::ConsentSettings::FromFile(std::string(SALON_ASSETS_DIR) + "/sdk/sandbox_consent.json");
  EXPECT_EQ(file.consentLanguage, "EN");
  EXPECT_EQ(file.publisherCC, "AA");
  auto settings = sdk::ump::ConsentSettings::FromJson(
      R"({"updateSeconds": null, "consentLanguage": "fr", "publisherCC": "DE"})");  // updates wait for the test
  EXPECT_TRUE(log.Lines().empty());
  ConsentSdk& consent = Fresh(settings);
  consent.Update({}, nullptr);
  consent.ReplyUpdate();
  consent.LoadAndShowConsentFormIfRequired(nullptr);
  consent.AnswerForm(sdk::ump::FormAnswer::ConsentToAll());
  auto m = sdk::tcf::Decode(consent.preferences().GetString(sdk::tcf::kTcStringKey));
  ASSERT_TRUE(m);
  // Given as "fr" in the settings: the language reaches the string in capitals.
  EXPECT_EQ(m->consentLanguage, "FR");
  EXPECT_EQ(m->publisherCountryCode, "DE");
  EXPECT_EQ(consent.preferences().GetString(sdk::tcf::kPublisherCCKey), "DE");

  auto bad = sdk::ump::ConsentSettings::FromJson(R"({"consentLanguage": "E1", "publisherCC": "DEU"})");
  EXPECT_EQ(bad.consentLanguage, "EN");
  EXPECT_EQ(bad.publisherCC, "AA");
  // One line for each bad value: "E1" has the right length but holds a digit, and "DEU" has a
  // letter too many. Both fall back to the defaults.
  EXPECT_EQ(log.Count("is not two letters"), 2);
}

}  // namespace
