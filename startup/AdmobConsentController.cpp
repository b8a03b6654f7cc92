#include "startup/AdmobConsentController.h"

#include <sstream>

#include "ads/AdsManager.h"
#include "ads/MonetizationLogger.h"
#include "ads/ThreadDispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/TcfSignals.h"

namespace {

constexpr const char* kInitializeAds = "UMP_initializeAds";
constexpr const char* kPersonalized = "UMP_isPersonalized";
constexpr const char* kEurArea = "UMP_isEurArea";

}  // namespace

// Wraps a reply so that it can outlive the controller. The lambda holds its own reference to Life,
// so the mutex and the alive flag still exist after removal, and the controller pointer inside fn
// is used only while alive is true.
template <class Fn>
sdk::ump::ErrorCallback AdmobConsentController::Guarded(Fn fn) {
  return [life = life_, fn = std::move(fn)](const std::optional<sdk::ump::FormError>& error) {
    std::lock_guard lock(life->mutex);
    if (life->alive) fn(error);
  };
}

void AdmobConsentController::Awake() {
  store_ = &gameObject().engine().prefs();
  sdk_ = sdk::Installed().consent;
  current_.store(this);
}

void AdmobConsentController::OnDestroy() {
  {
    std::lock_guard lock(life_->mutex);  // waits for a reply that is running
    life_->alive = false;
  }
  AdmobConsentController* self = this;
  current_.compare_exchange_strong(self, nullptr);
}

// The shared pointer keeps the SDK taken in Awake in use for the whole flow; the global one serves
// only when none was taken.
sdk::ump::ConsentSdk& AdmobConsentController::Sdk() const { return sdk_ ? *sdk_ : sdk::Consent(); }

void AdmobConsentController::SetFlag(const char* key, bool value) {
  if (store_ != nullptr) store_->SetInt(key, value ? 1 : 0);
}

bool AdmobConsentController::CanInitializeAds() const {
  return store_ != nullptr ? store_->GetInt(kInitializeAds, 0) == 1 : eng::PlayerPrefs::GetInt(kInitializeAds, 0) == 1;
}
void AdmobConsentController::SetCanInitializeAds(bool value) { SetFlag(kInitializeAds, value); }

bool AdmobConsentController::isPersonalized() {
  if (const AdmobConsentController* c = current_.load(); c != nullptr && c->unknownThisRun_.load()) return false;
  return eng::PlayerPrefs::GetInt(kPersonalized, 1) == 1;
}
void AdmobConsentController::SetIsPersonalized(bool value) {
  eng::PlayerPrefs::SetInt(kPersonalized, value ? 1 : 0);
  if (AdmobConsentController* c = current_.load()) c->unknownThisRun_.store(false);
}
bool AdmobConsentController::isEurArea() { return eng::PlayerPrefs::GetInt(kEurArea, 0) == 1; }
void AdmobConsentController::SetIsEurArea(bool value) { eng::PlayerPrefs::SetInt(kEurArea, value ? 1 : 0); }

bool AdmobConsentController::PrivacyOptionsRequired() const {
  return Sdk().privacyOptionsRequirementStatus() == sdk::ump::PrivacyOptionsRequirementStatus::Required;
}

// Makes the listed test device count as located in the EEA, so the consent form can be tried from
// elsewhere.
sdk::ump::ConsentDebugSettings AdmobConsentController::GetDebugSettings() const {
  sdk::ump::ConsentDebugSettings debug;
  debug.debugGeography = sdk::ump::DebugGeography::EEA;
  debug.testDeviceHashedIds = {TestDeviceID};
  return debug;
}

sdk::ump::ConsentRequestParameters AdmobConsentController::GetRequestParameters(bool debugConsent,
                                                                                bool targetUnderAge) const {
  sdk::ump::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = targetUnderAge;
  if (debugConsent) request.debugSettings = GetDebugSettings();
  return request;
}

void AdmobConsentController::GatherConsent(bool debugConsent, bool targetUnderAge, Callback onComplete) {
  {
    std::lock_guard lock(completeMutex_);
    // The caller's callback first, then the controller's own completion step.
    m_OnComplete = [this, onComplete = std::move(onComplete)](const std::optional<std::string>& text) {
      // isLoading drops only after the caller's callback has returned, so the wait does not end
      // while that callback is still running.
      if (onComplete) onComplete(text);
      isLoading.store(false);
      SetCanInitializeAds(true);
    };
  }
  // Raised before the request, because the reply may come at once on another thread. Raised
  // afterwards, it could overwrite the reply's false and keep the wait going until its limit.
  isLoading.store(true);
  Sdk().Update(GetRequestParameters(debugConsent, targetUnderAge),
               Guarded([this](const std::optional<sdk::ump::FormError>& error) { OnUpdated(error); }));
}

// On the SDK thread.
void AdmobConsentController::OnUpdated(const std::optional<sdk::ump::FormError>& error) {
  if (error) {
    NothingKnownMeansNotPersonalised();
    Complete("Consent UpdateError : " + error->message);
    return;
  }
  if (Sdk().CanRequestAds()) {
    Complete(std::nullopt);
    return;
  }
  timeout.store(0);
  duration.store(10);
  // The switch touches scene objects, which live on the main loop: handed over, it
  // takes effect in the next late frame, long before the form can be answered.
  ThreadDispatcher::Enqueue([] {
    if (AdsManager* m = AdsManager::Instance.get()) m->SetAppOpenAutoShow(false);
  });
  Sdk().LoadAndShowConsentFormIfRequired(Guarded([this](const std::optional<sdk::ump::FormError>& formError) {
    if (formError) {
      NothingKnownMeansNotPersonalised();
      Complete("Consent ShowError : " + formError->message);
      return;
    }
    CheckPurposeConsent();
    Complete(std::nullopt);
  }));
}

void AdmobConsentController::NothingKnownMeansNotPersonalised() {
  // A flag that an earlier purpose check wrote stays as the player left it; without one,
  // its default (personalised) would send personalised requests for a player who was
  // never asked, and the ads start all the same. Stored, the refusal would outlive the
  // error: outside the GDPR area no purpose check ever runs again to undo it.
  if (store_ != nullptr && !store_->HasKey(kPersonalized)) unknownThisRun_.store(true);
}

void AdmobConsentController::SetPersonalized(bool value) {
  SetFlag(kPersonalized, value);
  unknownThisRun_.store(false);
}

// Copies the callback under the lock but runs it outside. completeMutex_ is not recursive, so a
// callback that started GatherConsent again would otherwise deadlock.
void AdmobConsentController::Complete(const std::optional<std::string>& text) {
  Callback done;
  {
    std::lock_guard lock(completeMutex_);
    done = m_OnComplete;
  }
  if (done) done(text);
}

std::string AdmobConsentController::TimeoutMessage(float seconds) {
  std::ostringstream os;
  os << seconds;  // whole numbers without decimals: "5", "10"
  return "Consent Timeout : Failed to get consent info within " + os.str() + " seconds.";
}

eng::Routine AdmobConsentController::WaitForConsentForm() {
  while (isLoading.load()) {
    // A reply may reset the count at the same time: add without losing that reset.
    float dt = eng::Time::unscaledDeltaTime();
    float seen = timeout.load();
    while (!timeout.compare_exchange_weak(seen, seen + dt)) {
    }
    float limit = duration.load();
    if (seen + dt > limit) {
      SetFlag(kEurArea, false);
      SetPersonalized(false);
      Complete(TimeoutMessage(limit));
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

void AdmobConsentController::CheckPurposeConsent() {
  // Stored by whatever platform ran last: read as outside data. A value of the wrong
  // type counts as absent, as the store reads it; the decision below stays the same
  // whatever the notes say, they only explain it in the log.
  sdk::tcf::SignalReader reader(Sdk().preferences());
  std::string purposes = reader.Binary(sdk::tcf::kPurposeConsentsKey).value_or("");
  int gdprApplies = reader.Int(sdk::tcf::kGdprAppliesKey).value_or(0);
  // The ad SDKs read the TC string rather than the purpose text.
  reader.TcString();
  MonetizationLogger::Log("PurposeConsents = " + purposes + ", gdprApplies = " + std::to_string(gdprApplies));
  if (!reader.clean()) MonetizationLogger::LogWarning("Consent signals: " + reader.Notes());
  SetFlag(kEurArea, gdprApplies == 1);
  if (purposes.size() < 10) {
    SetPersonalized(false);
    return;
  }
  // TCF purposes 1, 2, 3, 4, 7, 9 and 10.
  std::vector<char> acquired;
  for (std::size_t i : {0U, 1U, 2U, 3U, 6U, 8U, 9U}) acquired.push_back(purposes[i]);
  SetPersonalized(CompareStringWithChars("1111111", acquired));
}

bool AdmobConsentController::CompareStringWithChars(const std::string& consent, const std::vector<char>& aquired) {
  if (consent.size() != aquired.size()) return false;
  for (std::size_t i = 0; i < consent.size(); ++i) {
    if (consent[i] != aquired[i]) return false;
  }
  return true;
}

// Separate from the GatherConsent flow: it touches neither isLoading nor m_OnComplete. On an error
// the stored flags stay as they were.
void AdmobConsentController::ShowPrivacyOptionsForm(Callback onComplete) {
  Sdk().ShowPrivacyOptionsForm(
      Guarded([this, onComplete = std::move(onComplete)](const std::optional<sdk::ump::FormError>& error) {
        if (error) {
          if (onComplete) onComplete(error->message);
          return;
        }
        CheckPurposeConsent();
        if (onComplete) onComplete(std::nullopt);
      }));
}

void AdmobConsentController::Inspect(eng::Inspector& out) {
  out("TestDeviceID", TestDeviceID)("timeout", timeout.load())("duration", duration.load())("isLoading",
                                                                                            isLoading.load());
}
