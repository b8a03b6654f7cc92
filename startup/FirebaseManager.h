#pragma once
// Start-up and consent settings of the analytics SDK.

#include <atomic>

class FirebaseManager {
 public:
  // Set by the dependency check's completion, which may arrive on a worker thread.
  static inline std::atomic<bool> hasInitialized{false};

  static void Initialize();
  static void InitFirebase();
  // Grants or denies the four consent-mode signals from "UMP_isPersonalized" (default 1).
  static void UpdateConsentStatus();
};
