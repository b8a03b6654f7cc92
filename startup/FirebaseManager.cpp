/*
 * Starts the analytics SDK behind an asynchronous dependency check and passes the user's consent
 * choice to it. Collection and hasInitialized are switched on only when the check reports
 * Available; until then, or after a failed check, the flag stays false. UpdateConsentStatus does
 * not consult the flag.
 */
#include "startup/FirebaseManager.h"

#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Sdks.h"
#include "startup/AdmobConsentController.h"

void FirebaseManager::Initialize() {
  hasInitialized.store(false);
  InitFirebase();
}

void FirebaseManager::InitFirebase() {
  sdk::AnalyticsSdk& analytics = sdk::Analytics();
  analytics.SetLogLevel(sdk::AnalyticsSdk::LogLevel::Error);
  analytics.CheckAndFixDependenciesAsync([&analytics](sdk::AnalyticsSdk::DependencyStatus status) {
    if (status != sdk::AnalyticsSdk::DependencyStatus::Available) return;
    eng::Debug::Log("Enabling firebase Analytics");
    analytics.SetAnalyticsCollectionEnabled(true);
    // Raised last, so code that reads true finds the call that enables collection already made.
    hasInitialized.store(true);
  });
}

void FirebaseManager::UpdateConsentStatus() {
  using S = sdk::AnalyticsSdk;
  // One yes or no drives all four signals; they are never mixed.
  bool personalized = AdmobConsentController::isPersonalized();
  S::ConsentStatus status = personalized ? S::ConsentStatus::Granted : S::ConsentStatus::Denied;
  sdk::Analytics().SetConsent({{S::ConsentType::AdStorage, status},
                               {S::ConsentType::AnalyticsStorage, status},
                               {S::ConsentType::AdUserData, status},
                               {S::ConsentType::AdPersonalization, status}});
}
