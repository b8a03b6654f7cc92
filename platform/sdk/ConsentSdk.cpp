/*
 * Turns update requests, form answers and stored preferences into one consent state for the app.
 * Update queues a PendingUpdate; Resolve, run on the SDK thread by a timer or a manual release,
 * takes it off the queue and sets the consent and privacy statuses. Those statuses decide whether
 * OpenForm may put up a form, and AnswerForm turns the choices into a TC model, saves it and
 * reports the dismissal. mutex_ guards the shared state, and app callbacks run only after it is
 * released, because they may call straight back into the SDK.
 */
#include "platform/sdk/ConsentSdk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/JsonDepth.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SdkChaos.h"

namespace sdk::ump {
namespace {

using nlohmann::json;

void Warn(const std::string& what) { eng::Debug::LogWarning("Sandbox consent: " + what + "; using the default"); }

// Two letters A to Z, upper-cased; anything else keeps the default.
void ReadLetters(const json& o, const char* key, std::string& out) {
  if (!o.contains(key)) return;
  const json& v = o[key];
  if (v.is_string()) {
    std::string t = v.get<std::string>();
    // The casts to unsigned char matter: isalpha and toupper are undefined for a negative char,
    // which a UTF-8 byte can be where char is signed. "en" passes and becomes "EN"; "eng" fails on
    // its length.
    if (t.size() == 2 &&
        std::all_of(t.begin(), t.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
      for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      out = t;
      return;
    }
  }
  Warn(std::string("\"") + key + "\" is not two letters");
}

// Deciseconds since 1970 at the start of that day (UTC): created and updated times are
// kept to the day, as the IAB's reference library keeps them, so that they cannot single
// a player out.
std::int64_t DayInDeciseconds(std::chrono::system_clock::time_point t) {
  // The floor drops the time of day: any moment of 2 January 1970 is day 1, which gives 86400
  // seconds and so 864000 deciseconds.
  auto days = std::chrono::floor<std::chrono::days>(t);
  return std::chrono::duration_cast<std::chrono::seconds>(days.time_since_epoch()).count() * 10;
}

// The character at index i stands for id i + 1, so "101" gives the ids 1 and 3. Anything but '1'
// counts as not chosen, and an empty text gives an empty set.
tcf::IdSet IdsOf(const std::string& text) {
  tcf::IdSet ids;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '1') ids.insert(static_cast<int>(i) + 1);
  }
  return ids;
}

std::string PurposeText(const tcf::IdSet& ids) { return tcf::BinaryText(ids, kPurposeCount); }

tcf::CmpIdentity SandboxCmp() {
  return {ConsentSdk::kCmpId, ConsentSdk::kCmpVersion, tcf::VendorList::Sandbox().tcfPolicyVersion};
}

// A missing key leaves out as it was, null clears it and a text replaces it. The key is looked up
// only once it is known to exist, since operator[] on a const json object must not be given an
// absent key.
void ReadOptionalText(const json& o, const char* key, std::optional<std::string>& out) {
  if (!o.contains(key)) return;
  if (o[key].is_null()) {
    out.reset();
  } else if (o[key].is_string()) {
    out = o[key].get<std::string>();
  } else {
    Warn(std::string("\"") + key + "\" is neither a text nor null");
  }
}

}  // namespace

// Obtained's name is also saved under kStatusKey and compared by ConsentStoredLocked on a later
// run, so changing that text would make answers already on disk count as absent.
const char* ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::NotRequired:
      return "NotRequired";
    case ConsentStatus::Required:
      return "Required";
    case ConsentStatus::Obtained:
      return "Obtained";
    default:
      return "Unknown";
  }
}

const char* ToString(PrivacyOptionsRequirementStatus status) {
  switch (status) {
    case PrivacyOptionsRequirementStatus::NotRequired:
      return "NotRequired";
    case PrivacyOptionsRequirementStatus::Required:
      return "Required";
    default:
      return "Unknown";
  }
}

const std::vector<std::string>& PurposeNames() {
  static const std::vector<std::string> names = {
      "Store and/or access information on a device",
      "Use limited data to select advertising",
      "Create profiles for personalised advertising",
      "Use profiles to select personalised advertising",
      "Create profiles to personalise content",
      "Use profiles to select personalised content",
      "Measure advertising performance",
      "Measure content performance",
      "Understand audiences through statistics",
      "Develop and improve services",
      "Use limited data to select content",
  };
  return names;
}

// Purposes 2 and 7 to 11 pass. Zero, negative and too large numbers fail, so the callers below
// also rely on it as the bounds check before they index with p - 1.
bool LegitimateInterestAllowed(int purpose) { return purpose == 2 || (purpose >= 7 && purpose <= kPurposeCount); }

FormAnswer FormAnswer::ConsentToAll(int screen) {
  FormAnswer a;
  a.purposeConsents = std::string(kPurposeCount, '1');
  for (int p = 1; p <= kPurposeCount; ++p) {
    if (LegitimateInterestAllowed(p)) a.purposeLegitimateInterests[static_cast<std::size_t>(p - 1)] = '1';
  }
  a.consentScreen = screen;
  return a;
}

FormAnswer FormAnswer::ConsentToNone(int screen) {
  FormAnswer a;
  a.consentScreen = screen;
  return a;
}

// Starts from all '0' and sets single characters, so duplicates do no harm. Granted {1, 7} with
// legitimate interests {2, 3} gives "10000010000" and "01000000000": purpose 3 allows no
// legitimate interest and is dropped.
FormAnswer FormAnswer::Purposes(const std::vector<int>& granted, const std::vector<int>& legitimateInterests,
                                int screen) {
  FormAnswer a = ConsentToNone(screen);
  for (int p : granted) {
    if (p >= 1 && p <= kPurposeCount) a.purposeConsents[static_cast<std::size_t>(p - 1)] = '1';
  }
  for (int p : legitimateInterests) {
    if (LegitimateInterestAllowed(p)) a.purposeLegitimateInterests[static_cast<std::size_t>(p - 1)] = '1';
  }
  return a;
}

// Starts from the defaults and overwrites a field only when its value passes, so one bad field
// does not cost the others. Text that is nested too deeply or is not an object gives the defaults
// as a whole.
ConsentSettings ConsentSettings::FromJson(const std::string& text) {
  ConsentSettings s;
  if (eng::JsonTextDepth(text) > eng::kMaxJsonDepth) {
    Warn(eng::Str("the settings are nested deeper than ", eng::kMaxJsonDepth, " levels"));
    return s;
  }
  // The last argument turns parser exceptions off: a syntax error comes back as a discarded value,
  // which the next line tests.
  json o = json::parse(text, nullptr, false);
  if (o.is_discarded() || !o.is_object()) {
    Warn("the settings are not a JSON object");
    return s;
  }
  if (o.contains("inEea")) {
    if (o["inEea"].is_boolean()) {
      s.inEea = o["inEea"].get<bool>();
    } else {
      Warn("\"inEea\" is not true or false");
    }
  }
  if (o.contains("updateSeconds")) {
    // null becomes -1, which Update takes as never answering by itself. A number exactly at the
    // limit is still accepted, and so is any finite negative one.
    if (o["updateSeconds"].is_null()) {
      s.updateSeconds = -1;
    } else if (!o["updateSeconds"].is_number() || !std::isfinite(o["updateSeconds"].get<double>())) {
      Warn("\"updateSeconds\" is not a number");
    } else if (o["updateSeconds"].get<double>() > kMaxSandboxSeconds) {
      Warn("\"updateSeconds\" is longer than a day");
    } else {
      s.updateSeconds = o["updateSeconds"].get<double>();
    }
  }
  ReadOptionalText(o, "updateError", s.updateError);
  ReadOptionalText(o, "formError", s.formError);
  if (o.contains("appName")) {
    if (o["appName"].is_string()) {
      s.appName = o["appName"].get<std::string>();
    } else {
      Warn("\"appName\" is not a text");
    }
  }
  ReadLetters(o, "consentLanguage", s.consentLanguage);
  ReadLetters(o, "publisherCC", s.publisherCC);
  return s;
}

ConsentSettings ConsentSettings::FromFile(const std::string& path) {
  auto text = eng::files::ReadAll(path);
  if (!text) {
    Warn("cannot read " + path);
    return {};
  }
  return FromJson(*text);
}

ConsentSdk::ConsentSdk(SdkMode mode, ConsentSettings settings, std::string preferencesPath)
    : mode_(mode), settings_(std::move(settings)), prefs_(std::move(preferencesPath)) {}

// Posted tasks capture this and use the queue, the store and the mutex, so the thread has to stop
// while those members still exist.
ConsentSdk::~ConsentSdk() { thread_.Stop(); }

ConsentSettings ConsentSdk::ManualDefaults() {
  ConsentSettings s;
  s.updateSeconds = -1;
  return s;
}

void ConsentSdk::Update(const ConsentRequestParameters& request, ErrorCallback onUpdated) {
  std::uint64_t id = 0;
  double delay = 0;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    // The geography is fixed at request time and kept with the pending update, so a SetInEea call
    // made while it waits does not change its outcome. A debug geography of Disabled leaves the
    // setting in force.
    bool eea = settings_.inEea;
    if (request.debugSettings && request.debugSettings->debugGeography != DebugGeography::Disabled) {
      eea = request.debugSettings->debugGeography == DebugGeography::EEA;
    }
    id = nextId_++;
    pending_.push_back({id, eea, std::move(onUpdated)});
    delay = settings_.updateSeconds;
  }
  if (delay < 0) return;  // waits for a manual release (or forever)
  // Decided during the call, not when the timer fires; in the posted task a configured updateError
  // takes precedence over it.
  const bool chaosFails = Chaos::Fail();
  thread_.Post(
      [this, id, chaosFails] {
        std::optional<std::string> error;
        {
          std::lock_guard lock(mutex_);
          error = settings_.updateError;
        }
        if (!error && chaosFails) error = "Network error";
        Resolve(id, error);
      },
      delay + Chaos::ExtraDelay());
}

// On the SDK thread.
void ConsentSdk::Resolve(std::uint64_t id, const std::optional<std::string>& error) {
  ErrorCallback callback;
  {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const PendingUpdate& p) { return p.id == id; });
    // Already answered: when a manual release comes before the timer, the timer's later call ends
    // here, so one update gets one reply.
    if (it == pending_.end()) return;
    PendingUpdate update = std::move(*it);
    pending_.erase(it);
    callback = std::move(update.callback);
    // A failed update changes neither the statuses nor the stored keys, so what an earlier update
    // or answer established in this run still holds.
    if (!error) {
      if (update.eea) {
        status_ = ConsentStoredLocked() ? ConsentStatus::Obtained : ConsentStatus::Required;
        privacy_ = PrivacyOptionsRequirementStatus::Required;
        tcf::WriteGdprApplies(prefs_, SandboxCmp());
      } else {
        status_ = ConsentStatus::NotRequired;
        privacy_ = PrivacyOptionsRequirementStatus::NotRequired;
        tcf::WriteGdprDoesNotApply(prefs_, SandboxCmp());
      }
      prefs_.Save();
    }
  }
  // The lock is released by now. A callback may ask CanRequestAds or open a form, which locks
  // mutex_ again, and a std::mutex must not be locked twice by the same thread.
  if (callback) {
    if (error) {
      callback(FormError{1, *error});
    } else {
      callback(std::nullopt);
    }
  }
}

// An earlier answer counts only with its TC string: that is what the ad SDKs read.
bool ConsentSdk::ConsentStoredLocked() const {
  // The status is compared first, so a player who never answered is not logged as having a missing
  // TC string.
  if (prefs_.GetString(kStatusKey) != ToString(ConsentStatus::Obtained)) return false;
  tcf::SignalReader reader(prefs_);
  bool readable = reader.TcString().has_value();
  if (!readable) {
    std::string why = reader.clean() ? std::string("there is no ") + tcf::kTcStringKey : reader.Notes();
    eng::Debug::LogWarning("Sandbox consent: " + why + "; asking for consent again");
  }
  return readable;
}

FormAnswer ConsentSdk::StoredAnswer() const {
  // An unreadable string was reported by the update before the form, which then asked
  // for consent again: the defaults are what that form should start from.
  tcf::SignalReader reader(prefs_);
  auto model = reader.TcString();
  if (!model) {
    FormAnswer a;
    a.purposeLegitimateInterests = FormAnswer::ConsentToAll().purposeLegitimateInterests;
    return a;
  }
  FormAnswer a;
  a.purposeConsents = PurposeText(model->purposeConsents);
  a.purposeLegitimateInterests = PurposeText(model->purposeLegitimateInterests);
  a.consentScreen = model->consentScreen;
  return a;
}

void ConsentSdk::SetClock(Clock clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
}

// The caller must hold mutex_, which guards settings_ and clock_. The clock runs under that lock,
// so it must not call a method of this object that locks.
tcf::TcModel ConsentSdk::ModelLocked(const FormAnswer& answer) const {
  const tcf::VendorList& list = vendorList();
  tcf::TcModel m;
  m.created = m.lastUpdated = DayInDeciseconds(clock_());
  m.cmpId = kCmpId;
  m.cmpVersion = kCmpVersion;
  // The TC string keeps the screen number in six bits, hence 0 to 63: a screen of 70 is written as
  // 63.
  m.consentScreen = std::clamp(answer.consentScreen, 0, 63);
  m.consentLanguage = settings_.consentLanguage;
  m.vendorListVersion = list.vendorListVersion;
  m.policyVersion = list.tcfPolicyVersion;
  m.isServiceSpecific = true;  // an app's consent is its own, never shared
  // Characters past the last purpose are cut off, and a shorter text leaves the remaining purposes
  // out. substr from position 0 cannot go out of range, even on an empty text.
  m.purposeConsents = IdsOf(answer.purposeConsents.substr(0, kPurposeCount));
  for (int p : IdsOf(answer.purposeLegitimateInterests.substr(0, kPurposeCount))) {
    if (LegitimateInterestAllowed(p)) m.purposeLegitimateInterests.insert(p);
  }
  m.publisherCountryCode = settings_.publisherCC;
  // Vendors are derived from the purposes, so both purpose sets must be filled before this;
  // earlier, the list would be asked with empty sets.
  m.vendorConsents = list.ConsentedVendors(m.purposeConsents);
  m.vendorLegitimateInterests = list.LegitimateInterestVendors(m.purposeLegitimateInterests);
  m.vendorsDisclosed = list.Ids();
  return m;
}

bool ConsentSdk::CanRequestAds() const {
  std::lock_guard lock(mutex_);
  // status_ starts as Unknown even when an answer is on disk, so an update has to succeed before
  // this can turn true.
  return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

ConsentStatus ConsentSdk::consentStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

PrivacyOptionsRequirementStatus ConsentSdk::privacyOptionsRequirementStatus() const {
  std::lock_guard lock(mutex_);
  return privacy_;
}

// Unknown is handled like not required: before a successful update this replies without an error
// and shows no form.
void ConsentSdk::LoadAndShowConsentFormIfRequired(ErrorCallback onDismissed) {
  bool required = false;
  {
    std::lock_guard lock(mutex_);
    required = status_ == ConsentStatus::Required;
  }
  if (!required) {
    Reply(std::move(onDismissed), std::nullopt, false);
    return;
  }
  OpenForm(FormKind::Consent, std::move(onDismissed));
}

void ConsentSdk::ShowPrivacyOptionsForm(ErrorCallback onDismissed) {
  bool required = false;
  {
    std::lock_guard lock(mutex_);
    required = privacy_ == PrivacyOptionsRequirementStatus::Required;
  }
  if (!required) {
    Reply(std::move(onDismissed), FormError{2, "Privacy options form is not required."}, false);
    return;
  }
  OpenForm(FormKind::PrivacyOptions, std::move(onDismissed));
}

// A configured formError wins over the check for a form already on screen. On success no reply is
// sent yet: the callback waits in formCallback_ for AnswerForm. It is moved only on that path, so
// it is still intact for the error reply at the end.
void ConsentSdk::OpenForm(FormKind kind, ErrorCallback onDismissed) {
  std::optional<FormError> error;
  {
    std::lock_guard lock(mutex_);
    if (settings_.formError) {
      error = FormError{3, *settings_.formError};
    } else if (form_) {
      error = FormError{4, "A form is already being shown."};
    } else {
      form_ = kind;
      formCallback_ = std::move(onDismissed);
      ++formsShown_;
      return;
    }
  }
  Reply(std::move(onDismissed), error, false);
}

ConsentSettings ConsentSdk::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

std::optional<FormKind> ConsentSdk::FormOnScreen() const {
  std::lock_guard lock(mutex_);
  return form_;
}

bool ConsentSdk::AnswerForm(const FormAnswer& answer) {
  ErrorCallback callback;
  {
    std::lock_guard lock(mutex_);
    if (!form_) return false;
    form_.reset();
    callback = std::move(formCallback_);
    formCallback_ = nullptr;
    // The framework's keys are on disk before the app hears of the dismissal.
    tcf::WriteAnswer(prefs_, ModelLocked(answer), vendorList().MaxVendorId());
    prefs_.SetString(kStatusKey, ToString(ConsentStatus::Obtained));
    prefs_.Save();
    status_ = ConsentStatus::Obtained;
  }
  // Sent outside the lock scope, since Reply may run the callback in place or wait for the SDK
  // thread, and either can need mutex_.
  Reply(std::move(callback), std::nullopt, mode_ == SdkMode::Manual);
  return true;
}

void ConsentSdk::Reply(ErrorCallback callback, std::optional<FormError> error, bool wait) {
  if (!callback) return;
  auto fn = [callback = std::move(callback), error = std::move(error)] { callback(error); };
  // Tested before wait, because a task that posts to its own thread and waits would never finish.
  if (thread_.OnThisThread()) {
    fn();  // a call made from a reply: answered in place, still on the SDK thread
  } else if (wait) {
    thread_.PostAndWait(fn);
  } else {
    thread_.Post(std::move(fn));
  }
}

// Updates are appended, so the front is the oldest. Only its id is taken under the lock, which
// must be released before the wait, because Resolve locks mutex_ on the SDK thread.
bool ConsentSdk::ReplyUpdate() {
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return false;
    id = pending_.front().id;
  }
  thread_.PostAndWait([this, id] { Resolve(id, std::nullopt); });
  return true;
}

bool ConsentSdk::FailUpdate(const std::string& message) {
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return false;
    id = pending_.front().id;
  }
  thread_.PostAndWait([this, id, message] { Resolve(id, message); });
  return true;
}

// Changes neither status_ nor the updates already pending; the next Update call picks it up.
void ConsentSdk::SetInEea(bool inEea) {
  std::lock_guard lock(mutex_);
  settings_.inEea = inEea;
}

// Read once per Update call: an update already waiting gets no timer from a later change, and a
// timer already posted keeps its delay.
void ConsentSdk::SetUpdateSeconds(double seconds) {
  std::lock_guard lock(mutex_);
  settings_.updateSeconds = seconds;
}

void ConsentSdk::SetFormError(std::optional<std::string> message) {
  std::lock_guard lock(mutex_);
  settings_.formError = std::move(message);
}

std::vector<ConsentRequestParameters> ConsentSdk::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int ConsentSdk::PendingUpdates() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(pending_.size());
}

// Counts forms actually put on screen; attempts that ended in an error or needed no form are left
// out.
int ConsentSdk::FormsShown() const {
  std::lock_guard lock(mutex_);
  return formsShown_;
}

}  // namespace sdk::ump
