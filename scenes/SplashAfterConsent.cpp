/*
 * Polls the consent state from Update and, the first time nothing holds it back, swaps the waiting
 * object for the screens and disables itself.
 */
#include "scenes/SplashAfterConsent.h"

#include "ads/AdConstants.h"
#include "ads/AdsManager.h"
#include "platform/engine/Inspector.h"
#include "platform/sdk/Sdks.h"
#include "startup/AdmobConsentController.h"

bool SplashAfterConsent::ConsentStepOver() {
  AdsManager* ads = AdsManager::Instance.get();
  AdmobConsentController* consent = ads != nullptr ? ads->ConsentSettings.get() : nullptr;
  if (consent == nullptr || !AdConstants::InternetAvailable()) return true;
  return consent->CanInitializeAds() && !sdk::Consent().FormOnScreen().has_value();
}

void SplashAfterConsent::Update() {
  eng::GameObject* screens = Screens.get();
  // Screens that are missing or already active leave the component enabled, so the check is made
  // again on the next Update.
  if (screens == nullptr || screens->activeSelf() || !ConsentStepOver()) return;
  if (eng::GameObject* waiting = Waiting.get()) waiting->SetActive(false);
  screens->SetActive(true);
  SetEnabled(false);  // once
}

void SplashAfterConsent::Inspect(eng::Inspector& out) { out("Screens", Screens)("Waiting", Waiting); }
