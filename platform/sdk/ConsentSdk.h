#pragma once
// The simulated consent-management SDK (an IAB Transparency and Consent Framework
// form provider): the consent information update, "may ads be requested", the consent
// form when one is required, the privacy options form and its requirement status.
// Like a certified platform it writes the framework's in-app keys into the app's
// default preference store (TcfSignals.h): on every answer the full set with the TC
// string of that answer (a sandbox CMP id, the bundled VendorList), and outside the
// consent area the keys that say GDPR does not apply. The store is a key-value store
// of its own beside the game's, saved at every write.
//
// Every reply arrives on the SDK's own thread. Forms stay on screen until answered:
// by the player through the window's ConsentDialog, or by a test (AnswerForm).
//  - Manual mode (tests): an update waits for ReplyUpdate / FailUpdate unless an update
//    delay is set; manual releases return once the reply has run.
//  - Sandbox mode: an update answers after the configured delay (or never).
// Calls from the main thread never wait for the SDK thread, except the manual releases
// (see CallbackThread.h for the rule).
//
// Geography: the player is in the EEA as the settings say, unless a request carries
// debug settings with a debug geography, which wins (as on a registered test device).
// The answer is remembered in the preference store, so a later run finds consent
// obtained and may request ads at once, as long as the stored TC string is readable;
// a stored string that is not (one log line) means asking again.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/KeyValueStore.h"
#include "platform/sdk/AdSimulator.h"
#include "platform/sdk/CallbackThread.h"
#include "platform/sdk/TcfSignals.h"
#include "platform/sdk/VendorList.h"

namespace sdk::ump {

enum class ConsentStatus : std::uint8_t { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus : std::uint8_t { Unknown, NotRequired, Required };
enum class DebugGeography : std::uint8_t { Disabled, EEA, NotEEA };

const char* ToString(ConsentStatus status);
const char* ToString(PrivacyOptionsRequirementStatus status);

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  std::optional<ConsentDebugSettings> debugSettings;
};

struct FormError {
  int errorCode = 0;
  std::string message;
};
// None for success.
using ErrorCallback = std::function<void(const std::optional<FormError>&)>;

enum class FormKind : std::uint8_t { Consent, PrivacyOptions };

// TCF v2.2 has eleven purposes.
inline constexpr int kPurposeCount = tcf::kPurposes;
// Short names of the purposes, purpose 1 first (what the form lists).
const std::vector<std::string>& PurposeNames();

// Purposes the framework lets a vendor claim a legitimate interest in (TCF v2.2: not
// 1, nor 3 to 6); numbered from 1.
bool LegitimateInterestAllowed(int purpose);

// What the player chose on a form: one '0'/'1' per purpose, purpose 1 first, for
// consent and for legitimate interest (a '1' there: the player did not object), and
// the form's page the answer came from (1 the first page, 2 the choices).
// The SDK reads anything but '1' as '0' and a legitimate interest the framework does
// not allow as none.
struct FormAnswer {
  std::string purposeConsents = std::string(kPurposeCount, '0');
  std::string purposeLegitimateInterests = std::string(kPurposeCount, '0');
  int consentScreen = 1;

  // Every purpose and every allowed legitimate interest.
  static FormAnswer ConsentToAll(int screen = 1);
  // Nothing, legitimate interests objected to as well.
  static FormAnswer ConsentToNone(int screen = 1);
  // Purposes are numbered from 1; numbers outside 1..kPurposeCount are ignored.
  static FormAnswer Purposes(const std::vector<int>& granted, const std::vector<int>& legitimateInterests = {},
                             int screen = 2);
  bool operator==(const FormAnswer&) const = default;
};

// How the sandbox answers, read from assets/sdk/sandbox_consent.json:
//   { "inEea": true, "updateSeconds": 0.8, "updateError": null, "formError": null,
//     "appName": "Salon", "consentLanguage": "EN", "publisherCC": "AA" }
// consentLanguage and publisherCC are two letters (ISO 639-1 and 3166-1; "AA": the
// publisher's country is not known), written into every TC string.
// updateSeconds < 0 (or null): the update never answers by itself; more than a day
// (kMaxSandboxSeconds) is refused like a wrong type. An error text makes
// every update (or form) fail with it. A missing or bad file, or a field of the wrong
// type, logs a line and keeps the defaults.
struct ConsentSettings {
  bool inEea = true;
  double updateSeconds = 0.8;
  std::optional<std::string> updateError;
  std::optional<std::string> formError;
  std::string appName = "Salon";
  std::string consentLanguage = "EN";
  std::string publisherCC = "AA";

  static ConsentSettings FromJson(const std::string& text);
  static ConsentSettings FromFile(const std::string& path);
};

class ConsentSdk {
 public:
  // Empty preferencesPath: the preference store lives in memory only. Manual mode
  // starts with updates that wait for a manual release.
  explicit ConsentSdk(SdkMode mode = SdkMode::Manual, ConsentSettings settings = ManualDefaults(),
                      std::string preferencesPath = {});
  ~ConsentSdk();
  ConsentSdk(const ConsentSdk&) = delete;
  ConsentSdk& operator=(const ConsentSdk&) = delete;

  static ConsentSettings ManualDefaults();

  // The sandbox platform's id and version as the framework would register them.
  static constexpr int kCmpId = 4000;
  static constexpr int kCmpVersion = 1;
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  // The time an answer is stamped with (tests fix it); the system clock by default.
  void SetClock(Clock clock);

  // --- Consent information ---
  void Update(const ConsentRequestParameters& request, ErrorCallback onUpdated);
  [[nodiscard]] bool CanRequestAds() const;
  [[nodiscard]] ConsentStatus consentStatus() const;
  [[nodiscard]] PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const;

  // --- Forms ---
  // Shows the consent form when the last update said consent is required; otherwise the
  // dismissal reply comes at once (on the SDK thread) with no error.
  void LoadAndShowConsentFormIfRequired(ErrorCallback onDismissed);
  // Fails when privacy options are not required (outside the EEA, or before an update).
  void ShowPrivacyOptionsForm(ErrorCallback onDismissed);

  // The app's default preference store (thread-safe).
  [[nodiscard]] eng::KeyValueStore& preferences() { return prefs_; }
  [[nodiscard]] const tcf::VendorList& vendorList() const { return tcf::VendorList::Sandbox(); }
  // What a form starts from: the choices of the stored TC string, or with none (or an
  // unreadable one) every consent off and every allowed legitimate interest on, as the
  // framework's defaults go.
  [[nodiscard]] FormAnswer StoredAnswer() const;

  // --- The form on screen (the dialog, tests) ---
  [[nodiscard]] std::optional<FormKind> FormOnScreen() const;
  [[nodiscard]] ConsentSettings settings() const;
  // The player's choice: writes the framework's keys, closes the form and sends the
  // dismissal reply. False when no form is on screen. Manual mode waits for the reply.
  bool AnswerForm(const FormAnswer& answer);

  // --- Manual releases and settings (tests) ---
  // Answers the oldest pending update now; false when none is pending.
  bool ReplyUpdate();
  bool FailUpdate(const std::string& message);
  void SetInEea(bool inEea);
  void SetUpdateSeconds(double seconds);  // < 0: updates wait for a manual release
  void SetFormError(std::optional<std::string> message);
  // Waits until every reply that is due has run.
  void Flush() { thread_.Flush(); }

  // --- What was asked (tests) ---
  [[nodiscard]] std::vector<ConsentRequestParameters> Requests() const;
  [[nodiscard]] int PendingUpdates() const;
  [[nodiscard]] int FormsShown() const;

  // Keys of the preference store.
  static constexpr const char* kPurposeConsentsKey = tcf::kPurposeConsentsKey;
  static constexpr const char* kGdprAppliesKey = tcf::kGdprAppliesKey;
  static constexpr const char* kStatusKey = "ConsentSdk.ConsentStatus";  // the SDK's own memory

 private:
  struct PendingUpdate {
    std::uint64_t id = 0;
    bool eea = false;
    ErrorCallback callback;
  };
  void Resolve(std::uint64_t id, const std::optional<std::string>& error);
  void OpenForm(FormKind kind, ErrorCallback onDismissed);
  void Reply(ErrorCallback callback, std::optional<FormError> error, bool wait);
  // Under mutex_.
  [[nodiscard]] bool ConsentStoredLocked() const;
  [[nodiscard]] tcf::TcModel ModelLocked(const FormAnswer& answer) const;

  SdkMode mode_;
  ConsentSettings settings_;
  eng::KeyValueStore prefs_;
  mutable std::mutex mutex_;
  std::vector<ConsentRequestParameters> requests_;
  std::vector<PendingUpdate> pending_;
  std::uint64_t nextId_ = 1;
  ConsentStatus status_ = ConsentStatus::Unknown;
  PrivacyOptionsRequirementStatus privacy_ = PrivacyOptionsRequirementStatus::Unknown;
  std::optional<FormKind> form_;
  ErrorCallback formCallback_;
  int formsShown_ = 0;
  Clock clock_ = [] { return std::chrono::system_clock::now(); };
  CallbackThread thread_{"consent sdk"};  // last: stopped first, before the state goes
};

}  // namespace sdk::ump
