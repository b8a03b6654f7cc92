#pragma once
// The consent flow in front of every ad network: asks the consent SDK for an update,
// shows its form when one is required, turns the outcome into the three persisted
// flags the monetization layer reads, and limits the wait: 5 s of real time for the
// update's reply, 10 s from that reply once a form is needed. A reply that comes after
// the time-out still runs its steps (and the completion callbacks a second time).
//
//   "UMP_initializeAds"  default 0  the flow has completed once (any outcome); never reset
//   "UMP_isPersonalized" default 1  personalised ads allowed
//   "UMP_isEurArea"      default 0  GDPR applies to this user
//
// An update or form error while no purpose check has ever stored "UMP_isPersonalized"
// leaves the player unasked: this run's ads are then not personalised, without storing
// it, so that the next run's answer (or a purpose check later in this run) decides.
//
// Threads: the SDK replies on its own thread, and the reply steps (flag writes, the
// form request, the completion step) run right there; the game's store is thread-safe.
// Callers hand their own work to the main loop. The wait runs on the main loop; what it
// shares with the replies is atomic. No reply runs once the controller is removed.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/sdk/ConsentSdk.h"

namespace eng {
class KeyValueStore;
}

class AdmobConsentController : public eng::Component {
 public:
  // The error text, or none for success.
  using Callback = std::function<void(const std::optional<std::string>&)>;

  // --- Authoring ---
  // Hashed id of the test device that gets the debug consent settings.
  std::string TestDeviceID = "8F3C2A61D07B4E95A1C6F02B7D9E4A38_";

  // --- State ---
  std::atomic<float> timeout{0};   // seconds accumulated by the wait
  std::atomic<float> duration{5};  // seconds; 10 once a form has to be shown
  std::atomic<bool> isLoading{false};

  // --- Persisted flags ---
  [[nodiscard]] bool CanInitializeAds() const;
  void SetCanInitializeAds(bool value);
  // False while this run's consent is unknown (see above), else "UMP_isPersonalized".
  static bool isPersonalized();
  static void SetIsPersonalized(bool value);
  static bool isEurArea();
  static void SetIsEurArea(bool value);
  [[nodiscard]] bool PrivacyOptionsRequired() const;

  // --- Operations ---
  void GatherConsent(bool debugConsent, bool targetUnderAge, Callback onComplete);
  // Main loop: ends when the flow has completed or has timed out (and then completes it).
  eng::Routine WaitForConsentForm();
  [[nodiscard]] sdk::ump::ConsentRequestParameters GetRequestParameters(bool debugConsent, bool targetUnderAge) const;
  [[nodiscard]] sdk::ump::ConsentDebugSettings GetDebugSettings() const;
  // Sets "UMP_isEurArea" and "UMP_isPersonalized" from the framework's keys: personalised
  // only when TCF purposes 1, 2, 3, 4, 7, 9 and 10 are all granted.
  void CheckPurposeConsent();
  static bool CompareStringWithChars(const std::string& consent, const std::vector<char>& aquired);
  void ShowPrivacyOptionsForm(Callback onComplete);

  // "Consent Timeout : Failed to get consent info within 5 seconds."
  static std::string TimeoutMessage(float seconds);

  void Awake() override;
  void OnDestroy() override;
  void Inspect(eng::Inspector& out) override;

 private:
  // Keeps replies from running once the controller is gone: a reply holds the lock
  // while it runs, removal waits for it and then marks the controller dead. Recursive:
  // a reply may cause another reply in place (a form that is not required).
  struct Life {
    std::recursive_mutex mutex;
    bool alive = true;
  };
  template <class Fn>
  sdk::ump::ErrorCallback Guarded(Fn fn);

  void OnUpdated(const std::optional<sdk::ump::FormError>& error);
  void Complete(const std::optional<std::string>& text);
  // An update or form error before any purpose check: not personalised, for this run.
  void NothingKnownMeansNotPersonalised();
  void SetFlag(const char* key, bool value);
  void SetPersonalized(bool value);  // stored; this run's reading follows it again
  sdk::ump::ConsentSdk& Sdk() const;

  std::shared_ptr<Life> life_ = std::make_shared<Life>();
  eng::KeyValueStore* store_ = nullptr;        // the game's store, for the SDK-thread writes
  std::shared_ptr<sdk::ump::ConsentSdk> sdk_;  // the SDK installed when created
  std::mutex completeMutex_;
  Callback m_OnComplete;                     // under completeMutex_
  std::atomic<bool> unknownThisRun_{false};  // an error came before any purpose check
  // The controller of this run (the persistent objects hold one), read by the
  // class-level isPersonalized on the main loop.
  static inline std::atomic<AdmobConsentController*> current_{nullptr};
};
