// The seams of the monetization layer's start-up: the consent hand-over to the SDKs,
// and the timed start-up sequence, which comes with the consent work (connectivity
// wait, remote fetch, consent, then MAX, analytics and AdMob one second apart).
#include "ads/AdsManager.h"
#include "ads/ConsentFlags.h"
#include "ads/MonetizationLogger.h"
#include "platform/sdk/Sdks.h"
#include "startup/FirebaseManager.h"

void AdsManager::ApplyConsentSettings() {
  bool eea = ConsentFlags::isEurArea();
  bool personalized = ConsentFlags::isPersonalized();
  sdk::AttributionSdk::ThirdPartySharing sharing;  // overall state left unspecified
  sharing.granularOptions = {{"google_dma", "eea", eea ? "1" : "0"},
                             {"google_dma", "ad_personalization", personalized ? "1" : "0"},
                             {"google_dma", "ad_user_data", personalized ? "1" : "0"}};
  sdk::Attribution().TrackThirdPartySharing(sharing);
  FirebaseManager::UpdateConsentStatus();
  sdk::Max().SetHasUserConsent(personalized);
  MonetizationLogger::Log("Applying Consent Settings.");
}

eng::Routine AdsManager::Initialize_Routine() {
  // Filled in with the consent controller; until then the networks are started by
  // whoever owns the scene (tests, the debug screen) through the adapters.
  co_return;
}
